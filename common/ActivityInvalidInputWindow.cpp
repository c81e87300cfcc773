#include "common/ActivityInvalidInputWindow.h"

#include "common/GameActivityScene.h"

namespace game {

ActivityInvalidInputWindow::ActivityInvalidInputWindow() : m_pScene(nullptr), m_pDPad(nullptr), m_pStylus(nullptr) {}

ActivityInvalidInputWindow::~ActivityInvalidInputWindow() = default;

void ActivityInvalidInputWindow::Bind(bv::TileAnimation* dpad, bv::TileAnimation* stylus, GameActivityScene* scene)
{
    m_pDPad = dpad;
    m_pStylus = stylus;
    m_pScene = scene;
}

void ActivityInvalidInputWindow::StylusIsInvalid() {}
void ActivityInvalidInputWindow::DPadIsInvalid() {}
void ActivityInvalidInputWindow::Draw() {}

bool ActivityInvalidInputWindow::HandleInput()
{
    m_pScene->CloseActivityInvalidInputWindow();
    return true;
}

}  // namespace game

/*
 * Forwards the window's draw and input calls to the owning scene, and at construction places the
 * camera on the centre of the main screen with a notifier that reports to nobody.
 */
#include "framework/ActivityView.h"

#include "engine/foundation/Vector3.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/ScreenManager.h"
#include "framework/ActivityScene.h"

namespace bvfw {

ActivityView::ActivityView(ActivityScene* scene) : m_pScene(scene), m_pCameraNotifier(new bv::CameraNotifier{nullptr, nullptr})
{
    m_camera.SetCallback(m_pCameraNotifier);
    SetScreen(bv::ScreenManager::GetMainScreen());
    // Reads m_size only after SetScreen, so the halves come from the main screen's size, rounded
    // down to whole pixels.
    const bv::Fixed halfWidth = bv::FloorWhole(m_size.x / bv::Fixed(2));
    const bv::Fixed halfHeight = bv::FloorWhole(m_size.y / bv::Fixed(2));
    m_camera.SnapToPosition(bv::Vector3(halfWidth, halfHeight, bv::Fixed(0)));
}

ActivityView::~ActivityView()
{
    // Detaches the notifier before deleting it, so the camera never holds a pointer to a deleted
    // notifier.
    m_camera.SetCallback(nullptr);
    delete m_pCameraNotifier;
}

void ActivityView::Draw()
{
    m_pScene->Draw(*this);
}

bool ActivityView::HandleInput()
{
    return m_pScene->HandleInput(*this);
}

}  // namespace bvfw

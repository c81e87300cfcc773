/*
 * Default behaviour for a screen layer: state changes, stored position, size, depth and
 * visibility, and the link to its screen.
 */
#include "engine/graphics/Window.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/WindowManager.h"

namespace bv {

Window::Window()
    : m_state(eClosed), m_position(), m_size(), m_depth(), m_pScreen(nullptr), m_bVisible(true), m_centredOrigin(false)
{
}

Window::~Window()
{
    // Drops the window from both manager lists and nulls it in any input pass under way.
    if (WindowManager::sm_pInstance != nullptr)
        WindowManager::sm_pInstance->ForgetWindow(this);
}

void Window::Update(u32) {}

void Window::Open()
{
    // A window already open, or opening, is left as it is.
    if (m_state != eOpening && m_state != eOpen)
        m_state = eOpen;
}

void Window::Close()
{
    // A closed window stays closed, so closing twice does nothing.
    if (m_state == eOpening || m_state == eOpen)
        m_state = eClosed;
}

u32 Window::GetWindowState() { return m_state; }

void Window::SetSize(const Vector2& size) { m_size = size; }

Vector2 Window::GetSize() const { return m_size; }

void Window::SetPosition(const Vector2& position) { m_position = position; }

Vector2 Window::GetPosition() const { return m_position; }

void Window::SetDepth(Fixed depth) { m_depth = depth; }

Fixed Window::GetDepth() const { return m_depth; }

void Window::SetVisible(bool visible) { m_bVisible = visible; }

bool Window::GetVisible() const { return m_bVisible; }

void Window::SetScreen(Screen* screen)
{
    m_pScreen = screen;
    // Only a raw size of exactly (0, 0) is replaced; a window with one nonzero side keeps its
    // size.
    if (screen != nullptr && m_size.x.raw == 0 && m_size.y.raw == 0)
        m_size = Vector2(screen->GetVirtualRectWidth(), screen->GetVirtualRectHeight());
}

Screen* Window::GetScreen() const { return m_pScreen; }

bool Window::HandleInput() { return false; }

}  // namespace bv

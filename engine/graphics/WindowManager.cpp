/*
 * Keeps two ordered lists of borrowed windows, normal and top, and runs the per-frame passes over
 * them. Input goes to top windows before normal ones and, within a list, from last opened to
 * first, stopping at the first taker. Update and Draw run normal then top in opening order, so top
 * windows draw last and cover the rest. Windows may open or close others during a pass: updates
 * walk a list by an index that RemoveEntry adjusts, and input walks a copy whose entries
 * ForgetWindow nulls.
 */
#include "engine/graphics/WindowManager.h"

#include "engine/foundation/GameHost.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/Window.h"

#include <GLES/gl.h>

#include <algorithm>

namespace bv {

WindowManager* WindowManager::sm_pInstance = nullptr;

WindowManager::WindowManager() : m_translation(), m_pUpdating(nullptr), m_updateNext(0)
{
    m_clearColour[0] = Fixed(0);
    m_clearColour[1] = Fixed(0);
    m_clearColour[2] = Fixed(0);
    m_clearColour[3] = Fixed(255);
}

WindowManager::~WindowManager() {}

void WindowManager::Create()
{
    if (sm_pInstance != nullptr)
        return;
    // A second Create keeps the existing instance.
    sm_pInstance = new WindowManager();
    sm_pInstance->Initialize();
}

void WindowManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void WindowManager::Initialize() {}

void WindowManager::OpenWindow(Window* window, bool top)
{
    (top ? m_top : m_normal).push_back(window);
    // Nothing stops a window being listed twice; CloseWindow removes one entry per call,
    // ForgetWindow every one.
    window->Open();
}

void WindowManager::RemoveEntry(std::vector<Window*>& list, size_t index)
{
    list.erase(list.begin() + std::ptrdiff_t(index));
    // If the updating list loses an entry before its next index, the index steps back: while entry
    // 2 updates (next 3), closing entry 0 shifts the rest down, next becomes 2, and the window
    // that was at 3 still updates.
    if (&list == m_pUpdating && index < m_updateNext)
        --m_updateNext;
}

void WindowManager::CloseWindow(Window* window)
{
    // The normal list is searched first; a window in neither list is still closed.
    std::vector<Window*>::iterator it = std::find(m_normal.begin(), m_normal.end(), window);
    if (it != m_normal.end()) {
        RemoveEntry(m_normal, size_t(it - m_normal.begin()));
    } else {
        it = std::find(m_top.begin(), m_top.end(), window);
        if (it != m_top.end())
            RemoveEntry(m_top, size_t(it - m_top.begin()));
    }
    window->Close();
}

void WindowManager::ForgetWindow(Window* window)
{
    // Scanned backwards, so an erasure shifts only entries already checked, and every duplicate
    // goes.
    for (std::vector<Window*>* list : {&m_normal, &m_top})
        for (size_t i = list->size(); i-- > 0;)
            if ((*list)[i] == window)
                RemoveEntry(*list, i);
    // Nulled rather than erased, so an input pass under way keeps its indices.
    std::replace(m_inputCopy.begin(), m_inputCopy.end(), window, static_cast<Window*>(nullptr));
}

bool WindowManager::AskInputCopy()
{
    for (size_t i = m_inputCopy.size(); i-- > 0;) {
        // Re-checked each step: a handler that runs a nested input pass refills the copy.
        if (i >= m_inputCopy.size())
            continue;
        Window* window = m_inputCopy[i];
        if (window != nullptr && window->HandleInput())
            return true;
    }
    return false;
}

void WindowManager::HandleInput()
{
    // The pass asks a copy, so handlers may open or close windows.
    m_inputCopy.assign(m_top.begin(), m_top.end());
    if (!AskInputCopy()) {
        // Copied only now, so normal windows opened by top windows are asked.
        m_inputCopy.assign(m_normal.begin(), m_normal.end());
        AskInputCopy();
    }
    // Cleared, so ForgetWindow outside a pass finds nothing to null.
    m_inputCopy.clear();
}

void WindowManager::UpdateList(std::vector<Window*>& list, u32 frameDelta)
{
    // The outer list and index are saved and restored, so a nested UpdateList leaves the outer
    // loop where it was.
    std::vector<Window*>* const outerList = m_pUpdating;
    const size_t outerNext = m_updateNext;
    m_pUpdating = &list;
    m_updateNext = 0;
    while (m_updateNext < list.size()) {
        Window* window = list[m_updateNext];
        // Advanced before Update, so a window that closes itself leaves the index on the window
        // that followed it.
        ++m_updateNext;
        window->Update(frameDelta);
    }
    m_pUpdating = outerList;
    m_updateNext = outerNext;
}

void WindowManager::Update(u32)
{
    // The argument is ignored; the delta comes from the game host, 0 without one.
    const u32 frameDelta = GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->frameDelta : 0u;
    UpdateList(m_normal, frameDelta);
    UpdateList(m_top, frameDelta);
}

void WindowManager::Clear()
{
    glClearColorx(m_clearColour[0].raw, m_clearColour[1].raw, m_clearColour[2].raw, m_clearColour[3].raw);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WindowManager::DrawList(const std::vector<Window*>& list)
{
    ScreenManager* screens = ScreenManager::Get();
    for (size_t i = 0; i < list.size(); ++i) {
        Window* window = list[i];
        if (!window->GetVisible())
            continue;
        if (screens != nullptr) {
            const Screen* screen = window->GetScreen();
            // A window with no screen selects screen id 0.
            screens->SetActiveScreen(screen != nullptr ? screen->GetId() : 0u);
        }
        // Each window covers everything drawn before it; depth orders only
        // what one window draws.
        glClear(GL_DEPTH_BUFFER_BIT);
        window->Draw();
    }
}

void WindowManager::Draw()
{
    if (const Screen* screen0 = ScreenManager::GetMainScreen())
        ApplyOrthographicProjection(screen0, Fixed(0), Fixed(-1000));
    glShadeModel(GL_FLAT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Every window draws under this translation.
    glTranslatex(m_translation.x.raw, m_translation.y.raw, m_translation.z.raw);
    DrawList(m_normal);
    DrawList(m_top);
}

}  // namespace bv

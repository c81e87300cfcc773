#include "engine/graphics/Fader.h"

#include "engine/foundation/ElapsedTime.h"
#include "engine/foundation/GameHost.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <cstring>

namespace bv {

Fader::Fader()
    : m_vertexOrientation(0),
      m_quad(),
      m_rate(),
      m_level(),
      m_target(),
      m_startLevel(),
      m_startTime(0),
      m_endTime(0),
      m_colour()
{
    SetupVertices();
}

Fader::~Fader() {}

void Fader::SetupVertices()
{
    const Screen* screen = ScreenManager::GetMainScreen();
    s16 w = 0;
    s16 h = 0;
    u32 orientation = 0;
    if (screen != nullptr) {
        w = s16(screen->GetVirtualRectWidth().ToInt());
        h = s16(screen->GetVirtualRectHeight().ToInt());
        orientation = screen->m_orientation;
    }
    const bool sideways = orientation == 1 || orientation == 2;
    const s16 a = sideways ? h : w;
    const s16 b = sideways ? w : h;
    const s16 quad[6][3] = {{0, 0, 0}, {a, 0, 0}, {0, b, 0}, {0, b, 0}, {a, 0, 0}, {a, b, 0}};
    std::memcpy(m_quad, quad, sizeof m_quad);
    m_vertexOrientation = orientation;
}

void Fader::StartFade(Fixed target, u16 ms)
{
    if (ms == 0) {
        // Instant: the target is recorded too, so GetTarget tells the truth.
        m_rate = Fixed();
        m_level = target;
        m_target = target;
        return;
    }
    m_startLevel = m_level;
    m_target = target;
    // (target - level) / ms as a 16.16 quotient with ms as a 16.16 value,
    // done in 64 bits so durations past 32767 ms keep their sign.
    const int64_t dividend = int64_t(uint64_t(int64_t((target - m_level).raw)) << 32);
    const int64_t divisor = int64_t(ms) << 16;
    m_rate = Fixed::FromRaw(int32_t(uint32_t(uint64_t((dividend / divisor) >> 16))));
    // A change smaller than ms raw units truncates to rate 0, which would
    // report the fade complete without ever reaching the target.
    if (m_rate.raw == 0 && target != m_level)
        m_rate = Fixed::FromRaw(target > m_level ? 1 : -1);
    m_startTime = GameHost::HostMilliseconds();
    m_endTime = m_startTime + ms;
}

void Fader::FadeIn(u16 ms) { StartFade(Fixed(0), ms); }

void Fader::FadeOut(u16 ms) { StartFade(Fixed(1), ms); }

void Fader::Update(u32)
{
    const Screen* screen = ScreenManager::GetMainScreen();
    if (screen != nullptr && screen->m_orientation != m_vertexOrientation)
        SetupVertices();
    if (m_rate.raw == 0)
        return;
    u32 elapsed = GameHost::HostMilliseconds() - m_startTime;
    // A long suspend must not wrap the 16.16 elapsed time negative. Past the
    // clamp the fade is over: a truncated rate can need one millisecond more
    // than the fade's duration (30000 ms needs 32768), and the clamped level
    // would otherwise stop short of the target for ever.
    const bool pastClamp = elapsed > kMaxElapsedMs;
    if (pastClamp)
        elapsed = kMaxElapsedMs;
    m_level = m_startLevel + Fixed(elapsed) * m_rate;
    if (pastClamp || (m_rate.raw > 0 && m_level >= m_target) || (m_rate.raw < 0 && m_level <= m_target)) {
        m_rate = Fixed();
        m_level = m_target;
    }
}

void Fader::Draw()
{
    if (m_level.raw == 0)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, m_quad);
    glColor4x(m_colour[0].raw, m_colour[1].raw, m_colour[2].raw, m_level.raw);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    stat_num_triangles += 2;
    ++stat_num_draw;
    glPopMatrix();
}

}  // namespace bv

/*
 * Drives a stylus through an ActivityDriver, one Step per down, up or movement, keeping its
 * position in m_at so each MoveTowards starts where the last call ended.
 */
#include "tests/support/SandStylus.h"

#include "common/activity/a7/A7Scene.h"
#include "common/activity/a7/A7Shape.h"

namespace bvtest {

namespace {

// Steps per segment: step k of a move from x 0 to x 80 lands at x 10k.
constexpr int kStepsPerPoint = 8;

}  // namespace

void SandStylus::Down(ActivityDriver& driver, const bv::Vector3& p)
{
    m_at = p;
    driver.StylusDown(p.x.ToInt(), p.y.ToInt());
    driver.Step();
}

bool SandStylus::MoveTowards(ActivityDriver& driver, game::A7Scene& scene, const bv::Vector3& p)
{
    const bv::Vector3 from = m_at;
    // The point index before moving; a change in it, or the shape going away, means the point was
    // taken.
    const bv::u32 index = scene.GetShape() != nullptr ? scene.GetShape()->GetCurrentPointIndex() : 0u;
    for (int k = 1; k <= kStepsPerPoint; ++k) {
        m_at = bv::Vector3(from.x + (p.x - from.x) * bv::Fixed(k) / bv::Fixed(kStepsPerPoint),
                           from.y + (p.y - from.y) * bv::Fixed(k) / bv::Fixed(kStepsPerPoint), bv::Fixed());
        driver.StylusMove(m_at.x.ToInt(), m_at.y.ToInt());
        driver.Step();
        if (scene.GetShape() == nullptr || scene.GetShape()->GetCurrentPointIndex() != index)
            return true;
    }
    return false;
}

void SandStylus::Up(ActivityDriver& driver)
{
    driver.StylusUp();
    driver.Step();
}

int SandStylus::Rub(ActivityDriver& driver, game::A7Scene& scene, int most)
{
    int moves = 0;
    driver.StylusDown(100, 150);
    driver.Step();
    ++moves;
    while (scene.GetTreasure() != nullptr && !scene.IsFinished() && moves < most) {
        // x swings within 100 to 146 and y within 150 to 160, so consecutive positions differ.
        driver.StylusMove(100 + (moves % 2) * 40 + moves % 7, 150 + moves % 11);
        driver.Step();
        ++moves;
    }
    driver.StylusUp();
    driver.Step();
    return moves;
}

}  // namespace bvtest

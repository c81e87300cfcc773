#pragma once
// Draw-time counters of the scrolling-world scene: the average milliseconds
// of its background, physics debug and world-animation draws.

#include <cstdint>

extern uint32_t stat_draw_foregroundMain;
extern uint32_t stat_draw_physics;
extern uint32_t stat_draw_animationengine;

#include "framework/DrawStats.h"

// Defines the draw-time counters, each starting at zero.
uint32_t stat_draw_foregroundMain = 0;
uint32_t stat_draw_physics = 0;
uint32_t stat_draw_animationengine = 0;

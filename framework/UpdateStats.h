#pragma once
// Update-time counters the framework title prints with "Print Update Times":
// milliseconds spent on one part of the last update, set by whoever times
// that part (the scrolling-world scene sets the background one; nothing in
// this title sets the others, so they print 0).

#include <cstdint>

extern uint32_t stat_update_background;
extern uint32_t stat_update_player;
extern uint32_t stat_update_agents;
extern uint32_t stat_update_animations;

/*
 * Storage for the update-time counters; all start at zero.
 */
#include "framework/UpdateStats.h"

uint32_t stat_update_background = 0;
uint32_t stat_update_player = 0;
uint32_t stat_update_agents = 0;
uint32_t stat_update_animations = 0;

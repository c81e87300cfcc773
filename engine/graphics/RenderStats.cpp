/*
 * Defines the draw and texture counters, all starting at zero; the code that does the work adds to
 * them.
 */
#include "engine/graphics/RenderStats.h"

uint32_t stat_num_draw = 0;
uint32_t stat_num_triangles = 0;
uint32_t stat_num_texture_binds = 0;
uint32_t stat_num_buffer_binds = 0;
uint32_t stat_num_textures = 0;
uint32_t stat_total_used_texture_memory = 0;
uint32_t stat_max_used_texture_memory = 0;
uint32_t stat_num_tileanims = 0;
uint32_t stat_num_tileanim_draw = 0;
uint32_t stat_num_tileanim_triangles = 0;

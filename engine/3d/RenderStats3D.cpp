/*
 * Defines the 3D draw counters, each starting at zero, for the working code to add to.
 */
#include "engine/3d/RenderStats3D.h"

uint32_t stat_num_mesh_materials = 0;
uint32_t stat_total_mesh_models = 0;
uint32_t stat_total_world_tiles = 0;
uint32_t stat_num_mesh_models_culled = 0;
uint32_t stat_num_world_tiles_culled = 0;
uint32_t stat_num_mesh_model_draw_calls = 0;
uint32_t stat_num_world_tile_draw_calls = 0;

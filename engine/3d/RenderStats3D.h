#pragma once
// Draw statistics of the 3D renderer: plain counters added to by the code
// that does the work (see engine/graphics/RenderStats.h for the 2D ones).

#include <cstdint>

/// Render batches alive (distinct material looks registered).
extern uint32_t stat_num_mesh_materials;
/// Model instances and world tiles added to a renderer.
extern uint32_t stat_total_mesh_models;
extern uint32_t stat_total_world_tiles;
/// Of the last culling.
extern uint32_t stat_num_mesh_models_culled;
extern uint32_t stat_num_world_tiles_culled;
/// Of the last renderer draw: glDrawArrays calls of model sub-meshes, and
/// world-tile sub-meshes drawn.
extern uint32_t stat_num_mesh_model_draw_calls;
extern uint32_t stat_num_world_tile_draw_calls;

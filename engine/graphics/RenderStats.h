#pragma once
// Draw statistics: plain counters added to by the code that does the work.
// The framework zeroes the per-frame ones (draws, triangles, binds) at the
// start of each update and prints them; the texture-memory ones are running
// totals kept by bv::GLTexture.

#include <cstdint>

/// GL draw calls of the 2D paths (sprite batch flushes, fader).
extern uint32_t stat_num_draw;
/// Triangles those draw calls drew.
extern uint32_t stat_num_triangles;
/// Calls of bv::GLTexture::Bind, whether or not they reached GL.
extern uint32_t stat_num_texture_binds;
/// Calls of bv::GLBuffer::Bind.
extern uint32_t stat_num_buffer_binds;
/// Textures whose counted size is non-zero.
extern uint32_t stat_num_textures;
/// Sum of the counted sizes of those textures, bytes.
extern uint32_t stat_total_used_texture_memory;
/// Largest value the total has reached.
extern uint32_t stat_max_used_texture_memory;
/// Tile animations drawn through the immediate path.
extern uint32_t stat_num_tileanims;
/// Draw calls and triangles of that path.
extern uint32_t stat_num_tileanim_draw;
extern uint32_t stat_num_tileanim_triangles;

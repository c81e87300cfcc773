/*
 * Streams a tile map through a fixed grid of cells drawn as one textured mesh. The constructor
 * sizes the grid and the master texture from the screen. Initialize builds the mesh, opens the map
 * and resets the slot pool. Each Update turns the position into a tile region, moves the cell
 * pointers that old and new regions share, releases and loads the edge strips and rebuilds the
 * texture coordinates, and Draw renders the mesh offset by the sub-tile fraction. Slots are
 * counted by the cells showing them, found through a key-sorted cache and recycled through a ring
 * of free slots.
 */
#include "engine/graphics/ScrollableQuad.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>

namespace bv {

namespace {

// Bytes per pixel of an upload into the RGBA master texture: GL reads four
// bytes for the byte formats and one 16-bit word for the packed ones.
u32 UploadBytesPerPixel(PixelFormat::ePixelFormat format)
{
    return GLTexture::GLTypeOf(format) == GL_UNSIGNED_BYTE ? 4u : 2u;
}

// Whole cells to cover `size` pixels, rounded up, from the 16.16 quotient.
u16 CellsFor(Fixed size, u16 tileSize)
{
    const Fixed q = size / Fixed(u32(tileSize));
    // Adding 0xFFFF before dropping the fraction rounds any remainder up: 320 / 32 is 10.0 and
    // stays 10, while 240 / 32 is 7.5 and becomes 8.
    return u16(u32(q.raw + 0xFFFF) >> 16);
}

}  // namespace

ScrollableQuad::ScrollableQuad(u16 tileSize, u32 screen)
    : m_tileSize(tileSize),
      m_columns(0),
      m_rows(0),
      m_cellCount(0),
      m_indexCount(0),
      m_textureWidth(0),
      m_textureHeight(0),
      m_slotsAcross(0),
      m_slotsDown(0),
      m_slotCount(0),
      m_vertexCount(0),
      m_depth(),
      m_masterTexture(TextureFormat::eRGBA),
      m_position(),
      m_fractionalX(),
      m_fractionalY(),
      m_previousPosition(),
      m_region(),
      m_mapWidth(0),
      m_mapHeight(0),
      m_freeHead(0),
      m_freeCount(0),
      m_pEmptyEntry(nullptr),
      m_bDebugDrawMasterTexture(false),
      m_bDebugDrawTileKeys(false),
      m_bVisible(true)
{
    m_masterTexture.SetName("ScrollableQuad");
    m_texcoordBuffer.m_kind = 1;
    // Without a manager or that screen, width and height stay 0 and the grid falls back to 2 × 2
    // cells.
    const Screen* s = ScreenManager::Get() != nullptr ? ScreenManager::Get()->GetScreen(screen) : nullptr;
    const Fixed w = s != nullptr ? s->GetVirtualRectWidth() : Fixed();
    const Fixed h = s != nullptr ? s->GetVirtualRectHeight() : Fixed();
    // The stored rectangle is unturned, so sideways its height gives the columns: 240 / 32 rounds
    // to 8, plus 2 makes 10 columns, and 320 gives 12 rows.
    const bool sideways = s != nullptr && (s->m_orientation == 1 || s->m_orientation == 2);
    m_columns = u16(CellsFor(sideways ? h : w, tileSize) + 2);
    m_rows = u16(CellsFor(sideways ? w : h, tileSize) + 2);
    m_cellCount = u16(m_columns * m_rows);
    // Six indices (two triangles) and four vertices per cell: 720 and 480 for 12 × 10 cells.
    m_indexCount = u16(6 * m_cellCount);
    m_vertexCount = u16(4 * m_cellCount);

    u32 texW = 32, texH = 32;
    // Doubles the side with fewer slots, the width on a tie, until the slots cover every cell: for
    // 120 cells and tiles of 32 it runs 64 × 32, 64 × 64, 128 × 64 and so on up to 512 × 256,
    // which has 16 × 8 slots.
    while ((texW / tileSize) * (texH / tileSize) < m_cellCount) {
        if (texW / tileSize > texH / tileSize)
            texH *= 2;
        else
            texW *= 2;
    }
    m_textureWidth = u16(texW);
    m_textureHeight = u16(texH);
    m_slotsAcross = u16(texW / tileSize);
    m_slotsDown = u16(texH / tileSize);
    m_slotCount = u16(m_slotsAcross * m_slotsDown);

    // The trailing () value-initialises these arrays, so every cell pointer starts null and every
    // texture coordinate 0.
    m_slots.reset(new TileCacheEntry[m_slotCount]());
    m_screenMap.reset(new TileCacheEntry*[m_cellCount]());
    m_texcoords.reset(new Fixed[size_t(m_vertexCount) * 2]());
    // The starting region lies wholly up and left of the origin, so a first Update at or near the
    // origin sees a new region and loads it.
    m_region = PRect(-s32(m_columns), -s32(m_rows), 0, 0);
    m_cache.reserve(m_slotCount);
    // One place per slot; Initialize fills the ring.
    m_freeList.assign(m_slotCount, nullptr);
}

ScrollableQuad::~ScrollableQuad() { DestroyBuffers(); }

bool ScrollableQuad::Initialize(const std::string& name)
{
    CreateBuffers();
    // The header is read whether or not opening succeeded; it gives the map size and the pixel
    // format used below.
    const bool opened = m_tileFile.Initialize(name);
    m_mapWidth = m_tileFile.GetHeader().width;
    m_mapHeight = m_tileFile.GetHeader().height;
    const PixelFormat::ePixelFormat format = PixelFormat::ePixelFormat(m_tileFile.GetHeader().pixelFormat);
    const u32 bytesPerPixel = UploadBytesPerPixel(format);
    // Large enough for the biggest stored tile and for one tile as uploaded: 32 × 32 × 4 = 4096
    // bytes for a byte format.
    m_tileBuffer.assign(std::max<size_t>(TileResourceFile::kMaxTileBytes, size_t(m_tileSize) * m_tileSize * bytesPerPixel),
                        0);

    // A second Initialize starts over: every cell back on the empty entry.
    m_cache.clear();
    m_freeHead = 0;
    m_freeCount = 0;
    m_region = PRect(-s32(m_columns), -s32(m_rows), 0, 0);
    for (u32 i = 0; i < m_slotsDown; ++i) {
        for (u32 j = 0; j < m_slotsAcross; ++j) {
            // Slots are numbered row after row; slot (j, i) starts at texel (j × T, i × T).
            TileCacheEntry& e = m_slots[i * m_slotsAcross + j];
            e.x = u16(j * m_tileSize);
            e.y = u16(i * m_tileSize);
            e.count = 0;
            // A quarter texel in, so nearest sampling never reaches the
            // neighbouring slot.
            e.u = FromScaledDouble((double(e.x) + 0.25) / double(m_textureWidth) * 65536.0);
            // Example: the slot at x 32 in a 512-wide texture gets u = 32.25 / 512 × 65536 = 4128.
            e.v = FromScaledDouble((double(e.y) + 0.25) / double(m_textureHeight) * 65536.0);
            // Pushed in slot order, so the ring pops slot 0 first.
            PushFreeSlot(&e);
        }
    }
    // Slot 0 at texel (0, 0) becomes the empty entry; it never returns to the free list, because
    // FreeTile only uncounts it.
    m_pEmptyEntry = PopFreeSlot();
    for (u32 k = 0; k < m_cellCount; ++k)
        m_screenMap[k] = m_pEmptyEntry;
    // One count for each cell, plus one.
    m_pEmptyEntry->count = u32(m_cellCount) + 1;

    // Opaque red in 5-5-5-1 and in 4-4-4-4 alike.
    const u16 red = format == PixelFormat::eRGBA5551 ? 0xF801 : 0xF00F;
    // One u16 for every two bytes of the whole texture, so the fill also covers the four-byte
    // formats.
    std::vector<u16> fill(size_t(m_textureWidth) * m_textureHeight * bytesPerPixel / 2, red);
    // Sized with no pixel data first, then given the red fill.
    m_masterTexture.Update(m_textureWidth, m_textureHeight, format, nullptr);
    m_masterTexture.Update(m_textureWidth, m_textureHeight, format, fill.data());
    m_masterTexture.UpdateSubRegion(m_pEmptyEntry->x, m_pEmptyEntry->y, m_tileSize, m_tileSize, format, fill.data());

    // Every cell now shows the empty entry, so all texture coordinates address slot 0.
    UpdateTexcoordBuffer();
    return opened;
}

void ScrollableQuad::CreateBuffers()
{
    // A second Initialize keeps the existing mesh, which depends only on the grid size fixed at
    // construction.
    if (m_pIndexBuffer && m_pVertexBuffer)
        return;
    std::vector<s16> vertices;
    std::vector<u16> indices;
    vertices.reserve(size_t(m_vertexCount) * 2);
    indices.reserve(m_indexCount);
    const s32 t = m_tileSize;
    for (s32 r = 0; r < m_rows; ++r) {
        for (s32 c = 0; c < m_columns; ++c) {
            const s16 left = s16(c * t), right = s16((c + 1) * t);
            const s16 top = s16(r * t), bottom = s16((r + 1) * t);
            // Corners top-left, top-right, bottom-left, bottom-right, in pixels from the grid's
            // own origin; 12 × 32 = 384 fits in s16.
            vertices.insert(vertices.end(), {left, top, right, top, left, bottom, right, bottom});
        }
    }
    for (u32 k = 0; k < m_cellCount; ++k) {
        const u16 b = u16(4 * k);
        // Triangles (0, 2, 1) and (1, 2, 3) over each cell's four corners: cell 1 uses vertices 4
        // to 7.
        indices.insert(indices.end(), {b, u16(b + 2), u16(b + 1), u16(b + 1), u16(b + 2), u16(b + 3)});
    }
    m_pVertexBuffer.reset(new GLBuffer());
    m_pVertexBuffer->m_kind = 0;
    m_pVertexBuffer->Update(u32(vertices.size() * sizeof(s16)), vertices.data());
    m_pVertexBuffer->UnBind();
    m_pIndexBuffer.reset(new GLBuffer());
    m_pIndexBuffer->m_kind = GLBuffer::kElementBuffer;
    m_pIndexBuffer->Update(u32(indices.size() * sizeof(u16)), indices.data());
    m_pIndexBuffer->UnBind();
}

void ScrollableQuad::DestroyBuffers()
{
    m_pIndexBuffer.reset();
    m_pVertexBuffer.reset();
}

void ScrollableQuad::UpdateTexcoordBuffer()
{
    // With tiles of 32 in 512 texels, du is 31.75 / 512, so the slot at x 32 runs from 32.25 / 512
    // to 64 / 512.
    const Fixed span = Fixed(u32(m_tileSize)) - Fixed(0.25);
    const Fixed du = span / Fixed(u32(m_textureWidth));
    const Fixed dv = span / Fixed(u32(m_textureHeight));
    Fixed* out = m_texcoords.get();
    for (u32 k = 0; k < m_cellCount; ++k) {
        const TileCacheEntry* e = m_screenMap[k];
        // A null cell, possible only before Initialize, takes coordinates (0, 0).
        const Fixed u = e != nullptr ? e->u : Fixed();
        const Fixed v = e != nullptr ? e->v : Fixed();
        // Same corner order as the vertices built in CreateBuffers.
        const Fixed quad[8] = {u, v, u + du, v, u, v + dv, u + du, v + dv};
        std::copy(quad, quad + 8, out);
        out += 8;
    }
    // Uploaded whole, once for each region change.
    m_texcoordBuffer.Update(u32(size_t(m_vertexCount) * 2 * sizeof(Fixed)), m_texcoords.get());
    m_texcoordBuffer.UnBind();
}

void ScrollableQuad::Update()
{
    // Before Initialize there is no empty entry to show.
    if (m_pEmptyEntry != nullptr) {
        // Floor to whole pixels, then a truncating division with one off for
        // negative positions: exactly −T gives −2, one tile further left than
        // the position lies. CalculateFractional makes up for it.
        const s32 tileX = FloorWholeInt(m_position.x) / s32(m_tileSize) - (m_position.x.raw < 0 ? 1 : 0);
        const s32 tileY = FloorWholeInt(m_position.y) / s32(m_tileSize) - (m_position.y.raw < 0 ? 1 : 0);
        // The region starts one tile before the position's tile, matching the extra tile that
        // Draw's translation takes off: position 100 with tiles of 32 gives tile 3 and region
        // columns 2 to 14.
        const PRect next(tileX - 1, tileY - 1, tileX - 1 + m_columns, tileY - 1 + m_rows);
        // Only the top-left corner is compared, since the region always has the grid's size.
        if (next.x0 != m_region.x0 || next.y0 != m_region.y0) {
            const Point delta(next.x0 - m_region.x0, next.y0 - m_region.y0);
            PRect overlap, oldA, oldB, newA, newB;
            s32 oldCount = 0, newCount = 0;
            if (m_region.Intersect(next, overlap, oldA, oldB, newA, newB, oldCount, newCount)) {
                // Old-only strips are released while m_region is still the old region, because
                // CellOf indexes cells from it.
                if (oldCount == 2) {
                    UnloadStrip(oldA);
                    UnloadStrip(oldB);
                }
                PRect cells;
                // Converted against the old region, so the overlap comes out in old cells.
                WorldTileToScreenTile(overlap, cells);
                // Cell x of the old region is cell x − delta of the new one: a move of one tile
                // right turns old cells 1 to 11 into new cells 0 to 10.
                ShiftRegion(cells, delta);
                m_region = next;
                // New-only strips load after the region changes, so CellOf finds their new cells.
                if (newCount == 2) {
                    LoadStrip(newA);
                    LoadStrip(newB);
                }
            } else {
                // Nothing is shared: releasing the old region first returns its slots to the free
                // list before the new tiles need them.
                UnloadStrip(m_region);
                m_region = next;
                LoadStrip(m_region);
            }
            // Texture coordinates follow the cell pointers only here, so a frame without a region
            // change reuses the last buffer.
            UpdateTexcoordBuffer();
            m_previousPosition = m_position;
        }
    }
    // Runs every frame, before Initialize too, because a move within a tile changes only the
    // offset.
    CalculateFractional();
}

void ScrollableQuad::CalculateFractional()
{
    const s32 t = m_tileSize;
    // % keeps the dividend's sign: position −10 gives −10, corrected below to 22, an offset of −22
    // inside tile −1.
    s32 mx = FloorWholeInt(m_position.x) % t;
    s32 my = FloorWholeInt(m_position.y) % t;
    // A whole tile for negative positions, matching the extra tile in Update:
    // position −64 with tiles of 32 gives −32, not 0.
    if (m_position.x.raw < 0)
        mx += t;
    if (m_position.y.raw < 0)
        my += t;
    // Negated, this is how far the grid is pulled left and up within its first tile; Draw takes
    // off one more tile.
    m_fractionalX = Fixed(-mx);
    m_fractionalY = Fixed(-my);
}

void ScrollableQuad::ShiftRegion(const PRect& area, const Point& delta)
{
    // Nothing to move when the regions share no cell.
    if (area.IsEmpty())
        return;
    // Visit in the direction of the move so no source cell is overwritten
    // before it is read.
    const s32 xFirst = delta.x > 0 ? area.x0 : area.x1 - 1;
    // With delta.x 0 the columns are visited backwards, which makes no difference because each
    // pointer then moves only vertically.
    const s32 xStep = delta.x > 0 ? 1 : -1;
    const s32 yFirst = delta.y > 0 ? area.y0 : area.y1 - 1;
    const s32 yStep = delta.y > 0 ? 1 : -1;
    const s32 width = area.x1 - area.x0;
    const s32 height = area.y1 - area.y0;
    for (s32 j = 0, y = yFirst; j < height; ++j, y += yStep) {
        for (s32 i = 0, x = xFirst; i < width; ++i, x += xStep) {
            const u32 from = u32(x) + u32(y) * m_columns;
            const u32 to = u32(x - delta.x) + u32(y - delta.y) * m_columns;
            // Pointers move without touching counts, so each slot is shown by as many cells as
            // before.
            m_screenMap[to] = m_screenMap[from];
        }
    }
}

void ScrollableQuad::LoadStrip(const PRect& rect)
{
    // Overwrites each cell without uncounting what it showed; Update passes only cells just
    // released or left behind by the shift.
    for (s32 y = rect.y0; y < rect.y1; ++y)
        for (s32 x = rect.x0; x < rect.x1; ++x)
            CellOf(x, y) = LoadTile(x, y);
}

void ScrollableQuad::UnloadStrip(const PRect& rect)
{
    for (s32 y = rect.y0; y < rect.y1; ++y) {
        for (s32 x = rect.x0; x < rect.x1; ++x) {
            // FreeTile reads the cell, so it runs before the cell is reset.
            FreeTile(x, y);
            // Not counted: the cell is loaded again before the frame is drawn.
            CellOf(x, y) = m_pEmptyEntry;
        }
    }
}

TileCacheEntry* ScrollableQuad::LoadTile(s32 x, s32 y)
{
    // Every cell outside the map shares the empty entry, adding one to its count.
    if (IsOutsideMap(x, y)) {
        ++m_pEmptyEntry->count;
        return m_pEmptyEntry;
    }
    // Only in-map coordinates reach here, so the u16 casts keep their values.
    const u32 key = m_tileFile.GetTileKey(u16(x), u16(y));
    std::vector<CacheItem>::iterator it =
        std::lower_bound(m_cache.begin(), m_cache.end(), key, [](const CacheItem& a, u32 k) { return a.first < k; });
    TileCacheEntry* slot;
    if (it != m_cache.end() && it->first == key) {
        // Hit: the pixels are already in the slot, so every cell showing this tile shares it.
        slot = it->second;
    } else {
        // The front of the ring is the slot released longest ago; its old pixels are overwritten
        // below.
        slot = PopFreeSlot();
        if (slot == nullptr) {
            AutomationPrintf("TILEMAP: no free slot for tile (%d, %d); showing the empty entry", int(x), int(y));
            ++m_pEmptyEntry->count;
            return m_pEmptyEntry;
        }
        // Inserting at the search position keeps the cache sorted, with at most one item per slot.
        m_cache.insert(it, CacheItem(key, slot));
        // Inflates into the scratch buffer, then uploads it into the slot's square of the master
        // texture, in the map's pixel format.
        m_tileFile.LoadTile(u16(x), u16(y), m_tileBuffer.data(), u32(m_tileBuffer.size()));
        m_masterTexture.UpdateSubRegion(slot->x, slot->y, m_tileSize, m_tileSize,
                                        PixelFormat::ePixelFormat(m_tileFile.GetHeader().pixelFormat),
                                        m_tileBuffer.data());
    }
    // One count for each cell showing the slot; FreeTile releases it when the count falls back to
    // 0.
    ++slot->count;
    return slot;
}

void ScrollableQuad::FreeTile(s32 x, s32 y)
{
    // What the cell shows rather than the cache's slot for the key: the two
    // differ only when the free list ran dry and the cell got the empty entry.
    TileCacheEntry* slot = CellOf(x, y);
    // The empty entry and null cells only uncount the empty entry and never reach the free list.
    if (IsOutsideMap(x, y) || slot == m_pEmptyEntry || slot == nullptr) {
        --m_pEmptyEntry->count;
        return;
    }
    // Post-decrement: only a count of 1 becomes 0 and releases the slot; higher counts just drop
    // by one.
    if (slot->count-- != 1)
        return;
    // Queued at the back, so the most recently released slots are reused last.
    PushFreeSlot(slot);
    const u32 key = m_tileFile.GetTileKey(u16(x), u16(y));
    std::vector<CacheItem>::iterator it =
        std::lower_bound(m_cache.begin(), m_cache.end(), key, [](const CacheItem& a, u32 k) { return a.first < k; });
    // With the item gone, a later LoadTile of this key inflates the tile again, even while the
    // slot still holds its pixels.
    if (it != m_cache.end() && it->first == key)
        m_cache.erase(it);
}

const TileCacheEntry* ScrollableQuad::FindCachedSlot(u32 key) const
{
    std::vector<CacheItem>::const_iterator it =
        std::lower_bound(m_cache.begin(), m_cache.end(), key, [](const CacheItem& a, u32 k) { return a.first < k; });
    // The same search as LoadTile, without inserting.
    return it != m_cache.end() && it->first == key ? it->second : nullptr;
}

TileCacheEntry* ScrollableQuad::PopFreeSlot()
{
    // An empty ring gives null, which LoadTile turns into the empty entry.
    if (m_freeCount == 0)
        return nullptr;
    TileCacheEntry* slot = m_freeList[m_freeHead];
    // The head wraps: with 128 slots, head 127 moves to 0.
    m_freeHead = (m_freeHead + 1) % m_slotCount;
    --m_freeCount;
    return slot;
}

void ScrollableQuad::PushFreeSlot(TileCacheEntry* slot)
{
    // Every slot is on the list at most once, so the ring never overflows.
    m_freeList[(m_freeHead + m_freeCount) % m_slotCount] = slot;
    ++m_freeCount;
}

void ScrollableQuad::WorldTileToScreenTile(Point world, Point& screen) const
{
    // Relative to the current m_region, so converting for the old region has to come before it
    // changes.
    screen = Point(world.x - m_region.x0, world.y - m_region.y0);
}

void ScrollableQuad::WorldTileToScreenTile(PRect world, PRect& screen) const
{
    screen = PRect(world.x0 - m_region.x0, world.y0 - m_region.y0, world.x1 - m_region.x0, world.y1 - m_region.y0);
}

void ScrollableQuad::Draw()
{
    // Before Initialize there is no empty entry and no mesh, so nothing is drawn.
    if (!m_bVisible || !m_pIndexBuffer || m_pEmptyEntry == nullptr)
        return;
    const GLfixed one = Fixed::kOne;
    m_masterTexture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    // White leaves the texture's pixels unmodulated.
    glColor4x(one, one, one, one);

    // The quad ignores any camera transform: the position already placed it.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const Fixed t = Fixed(u32(m_tileSize));
    // Cell 0 shows tile region.x0, one tile before the position's tile, so it sits one tile plus
    // the fraction up and left: position 100 with tiles of 32 puts it at −36, and screen x 0 then
    // shows world pixel 64 + 36 = 100.
    glTranslatex((m_fractionalX - t).raw, (m_fractionalY - t).raw, m_depth.raw);

    m_texcoordBuffer.Bind();
    // Texture coordinates are 16.16 values, matching GL_FIXED.
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    m_pVertexBuffer->Bind();
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    m_pIndexBuffer->Bind();
    // One call for the whole grid: 720 indices for 12 × 10 cells.
    glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_SHORT, nullptr);
    // Unbound before the debug overlay, which draws from client-side arrays.
    m_texcoordBuffer.UnBind();
    m_pVertexBuffer->UnBind();
    m_pIndexBuffer->UnBind();

    if (m_bDebugDrawMasterTexture)
        DebugRenderMasterTexture();
    if (m_bDebugDrawTileKeys)
        DebugRenderTileKeys();

    // Pops the matrix pushed above, after the overlay has drawn inside it.
    glPopMatrix();
    GLTexture::UnBind();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ScrollableQuad::DebugRenderMasterTexture()
{
    const GLfixed one = Fixed::kOne;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(one, one, one, one);
    glPushMatrix();
    glLoadIdentity();
    glTranslatex(Fixed(30).raw, Fixed(30).raw, one);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Half the texture size in pixels: 256 × 128 for a 512 × 256 texture.
    const GLfixed halfW = Fixed(u32(m_textureWidth) / 2).raw;
    const GLfixed halfH = Fixed(u32(m_textureHeight) / 2).raw;
    const GLfixed vertices[] = {0, 0, 0, halfH, halfW, halfH, halfW, 0};
    // Coordinates of 0 and 1 as shorts map the whole master texture onto the quad.
    static const GLshort uvs[] = {0, 0, 0, 1, 1, 1, 1, 0};
    // Two triangles over the corners (0, 0), (0, h), (w, h) and (w, 0).
    static const GLushort indices[] = {0, 1, 3, 3, 1, 2};
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_SHORT, 0, uvs);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    glPopMatrix();
}

void ScrollableQuad::DebugRenderTileKeys() {}

void ScrollableQuad::PrintScreenTilesMap() {}

}  // namespace bv

/*
 * Turns the declared layers and sequences into two byte images. Build writes the texture file
 * first, because the control file's frame table needs each block's offset and stored size, which
 * it keeps in a Layout. It then writes the header, the layer and sequence tables, and each
 * sequence's frame, point, rectangle and callback tables. Tile pixels go through an Atlas: one for
 * all frames whose pixels follow the blocks when resident, one per frame block when streamed. Put
 * helpers write every multi-byte value little-endian.
 */
#include "tools/formats/AnimFileWriter.h"

#include "engine/foundation/HashString.h"
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bvformat {

constexpr AnimFileWriter::Point AnimFileWriter::kAbsentPoint;
constexpr AnimFileWriter::Rect AnimFileWriter::kAbsentRect;

namespace {

typedef AnimFileWriter::Bytes Bytes;

void Put8(Bytes& b, uint8_t v) { b.push_back(v); }
void Put16(Bytes& b, uint16_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
void PadTo16(Bytes& b, size_t blockStart)
{
    while ((b.size() - blockStart) % 16 != 0)
        b.push_back(0);
}

// Smallest power of two not below v: 48 gives 64, 64 stays 64, and 0 gives 1.
uint32_t PowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// A grid of tile slots: columns x rows, texture size in powers of two.
struct Atlas {
    uint32_t columns = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t tileW = 0;
    uint32_t tileH = 0;
    std::vector<AnimFileWriter::Colour> texels;

    void Plan(uint32_t tiles, uint32_t tw, uint32_t th)
    {
        tileW = tw;
        tileH = th;
        // With no tiles the size stays 0 x 0 and texels empty, so Encode writes nothing. Otherwise
        // the grid is near square: 12 tiles of 16 x 16 give 4 columns and 3 rows, 64 x 48 pixels,
        // padded to a 64 x 64 texture.
        if (tiles == 0)
            return;
        columns = uint32_t(std::ceil(std::sqrt(double(tiles))));
        const uint32_t rows = (tiles + columns - 1) / columns;
        width = PowerOfTwo(columns * tw);
        height = PowerOfTwo(rows * th);
        texels.assign(size_t(width) * height, AnimFileWriter::Colour{0, 0, 0, 0});
    }
    // Paints slot i and returns its texture coordinates (16.16).
    void Place(uint32_t slot, const AnimFileWriter::Tile& t, uint32_t& u, uint32_t& v)
    {
        // Slots fill row by row; a tile with texels must hold tileW x tileH of them, top row
        // first.
        const uint32_t x0 = (slot % columns) * tileW;
        const uint32_t y0 = (slot / columns) * tileH;
        for (uint32_t y = 0; y < tileH; ++y)
            for (uint32_t x = 0; x < tileW; ++x)
                texels[size_t(y0 + y) * width + x0 + x] =
                    t.texels.empty() ? t.colour : t.texels[size_t(y) * tileW + x];
        // Offsets are 16.16 fractions of the texture size: x0 of 32 in a 64-wide texture gives
        // 0x8000, one half.
        u = uint32_t((uint64_t(x0) << 16) / width);
        v = uint32_t((uint64_t(y0) << 16) / height);
    }
    void Encode(uint8_t format, Bytes& out) const
    {
        for (const AnimFileWriter::Colour& c : texels)
            AnimFileWriter::EncodePixel(format, c, out);
    }
};

}  // namespace

AnimFileWriter::Tile& AnimFileWriter::Frame::AddTile(size_t layer, int16_t x, int16_t y, Colour colour)
{
    // Layers grow on demand, so a tile may sit on a layer beyond those declared; the returned
    // reference can be invalidated by the next AddTile on that layer, since push_back may
    // reallocate.
    if (layers.size() <= layer)
        layers.resize(layer + 1);
    Tile t;
    t.x = x;
    t.y = y;
    t.colour = colour;
    layers[layer].push_back(t);
    return layers[layer].back();
}

AnimFileWriter::AnimFileWriter() { layers_.push_back(Layer{"Main", 0}); }

AnimFileWriter& AnimFileWriter::AddLayer(const std::string& name, int32_t depth)
{
    // The first AddLayer drops the default "Main" layer, so the declared layers alone make the
    // list.
    if (defaultLayer_) {
        layers_.clear();
        defaultLayer_ = false;
    }
    layers_.push_back(Layer{name, depth});
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::AddSequence(const std::string& name)
{
    sequences_.emplace_back();
    sequences_.back().name = name;
    // Sequences live in a deque, so this reference and owner_ stay valid when more are added.
    sequences_.back().owner_ = this;
    return sequences_.back();
}

AnimFileWriter::Frame& AnimFileWriter::Sequence::AddFrame()
{
    frames.emplace_back();
    // Uses the layer count at the time of the call; frames added before a later AddLayer have
    // fewer tile lists, which Build reads as empty.
    frames.back().layers.resize(owner_ != nullptr ? owner_->layers_.size() : 1);
    return frames.back();
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddFrames(int count, int width, int height, Colour colour)
{
    const int tw = owner_->tileWidth;
    const int th = owner_->tileHeight;
    for (int i = 0; i < count; ++i) {
        Frame& f = AddFrame();
        // Tiles step by the tile size from (0, 0) while below width and height: 64 x 48 with 16 x
        // 16 tiles gives 4 x 3 = 12 tiles, and a width of 50 would give a fourth column reaching
        // to 64.
        for (int y = 0; y < height; y += th)
            for (int x = 0; x < width; x += tw)
                f.AddTile(0, int16_t(x), int16_t(y), colour);
    }
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddPoint(const std::string& series, int16_t x, int16_t y)
{
    // With no per-frame values, Build writes the constant on however many frames exist when it
    // runs.
    points.push_back(PointSeriesDef{series, {}, Point{x, y}});
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddPointSeries(const std::string& series,
                                                                     const std::vector<Point>& perFrame)
{
    // Frames past the end of perFrame get kAbsentPoint; an empty perFrame means absent on every
    // frame.
    points.push_back(PointSeriesDef{series, perFrame, kAbsentPoint});
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddRect(const std::string& series, int16_t left, int16_t top,
                                                              int16_t right, int16_t bottom)
{
    rects.push_back(RectSeriesDef{series, {}, Rect{left, top, right, bottom}});
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddRectSeries(const std::string& series,
                                                                    const std::vector<Rect>& perFrame)
{
    rects.push_back(RectSeriesDef{series, perFrame, kAbsentRect});
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddCallback(const std::string& series,
                                                                  const std::vector<uint32_t>& perFrame)
{
    callbacks.push_back(CallbackSeriesDef{series, perFrame});
    return *this;
}

AnimFileWriter::Sequence& AnimFileWriter::Sequence::AddCallbackHash(uint32_t seriesHash,
                                                                    const std::vector<uint32_t>& perFrame)
{
    callbacks.push_back(CallbackSeriesDef{std::string(), perFrame, seriesHash});
    return *this;
}

uint32_t AnimFileWriter::BytesPerPixel(uint8_t format)
{
    // Two bytes for the 16-bit packed formats and for luminance-alpha; four for RGBA bytes and any
    // unlisted value.
    switch (format) {
    case 20:
    case 21:
    case 40:
    case 41:
    case 42:
        return 2;
    default:
        return 4;
    }
}

void AnimFileWriter::EncodePixel(uint8_t format, Colour c, Bytes& out)
{
    switch (format) {
    case 20:
    case 40:
        // The top five bits of r, g and b go to bits 11, 6 and 1, and alpha becomes one bit set
        // from 128: opaque red gives 0xF801.
        Put16(out, uint16_t(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.a >= 128 ? 1 : 0)));
        break;
    case 21:
    case 41:
        // The top four bits of each channel, alpha lowest: opaque red gives 0xF00F.
        Put16(out, uint16_t(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4)));
        break;
    case 42:
        Put8(out, c.r);
        Put8(out, c.a);
        break;
    default:
        Put8(out, c.r);
        Put8(out, c.g);
        Put8(out, c.b);
        Put8(out, c.a);
        break;
    }
}

uint32_t AnimFileWriter::Read32(const Bytes& file, size_t at)
{
    uint32_t v = 0;
    // Host byte order, which matches the little-endian Put writers on a little-endian host; at + 4
    // must not exceed the size.
    std::memcpy(&v, file.data() + at, 4);
    return v;
}

void AnimFileWriter::Patch32(Bytes& file, size_t at, uint32_t value) { std::memcpy(file.data() + at, &value, 4); }
void AnimFileWriter::Patch16(Bytes& file, size_t at, uint16_t value) { std::memcpy(file.data() + at, &value, 2); }

Bytes AnimFileWriter::Deflate(const Bytes& raw)
{
    // compressBound is zlib's worst case for the input size; level 9 is maximum compression, and
    // on failure the result is empty.
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK)
        size = 0;
    out.resize(size);
    return out;
}

Bytes AnimFileWriter::Inflate(const Bytes& packed, size_t size)
{
    // Gives at least one byte of room; the result is trimmed to what zlib produced and is empty on
    // any error, including output larger than size.
    Bytes out(size == 0 ? 1 : size);
    uLongf got = uLongf(out.size());
    if (uncompress(out.data(), &got, packed.data(), uLong(packed.size())) != Z_OK)
        got = 0;
    out.resize(got);
    return out;
}

void AnimFileWriter::Build(Bytes& anim, Bytes& tex, Layout* layoutOut) const
{
    Layout layout;
    const bool resident = storage == kResident;
    const uint32_t layerCount = uint32_t(layers_.size());
    // layersPerFrame may exceed the declared layers; keyOf then names layer n "Layer<n>", and
    // tilesOf gives an empty list for layers a frame lacks.
    auto layersOf = [&](const Sequence& s) { return s.layersPerFrame < 0 ? layerCount : uint32_t(s.layersPerFrame); };
    auto keyOf = [&](uint32_t l) {
        return l < layerCount ? bv::HashString(layers_[l].name.c_str())
                              : bv::HashString(("Layer" + std::to_string(l)).c_str());
    };
    static const std::vector<Tile> kNoTiles;
    auto tilesOf = [&](const Frame& f, uint32_t l) -> const std::vector<Tile>& {
        return l < f.layers.size() ? f.layers[l] : kNoTiles;
    };

    // The resident atlas holds every tile of every frame with its own block.
    Atlas atlas;
    if (resident) {
        uint32_t total = 0;
        // Counts the tiles of frames with their own block, summed over the layers each of them
        // writes.
        for (const Sequence& s : sequences_)
            for (const Frame& f : s.frames)
                if (f.sharesBlockWith < 0)
                    for (uint32_t l = 0; l < layersOf(s); ++l)
                        total += uint32_t(tilesOf(f, l).size());
        atlas.Plan(total, tileWidth, tileHeight);
    }

    // Texture file: the frame blocks.
    Bytes image;
    // In resident storage slot runs across all frames; in streamed storage it restarts at 0 for
    // each frame's own atlas.
    uint32_t slot = 0;
    uint32_t maxStored = 0;
    uint32_t maxInflated = 0;
    uint16_t headerW = 0;
    uint16_t headerH = 0;
    for (const Sequence& s : sequences_) {
        Layout::SequenceLayout sl;
        for (size_t fi = 0; fi < s.frames.size(); ++fi) {
            const Frame& f = s.frames[fi];
            // A frame reusing an earlier block repeats that frame's offset, size and dimensions,
            // so it adds no bytes and no atlas slots.
            if (f.sharesBlockWith >= 0 && size_t(f.sharesBlockWith) < fi) {
                sl.blockOffset.push_back(sl.blockOffset[size_t(f.sharesBlockWith)]);
                sl.storedSize.push_back(sl.storedSize[size_t(f.sharesBlockWith)]);
                sl.frameWidth.push_back(sl.frameWidth[size_t(f.sharesBlockWith)]);
                sl.frameHeight.push_back(sl.frameHeight[size_t(f.sharesBlockWith)]);
                continue;
            }
            Atlas own;
            Atlas& target = resident ? atlas : own;
            if (!resident) {
                uint32_t n = 0;
                for (uint32_t l = 0; l < layersOf(s); ++l)
                    n += uint32_t(tilesOf(f, l).size());
                own.Plan(n, tileWidth, tileHeight);
                slot = 0;
            }
            // Per layer the block holds the name hash and tile count, then every tile's x and y as
            // 16-bit words, then every tile's u and v as 16.16 words.
            Bytes block;
            for (uint32_t l = 0; l < layersOf(s); ++l) {
                const std::vector<Tile>& tiles = tilesOf(f, l);
                Put32(block, keyOf(l));
                Put32(block, uint32_t(tiles.size()));
                for (const Tile& t : tiles) {
                    Put16(block, uint16_t(t.x));
                    Put16(block, uint16_t(t.y));
                }
                for (const Tile& t : tiles) {
                    uint32_t u = 0, v = 0;
                    target.Place(slot++, t, u, v);
                    Put32(block, u);
                    Put32(block, v);
                }
            }
            // In a streamed block the pixels start at its next 16-byte boundary, and the header
            // size comes from the first frame with its own block. maxInflated is measured before
            // deflating and maxStored after, so each holds the largest frame.
            if (!resident) {
                PadTo16(block, 0);
                own.Encode(pixelFormat, block);
                if (headerW == 0) {
                    headerW = uint16_t(own.width);
                    headerH = uint16_t(own.height);
                }
                maxInflated = std::max(maxInflated, uint32_t(block.size()));
                if (IsZlib(pixelFormat))
                    block = Deflate(block);
                maxStored = std::max(maxStored, uint32_t(block.size()));
            }
            sl.blockOffset.push_back(uint32_t(image.size()));
            sl.storedSize.push_back(uint32_t(block.size()));
            // In resident storage own is never planned, so every frame entry records 0 x 0.
            sl.frameWidth.push_back(uint16_t(own.width));
            sl.frameHeight.push_back(uint16_t(own.height));
            image.insert(image.end(), block.begin(), block.end());
        }
        layout.sequences.push_back(sl);
    }
    if (resident) {
        // The resident texture holds all blocks, zero padding to 16, then the atlas pixels;
        // pixelOffset and inflatedTexSize refer to this image before it is deflated as one stream.
        PadTo16(image, 0);
        layout.pixelOffset = uint32_t(image.size());
        atlas.Encode(pixelFormat, image);
        headerW = uint16_t(atlas.width);
        headerH = uint16_t(atlas.height);
        layout.inflatedTexSize = uint32_t(image.size());
        tex = IsZlib(pixelFormat) ? Deflate(image) : image;
    } else {
        // The streamed texture is the blocks end to end, each deflated on its own; pixelOffset and
        // inflatedTexSize stay 0.
        tex = image;
    }
    layout.textureWidth = headerW;
    layout.textureHeight = headerH;

    // Control file.
    anim.clear();
    // The header is 36 bytes, matching kHeaderSize and the offset constants: a zero word, then
    // sizes, counts, dimensions, format and storage.
    Put32(anim, 0);
    Put32(anim, layout.inflatedTexSize);
    Put32(anim, maxStored);
    Put32(anim, maxInflated);
    Put32(anim, uint32_t(sequences_.size()));
    Put32(anim, layout.pixelOffset);
    Put16(anim, uint16_t(layerCount));
    Put16(anim, headerW);
    Put16(anim, headerH);
    Put16(anim, tileWidth);
    Put16(anim, tileHeight);
    Put8(anim, pixelFormat);
    Put8(anim, storage);
    layout.layerTable = uint32_t(anim.size());
    // Eight bytes per declared layer: name hash and 16.16 depth.
    for (const Layer& l : layers_) {
        Put32(anim, bv::HashString(l.name.c_str()));
        Put32(anim, uint32_t(l.depth));
    }
    layout.sequenceTable = uint32_t(anim.size());
    // Sixteen bytes per sequence: name hash, a zero word, frame count, then one-byte counts of
    // layers, points, rects and callbacks.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        const Sequence& s = sequences_[i];
        layout.sequences[i].entry = uint32_t(anim.size());
        Put32(anim, bv::HashString(s.name.c_str()));
        Put32(anim, 0);
        Put32(anim, uint32_t(s.frames.size()));
        Put8(anim, uint8_t(layersOf(s)));
        Put8(anim, uint8_t(s.points.size()));
        Put8(anim, uint8_t(s.rects.size()));
        Put8(anim, uint8_t(s.callbacks.size()));
    }
    // Each sequence's tables follow in sequence-table order: 12 bytes per frame, then each series
    // as its hash plus 4 bytes per frame for points and callbacks or 8 for rects.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        const Sequence& s = sequences_[i];
        Layout::SequenceLayout& sl = layout.sequences[i];
        const size_t frames = s.frames.size();
        sl.frameTable = uint32_t(anim.size());
        for (size_t f = 0; f < frames; ++f) {
            Put32(anim, sl.blockOffset[f]);
            Put32(anim, sl.storedSize[f]);
            Put16(anim, sl.frameWidth[f]);
            Put16(anim, sl.frameHeight[f]);
        }
        sl.pointSeries = uint32_t(anim.size());
        for (const auto& p : s.points) {
            Put32(anim, bv::HashString(p.name.c_str()));
            for (size_t f = 0; f < frames; ++f) {
                const Point v = p.values.empty() ? p.constant : (f < p.values.size() ? p.values[f] : kAbsentPoint);
                Put16(anim, uint16_t(v.x));
                Put16(anim, uint16_t(v.y));
            }
        }
        sl.rectSeries = uint32_t(anim.size());
        for (const auto& r : s.rects) {
            Put32(anim, bv::HashString(r.name.c_str()));
            for (size_t f = 0; f < frames; ++f) {
                const Rect v = r.values.empty() ? r.constant : (f < r.values.size() ? r.values[f] : kAbsentRect);
                Put16(anim, uint16_t(v.left));
                Put16(anim, uint16_t(v.top));
                Put16(anim, uint16_t(v.right));
                Put16(anim, uint16_t(v.bottom));
            }
        }
        sl.callbackSeries = uint32_t(anim.size());
        for (const auto& c : s.callbacks) {
            Put32(anim, c.name.empty() ? c.hash : bv::HashString(c.name.c_str()));
            // Frames beyond the given values get 0.
            for (size_t f = 0; f < frames; ++f)
                Put32(anim, f < c.values.size() ? c.values[f] : 0u);
        }
    }
    if (layoutOut != nullptr)
        *layoutOut = layout;
}

}  // namespace bvformat

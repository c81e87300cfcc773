#pragma once
// Writes tile animations: the control file name.anim and its texture file
// name.tex, in both storage kinds (resident: one atlas texture; streamed:
// one block per frame with its own pixels), raw or zlib, in every pixel
// format, with named sequences, layers, tiles, points, rectangles and
// callback series. Each tile is a solid colour (or its own texels), packed
// into the texture by the builder, so a test knows what every drawn pixel
// must be. Build() reports where each table and block went, so a test can
// damage one field on purpose. The one writer of the format: the tests'
// builder and the placeholder-content generator both use it.
//
//   bvformat::AnimFileWriter anim;                  // one layer "Main", 16 x 16 tiles
//   anim.pixelFormat = 40;                           // 5-5-5-1, zlib
//   anim.storage = bvformat::AnimFileWriter::kStreamed;
//   auto& idle = anim.AddSequence("Idle");
//   idle.AddFrames(4, 64, 48, {255, 0, 0, 255});    // 4 frames of 64 x 48, solid red
//   idle.AddPoint("Hotspot0", 10, 12);               // on every frame
//   idle.AddRect("_bounds", 0, 0, 64, 48);
//   idle.AddCallback("Step", {0, 1, 0, 2});          // one value per frame
//   anim.Build(animBytes, texBytes);                 // Hero.anim, Hero.tex
//
// Finer control: AddLayer declares layers (keys and default depths); a
// Frame holds tiles per layer (AddTile), may reuse an earlier frame's stored
// block (sharesBlockWith); point and rectangle series take one value per
// frame, with kAbsentPoint / kAbsentRect for frames where they are absent.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace bvformat {

class AnimFileWriter {
public:
    typedef std::vector<uint8_t> Bytes;

    struct Colour {
        uint8_t r, g, b, a;
    };
    struct Point {
        int16_t x, y;
    };
    struct Rect {
        int16_t left, top, right, bottom;
    };
    static constexpr Point kAbsentPoint = {-32768, -32768};
    static constexpr Rect kAbsentRect = {-32768, -32768, -32768, -32768};

    static constexpr uint8_t kResident = 2;
    static constexpr uint8_t kStreamed = 0;

    // Header field offsets, for patching.
    static constexpr size_t kInflatedTexSize = 0x04;
    static constexpr size_t kMaxStoredFrame = 0x08;
    static constexpr size_t kMaxInflatedFrame = 0x0C;
    static constexpr size_t kSequenceCount = 0x10;
    static constexpr size_t kPixelOffset = 0x14;
    static constexpr size_t kLayerCount = 0x18;
    static constexpr size_t kTextureWidth = 0x1A;
    static constexpr size_t kTextureHeight = 0x1C;
    static constexpr size_t kTileWidth = 0x1E;
    static constexpr size_t kTileHeight = 0x20;
    static constexpr size_t kPixelFormat = 0x22;
    static constexpr size_t kStorage = 0x23;
    static constexpr size_t kHeaderSize = 36;

    struct Tile {
        int16_t x = 0;
        int16_t y = 0;
        Colour colour = {255, 255, 255, 255};
        /// tileWidth x tileHeight texels, top row first; empty: all `colour`.
        std::vector<Colour> texels;
    };

    struct Frame {
        /// Tiles per layer (index as in the layer list).
        std::vector<std::vector<Tile>> layers;
        /// Index of an earlier frame of the same sequence whose stored block
        /// (and frame entry offset) this frame reuses; -1: its own block.
        int sharesBlockWith = -1;
        /// Adds a tile on a layer; returns it for texels.
        Tile& AddTile(size_t layer, int16_t x, int16_t y, Colour colour);
    };

    class Sequence {
    public:
        std::string name;
        /// Layers per frame: -1 = every declared layer.
        int layersPerFrame = -1;
        std::vector<Frame> frames;

        /// A frame with an empty tile list for every layer.
        Frame& AddFrame();
        /// count frames, each covering width x height (from (0, 0)) with
        /// tiles on layer 0 in one colour.
        Sequence& AddFrames(int count, int width, int height, Colour colour);
        /// The same point on every frame (frames added later too).
        Sequence& AddPoint(const std::string& series, int16_t x, int16_t y);
        /// One point per frame.
        Sequence& AddPointSeries(const std::string& series, const std::vector<Point>& perFrame);
        Sequence& AddRect(const std::string& series, int16_t left, int16_t top, int16_t right, int16_t bottom);
        Sequence& AddRectSeries(const std::string& series, const std::vector<Rect>& perFrame);
        /// One value per frame.
        Sequence& AddCallback(const std::string& series, const std::vector<uint32_t>& perFrame);
        /// A series known only by its name hash.
        Sequence& AddCallbackHash(uint32_t seriesHash, const std::vector<uint32_t>& perFrame);

        struct PointSeriesDef {
            std::string name;
            std::vector<Point> values;  ///< empty: `constant` on every frame
            Point constant;
        };
        struct RectSeriesDef {
            std::string name;
            std::vector<Rect> values;
            Rect constant;
        };
        struct CallbackSeriesDef {
            std::string name;
            std::vector<uint32_t> values;
            uint32_t hash = 0;  ///< written when name is empty
        };
        std::vector<PointSeriesDef> points;
        std::vector<RectSeriesDef> rects;
        std::vector<CallbackSeriesDef> callbacks;

    private:
        friend class AnimFileWriter;
        const AnimFileWriter* owner_ = nullptr;
    };

    struct Layer {
        std::string name;
        /// 16.16.
        int32_t depth;
    };

    /// Pixel format value (header 0x22): 1, 3, 4, 5, 22 (RGBA bytes), 20 / 40
    /// (5-5-5-1), 21 / 41 (4-4-4-4), 42 (luminance-alpha bytes, zlib).
    uint8_t pixelFormat = 1;
    /// kResident or kStreamed; any other value is written as it is (with
    /// the streamed texture file).
    uint8_t storage = kResident;
    uint8_t tileWidth = 16;
    uint8_t tileHeight = 16;

    AnimFileWriter();
    /// Replaces the default layer on first use. depth is 16.16.
    AnimFileWriter& AddLayer(const std::string& name, int32_t depth = 0);
    Sequence& AddSequence(const std::string& name);

    const std::vector<Layer>& Layers() const { return layers_; }
    /// Stable references: adding a sequence moves none.
    std::deque<Sequence>& Sequences() { return sequences_; }

    /// Where Build put things.
    struct Layout {
        uint32_t layerTable = 0;
        uint32_t sequenceTable = 0;
        struct SequenceLayout {
            uint32_t entry = 0;
            uint32_t frameTable = 0;
            uint32_t pointSeries = 0;
            uint32_t rectSeries = 0;
            uint32_t callbackSeries = 0;
            /// Per frame: texture-file offset and stored size of its block.
            std::vector<uint32_t> blockOffset;
            std::vector<uint32_t> storedSize;
            /// Per frame: its texture size (streamed) .
            std::vector<uint16_t> frameWidth;
            std::vector<uint16_t> frameHeight;
        };
        std::vector<SequenceLayout> sequences;
        /// Resident: the atlas size and where its pixels start in the
        /// (inflated) texture image, and the image's inflated size.
        uint16_t textureWidth = 0;
        uint16_t textureHeight = 0;
        uint32_t pixelOffset = 0;
        uint32_t inflatedTexSize = 0;
    };

    /// The two file images.
    void Build(Bytes& anim, Bytes& tex, Layout* layout = nullptr) const;

    /// A pixel as the format stores it (2 or 4 bytes, little-endian words).
    static void EncodePixel(uint8_t format, Colour c, Bytes& out);
    static uint32_t BytesPerPixel(uint8_t format);
    static bool IsZlib(uint8_t format) { return format >= 40 && format <= 42; }

    static uint32_t Read32(const Bytes& file, size_t at);
    static void Patch32(Bytes& file, size_t at, uint32_t value);
    static void Patch16(Bytes& file, size_t at, uint16_t value);
    /// zlib inflate of a whole stream of known size (tests damage and re-pack
    /// images); both give empty bytes when zlib fails.
    static Bytes Inflate(const Bytes& packed, size_t size);
    static Bytes Deflate(const Bytes& raw);

private:
    std::vector<Layer> layers_;
    bool defaultLayer_ = true;
    std::deque<Sequence> sequences_;
};

}  // namespace bvformat

/*
 * Builds every placeholder asset in the manifest and writes it into the title folder. Run wraps
 * each animation, font, texture, model and clip in a task whose closure returns paths and bytes. A
 * pool of threads claims tasks through an atomic index, and the Build functions use only their
 * spec, so tasks share nothing but the clip maker. Afterwards the calling thread alone writes the
 * results in manifest order. It skips identical files, reports paths claimed twice and, in a
 * folder it owns, deletes files that nothing produced.
 */
#include "tools/content/ContentGenerator.h"

#include "engine/3d/NormalTable.h"
#include "tools/content/Canvas.h"
#include "tools/content/ClipMaker.h"
#include "tools/content/FileUtil.h"
#include "tools/content/TinyFont.h"
#include "tools/formats/AnimFileWriter.h"
#include "tools/formats/FontWriter.h"
#include "tools/formats/MeshModelWriter.h"
#include "tools/formats/PlainTextureWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace bvcontent {

namespace {

typedef bvformat::AnimFileWriter AnimWriter;

// Animation frames are cut into 32x32 tiles.
constexpr int kTile = 32;
// Above this atlas side, frames are stored one block each (streamed).
constexpr uint32_t kMaxResidentSide = 1024;

// Smallest power of two at or above v: 96 gives 128, and 0 gives 1.
uint32_t PowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

uint32_t TilesOf(const SequenceSpec& s)
{
    // Tiles per frame, rounding each side up: a 100x50 frame needs 4 x 2 = 8.
    return uint32_t((s.width + kTile - 1) / kTile) * uint32_t((s.height + kTile - 1) / kTile);
}

// The frame picture, cut into the writer's tiles on layer 0.
void AddFramePicture(AnimWriter::Frame& frame, const Canvas& picture, int offsetX, int offsetY)
{
    // Every tile holds a full 32x32 block; edge tiles past the picture are left transparent. The
    // offsets place the frame within the sequence.
    for (int y = 0; y < picture.Height(); y += kTile)
        for (int x = 0; x < picture.Width(); x += kTile) {
            AnimWriter::Tile& tile = frame.AddTile(0, int16_t(offsetX + x), int16_t(offsetY + y), {0, 0, 0, 0});
            tile.texels.resize(size_t(kTile) * kTile, AnimWriter::Colour{0, 0, 0, 0});
            for (int ty = 0; ty < kTile && y + ty < picture.Height(); ++ty)
                for (int tx = 0; tx < kTile && x + tx < picture.Width(); ++tx) {
                    const Rgba c = picture.At(x + tx, y + ty);
                    tile.texels[size_t(ty) * kTile + size_t(tx)] = {c.r, c.g, c.b, c.a};
                }
        }
}

}  // namespace

std::vector<ContentGenerator::File> ContentGenerator::BuildAnimation(const AnimationSpec& desc)
{
    AnimWriter w;
    w.tileWidth = kTile;
    w.tileHeight = kTile;
    w.pixelFormat = 40;  // 5-5-5-1 through zlib: small files, hard edges
    for (const LayerSpec& l : desc.layers)
        w.AddLayer(l.name, l.depth);
    uint64_t tiles = 0;
    for (const SequenceSpec& s : desc.sequences)
        tiles += uint64_t(TilesOf(s)) * s.frames;
    // Estimates a square atlas side: 300 tiles gives ceil(sqrt(300)) = 18, then 576 pixels, then
    // 1024, so the animation stays resident; 1100 tiles gives 34, then 1088, then 2048, so it is
    // streamed.
    const uint32_t side = PowerOfTwo(uint32_t(std::ceil(std::sqrt(double(tiles)))) * kTile);
    // "streamed" forces streaming; any other non-empty storage means resident; empty picks by
    // size.
    const bool streamed = desc.storage == "streamed" || (desc.storage.empty() && side > kMaxResidentSide);
    w.storage = streamed ? AnimWriter::kStreamed : AnimWriter::kResident;

    for (const SequenceSpec& s : desc.sequences) {
        AnimWriter::Sequence& seq = w.AddSequence(s.name);
        // The colour comes from "animation/sequence", so each sequence differs from the next and
        // keeps its colour between runs.
        const Rgba paper = Canvas::ColourFor(desc.name + "/" + s.name);
        const Rgba ink = Canvas::InkFor(paper);
        // Double-size text only on frames at least 160x80.
        const int scale = s.width >= 160 && s.height >= 80 ? 2 : 1;
        for (uint32_t f = 0; f < s.frames; ++f) {
            // Blank frames are fully transparent but keep every tile.
            if (s.blank.count(f) != 0) {
                // Transparent tiles keep the frame's size for its bounds.
                AddFramePicture(seq.AddFrame(), Canvas(s.width, s.height, Rgba{0, 0, 0, 0}), s.offsetX, s.offsetY);
                continue;
            }
            Canvas picture(s.width, s.height, paper);
            picture.Border(ink);
            // Three stacked labels: the animation name, the sequence name, and the frame index
            // over the count, so a 12-frame sequence ends at "11/12".
            int y = picture.Text(2, 2, desc.name, ink, scale);
            y = picture.Text(2, y, s.name, ink, scale);
            picture.Text(2, y, std::to_string(f) + "/" + std::to_string(s.frames), ink, scale);
            AddFramePicture(seq.AddFrame(), picture, s.offsetX, s.offsetY);
        }
        const int16_t left = int16_t(s.offsetX), top = int16_t(s.offsetY);
        const int16_t right = int16_t(s.offsetX + s.width), bottom = int16_t(s.offsetY + s.height);
        // Every name in PointNames gets a point; names the sequence does not set default to the
        // frame's top-left corner.
        for (const std::string& name : Manifest::PointNames(s)) {
            const auto own = s.points.find(name);
            if (own != s.points.end())
                seq.AddPoint(name, int16_t(own->second[0]), int16_t(own->second[1]));
            else
                seq.AddPoint(name, left, top);
        }
        // Rectangles without their own values cover the whole frame.
        for (const std::string& name : Manifest::RectNames(s)) {
            const auto own = s.rects.find(name);
            if (own != s.rects.end())
                seq.AddRect(name, int16_t(own->second[0]), int16_t(own->second[1]), int16_t(own->second[2]),
                            int16_t(own->second[3]));
            else
                seq.AddRect(name, left, top, right, bottom);
        }
        for (const SequenceSpec::Callback& c : s.callbacks) {
            // One value per frame, defaulting to 0; each frame index given in c.values must be
            // below s.frames.
            std::vector<uint32_t> values(s.frames, 0u);
            for (const auto& v : c.values)
                values[v.first] = v.second;
            seq.AddCallbackHash(c.seriesHash, values);
        }
    }
    // Build fills the .anim and .tex files together from one writer.
    std::vector<File> files(2);
    files[0].path = "AnimData/" + desc.name + ".anim";
    files[1].path = "AnimData/" + desc.name + ".tex";
    w.Build(files[0].bytes, files[1].bytes);
    return files;
}

// The tiny font is scaled by whole steps: the scale is the line size over kHeight+2, at least 1,
// and top centres the scaled glyph rows in the line.
std::vector<ContentGenerator::File> ContentGenerator::BuildFont(const FontSpec& desc)
{
    // The tiny font, scaled to fill the line, centred in it.
    const int scale = std::max(1, int(desc.size) / (TinyFont::kHeight + 2));
    const int glyphW = TinyFont::kWidth * scale;
    const int top = (int(desc.size) - TinyFont::kHeight * scale) / 2;
    bvformat::FontWriter w(uint16_t(desc.size));
    // The space is added without a bitmap.
    w.Add(' ', 0, int16_t(glyphW), int16_t(scale));
    // Printable ASCII 33..126; each bitmap is glyphW wide and size rows tall, and each scaled
    // pixel maps back to a font pixel by dividing by scale.
    for (uint16_t code = 33; code <= 126; ++code) {
        bvformat::FontWriter::Bytes pixels(size_t(glyphW) * desc.size, 0);
        for (int y = 0; y < TinyFont::kHeight * scale; ++y)
            for (int x = 0; x < glyphW; ++x)
                if (TinyFont::Pixel(char(code), x / scale, y / scale))
                    pixels[size_t(top + y) * size_t(glyphW) + size_t(x)] = 255;
        w.Add(code, int16_t(glyphW), int16_t(glyphW), int16_t(scale), pixels);
    }
    const std::string base = "Fonts/" + bvformat::FontWriter::BaseName(desc.name, desc.size);
    return {File{base + ".fdata", w.BuildData()}, File{base + ".ftex", w.BuildSheet()}};
}

std::vector<ContentGenerator::File> ContentGenerator::BuildTexture(const TextureSpec& desc)
{
    // The same name gives the same colour here as in any animation named alike.
    const Rgba paper = Canvas::ColourFor(desc.name);
    Canvas picture(desc.width, desc.height, paper);
    picture.Border(Canvas::InkFor(paper));
    picture.Text(2, 2, desc.name, Canvas::InkFor(paper));
    bvformat::PlainTextureWriter w;
    w.pixelFormat = 0;  // 4 bytes per pixel: R, G, B, A
    w.width = uint32_t(desc.width);
    w.height = uint32_t(desc.height);
    w.compressed = true;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgba c = picture.At(x, y);
            w.pixels.insert(w.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return {File{"Textures/" + desc.name + ".tex", w.Build()}};
}

std::vector<ContentGenerator::File> ContentGenerator::BuildModel(const ModelSpec& desc)
{
    // One flat quad of the given size about the origin, facing +z, in one
    // material, with texture coordinates over the whole texture; every key
    // frame holds the same pose.
    bvformat::MeshModelWriter w;
    w.materials.push_back(bvformat::MeshModelWriter::MakeMaterial(desc.material));
    bvformat::MeshModelWriter::Mesh mesh;
    mesh.name = desc.name;
    mesh.vertexCount = 4;
    bvformat::MeshModelWriter::SubMesh sub;
    sub.triangles.push_back({{0, 1, 2}, {0, 0, 0}});
    sub.triangles.push_back({{0, 2, 3}, {0, 0, 0}});
    mesh.subMeshes.push_back(sub);
    w.meshes.push_back(mesh);

    // Looks for the table normal equal to +z; if none matches, facing stays 0, and the last match
    // wins.
    uint8_t facing = 0;
    const bv::Vector3 z{bv::Fixed(0), bv::Fixed(0), bv::Fixed(1)};
    for (uint32_t i = 0; i < bv::kNormalCount; ++i)
        if (bv::g_NormalTable[i] == z)
            facing = uint8_t(i);
    bvformat::MeshModelWriter::Pose pose;
    // Corners are stored as bytes 0 or 255; the scale is size/255 and the bias is minus half the
    // size, so a quad 64 wide has a box running from -32 to 32.
    const bv::Fixed halfW = bv::Fixed(desc.width) / bv::Fixed(2), halfH = bv::Fixed(desc.height) / bv::Fixed(2);
    pose.bias = bv::Vector3(-halfW, -halfH, bv::Fixed(0));
    pose.scale = bv::Vector3(bv::Fixed(desc.width) / bv::Fixed(255), bv::Fixed(desc.height) / bv::Fixed(255), bv::Fixed(1));
    pose.boxMin = pose.bias;
    pose.boxMax = bv::Vector3(halfW, halfH, bv::Fixed(0));
    const uint8_t corners[4][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
    for (const auto& c : corners) {
        pose.vertices.push_back({c[0], c[1], 0, facing});
        // Texture coordinates are 0 or 1, so each corner maps to the matching corner of the
        // texture.
        pose.texCoords.push_back(c[0] != 0 ? bv::Fixed(1) : bv::Fixed(0));
        pose.texCoords.push_back(c[1] != 0 ? bv::Fixed(1) : bv::Fixed(0));
    }
    for (const auto& s : desc.sequences) {
        bvformat::MeshModelWriter::Seq seq;
        seq.name = s.first;
        // Each sequence appends its own frames to the shared list; its keys are indices into that
        // list, and each frame carries its own index.
        for (uint32_t f = 0; f < s.second; ++f) {
            seq.keys.push_back(uint32_t(w.frames.size()));
            w.frames.push_back({{pose}, uint32_t(w.frames.size())});
        }
        w.sequences.push_back(seq);
    }
    return {File{"Models/" + desc.name + ".mmd", w.Build()}};
}

bool ContentGenerator::Run(Report& report)
{
    report = Report();
    std::error_code ignored;
    const fs::path out(options_.outDir);
    // Missing or empty means fresh. Only a fresh folder, or one holding the marker, counts as
    // ours; others get no marker and no stale-file removal.
    const bool fresh = !fs::exists(out, ignored) || fs::is_empty(out, ignored);
    const bool ours = fresh || fs::exists(out / kMarker, ignored);

    // One task per asset; clips may run in parallel, since each waits on tools.
    struct Task {
        // label: shown in progress lines and errors; its "clip " prefix also marks clips for the
        // counts.
        std::string label;
        // Fills the files, may set an error, and sets cached; returns false on failure.
        std::function<bool(std::vector<File>&, std::string&, bool&)> make;
        std::vector<File> files;
        std::string error;
        bool cached = false;
        bool ok = false;
    };
    std::vector<Task> tasks;
    auto add = [&tasks](std::string label, std::function<bool(std::vector<File>&, std::string&, bool&)> make) {
        tasks.emplace_back();
        tasks.back().label = std::move(label);
        tasks.back().make = std::move(make);
    };
    for (const AnimationSpec& a : manifest_.animations)
        add("animation " + a.name, [&a](std::vector<File>& f, std::string&, bool&) {
                             f = BuildAnimation(a);
                             return true;
                         });
    for (const FontSpec& font : manifest_.fonts)
        add("font " + font.name + " " + std::to_string(font.size),
                         [&font](std::vector<File>& f, std::string&, bool&) {
                             f = BuildFont(font);
                             return true;
                         });
    for (const TextureSpec& t : manifest_.textures)
        add("texture " + t.name, [&t](std::vector<File>& f, std::string&, bool&) {
                             f = BuildTexture(t);
                             return true;
                         });
    for (const ModelSpec& m : manifest_.models)
        add("model " + m.name, [&m](std::vector<File>& f, std::string&, bool&) {
                             f = BuildModel(m);
                             return true;
                         });
    // Shared by every thread; Make is const.
    const ClipMaker clips(options_.cacheDir);
    std::map<std::string, const ClipSpec*> clipFiles;
    for (const ClipSpec& c : manifest_.clips) {
        // "X" and "X.ogg" name one file: the same clip under both is made once.
        const auto claimed = clipFiles.emplace(Manifest::ClipPath(c), &c);
        if (!claimed.second && claimed.first->second->json == c.json)
            continue;
        add("clip " + c.name, [&c, &clips](std::vector<File>& f, std::string& error, bool& cached) {
                             File file{Manifest::ClipPath(c), {}};
                             if (!clips.Make(c, file.bytes, cached, error))
                                 return false;
                             f.push_back(std::move(file));
                             return true;
                         });
    }

    std::mutex printing;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    auto worker = [&]() {
        // next++ hands each index to exactly one thread; a thread stops once the index passes the
        // last task.
        for (size_t i = next++; i < tasks.size(); i = next++) {
            Task& t = tasks[i];
            t.ok = t.make(t.files, t.error, t.cached);
            // done counts finishes, so progress numbers rise in order even though labels appear in
            // whatever order tasks finish.
            const size_t n = ++done;
            if (options_.progress != nullptr) {
                std::lock_guard<std::mutex> lock(printing);
                *options_.progress << "[" << n << "/" << tasks.size() << "] " << t.label
                                   << (t.ok ? (t.cached ? " (cached)" : "") : " FAILED: " + t.error) << "\n";
            }
        }
    };
    std::vector<std::thread> pool;
    // jobs-1 extra threads, plus the calling thread; a jobs of 0 acts as 1.
    for (unsigned j = 1; j < std::max(1u, options_.jobs); ++j)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();

    // Written in manifest order, on this thread only.
    std::set<std::string> produced = {kMarker};
    fs::create_directories(out, ignored);
    if (ours)
        WriteFileAtomic((out / kMarker).string(), {});
    for (Task& t : tasks) {
        if (!t.ok) {
            report.errors.push_back(t.label + ": " + t.error);
            continue;
        }
        if (t.label.rfind("clip ", 0) == 0)
            ++(t.cached ? report.clipsCached : report.clipsMade);
        for (const File& f : t.files) {
            // The first task in manifest order owns a path; later writers of it are reported and
            // skipped.
            if (!produced.insert(f.path).second) {
                report.errors.push_back(t.label + ": " + f.path + " is also written by another asset");
                continue;
            }
            const std::string path = (out / f.path).string();
            Bytes old;
            // Identical files are not rewritten, so their timestamps are left alone.
            if (ReadFile(path, old) && old == f.bytes) {
                ++report.unchanged;
            } else if (WriteFileAtomic(path, f.bytes)) {
                ++report.written;
            } else {
                report.errors.push_back("cannot write " + path);
            }
        }
    }

    // Files of assets the manifest no longer names.
    if (ours) {
        // Any regular file whose relative path nothing produced this run is stale, including
        // earlier output of an asset that failed now. Paths are collected first and removed after
        // the walk.
        std::vector<fs::path> stale;
        for (fs::recursive_directory_iterator it(out, ignored), end; it != end; it.increment(ignored))
            if (it->is_regular_file(ignored) &&
                produced.count(fs::relative(it->path(), out, ignored).generic_string()) == 0)
                stale.push_back(it->path());
        for (const fs::path& p : stale)
            if (fs::remove(p, ignored))
                ++report.removed;
    }
    if (options_.progress != nullptr)
        *options_.progress << report.written << " written, " << report.unchanged << " unchanged, " << report.removed
                           << " removed; clips: " << report.clipsMade << " made, " << report.clipsCached
                           << " from the cache\n";
    // Cache-write problems are not counted here, so they never fail the run.
    return report.errors.empty();
}

}  // namespace bvcontent

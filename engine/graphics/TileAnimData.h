#pragma once
// The loaded, shareable form of one tile animation: the control file
// name.anim (sequences, layers, frames, named points, rectangles and
// callbacks; see engine/graphics/AnimFile.h) and its texture file name.tex,
// both found in the path registry's animation-data folders. Created once per
// name (normally through bv::AnimDataMap), fully loaded by the constructor
// and read-only afterwards; any number of bv::TileAnimation instances read
// it, and each gets its own frame holder from GetNewFrameHolder. Instances
// and holders must be gone before the data. Game thread only.
//
// Texture file ".tex":
//   storage 2 (resident): the whole file is the image (for zlib formats one
//     zlib stream inflating to header 0x04 bytes); frame blocks (layer tables
//     only) at their offsets inside it; one texture of header width x height
//     pixels at header 0x14, uploaded at construction.
//   storage 0 (streamed): frame blocks at their offsets, each the layer
//     tables, then at the first 16-byte boundary of the block the frame's own
//     width x height pixels; stored raw, or for zlib formats as one zlib
//     stream per block. Read on demand by the frame holders.
//
// Refusals: one "ANIM: [file] reason" line naming the file at fault (its
// path as found, or name.anim / name.tex when it is nowhere), never a crash.
// A line already printed for the same file, unchanged on disk, is not printed
// again, so a scene that reloads a broken animation says so once.
//   - a missing or malformed control file (short header, a table or a
//     sequence's arrays past the end, an unknown pixel format, header bounds
//     above kMaxInflatedSize, a streamed frame stored larger than the
//     header's bounds): the data is empty, with no sequences and no layers,
//     and gives no frame holder;
//   - a missing or malformed texture file (cannot be opened or read, empty,
//     does not inflate to the stated size, pixels or a frame block past its
//     end; for streamed storage every frame block is checked against the
//     file's size when it is opened): the data is empty as above;
//   - a storage kind other than 0 and 2: the sequences stay (they can be
//     played) but no frame holder is made, so nothing is drawn or hit.
// A streamed frame block whose content is damaged (does not inflate, tables
// or pixels past its end) is found by the holder that first loads it: one
// line, and the frame entry is remembered so no holder reads it again.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/GLTexture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bv {

class TileAnimation;
class TileAnimFrame;

class TileAnimData : public NoCopy {
public:
    /// Larger inflated texture files and frame blocks are refused: nothing of
    /// that size fits the device.
    static constexpr u32 kMaxInflatedSize = 64u << 20;

    /// Loads name.anim and name.tex; uploads the resident texture unless
    /// sharedTexture. textureFileInMemory holds the whole texture file in
    /// memory for streamed storage too. Every caller passes false, false.
    TileAnimData(const char* name, bool textureFileInMemory, bool sharedTexture);
    ~TileAnimData() override;

    /// A new bv::TileAnimation of this data, owned by the caller.
    virtual TileAnimation* CreateCellAnimation();

    /// The control file, or an empty data on refusal.
    void LoadAnimFile();
    /// The texture file: opened, or read whole (resident storage, in-memory
    /// flag); an empty data on refusal.
    void LoadTexFile();
    /// Resident storage with a non-zero size: gives the texture a GL name.
    void AllocVRAM();
    /// Resident storage with a non-zero size and valid pixels: uploads them.
    void LoadVRAM();
    void FreeVRAM();
    bool IsVRAMReady() const { return true; }

    /// A new frame holder the caller owns: resident storage gives a
    /// bv::VRAMAnimFrame, streamed storage a bv::StreamedMemoryAnimFrame
    /// (texture file in memory) or a bv::CartAnimFrame. Null for any other
    /// storage kind and for a refused control file.
    TileAnimFrame* GetNewFrameHolder();

    /// Index of the first sequence with that name hash; when none has it,
    /// returns 0 and prints "Couldn't find sequence index by name: %u in
    /// [control file]", once per data and hash.
    u16 GetSequenceIndexByName(u32 hash) const;
    bool HasSequence(u32 hash) const;
    u32 GetNumSequences() const { return m_header.sequenceCount; }
    /// Null for an index past the last sequence.
    const AnimFile::SequenceEntry* GetSequenceEntry(u32 index) const;
    /// Null for an index past the last sequence.
    const AnimFile::SequenceData* GetSequenceData(u32 index) const;
    /// Low 16 bits of the frame count; 0 for an index past the last sequence.
    u16 GetSequenceFrameCount(u32 index) const;
    const AnimFile::LayerEntry* GetLayerEntry(u16 index) const;
    /// The layer with that key, or null.
    const AnimFile::LayerEntry* GetLayerEntry(u32 key) const;
    u16 GetNumLayers() const { return m_header.layerCount; }
    /// Null when the sequence or the frame does not exist.
    const AnimFile::FrameEntry* GetFrameEntry(u32 sequence, u32 frame) const;
    /// The first layer table of a frame inside the resident texture image;
    /// null when there is no image or no such frame.
    const TexFile::FrameLayer* GetFrameLayer(u32 sequence, u32 frame) const;
    /// The sequence's first series of that name, or null.
    const PointSeries* GetPointSeries(u32 sequence, u32 key) const;
    const RectSeries* GetRectSeries(u32 sequence, u32 key) const;
    /// The i-th callback series of a sequence (by position), or null.
    const CallbackSeries* GetCallbackSeries(u32 sequence, u32 i) const;
    u32 GetCallbackName(u32 sequence, u32 i) const;
    u32 GetCallbackValue(u32 sequence, u32 i, u32 frame) const;
    /// The largest callback series count of any sequence.
    u16 GetCallbackCapacity() const { return m_callbackCapacity; }

    /// Formats 20, 21, 40 and 41: pixels x 2; the bytes per pixel of the
    /// format times pixels for the others (0 for an unknown format).
    static u32 PixelsToTexSize(u32 pixels, TADTexFormat format);
    /// Bytes per stored pixel; 0 for a value that is not a pixel format.
    static u32 BytesPerPixel(u8 format);
    static bool IsZlibFormat(u8 format) { return format >= 40 && format <= 42; }
    /// The pixel format handed to bv::GLTexture uploads.
    static PixelFormat::ePixelFormat UploadPixelFormat(u8 format);

    const std::string& GetName() const { return m_name; }
    const AnimFile::Header& GetHeader() const { return m_header; }
    bool IsSharedTexture() const { return m_bSharedTexture; }
    bool IsTextureFileInMemory() const { return m_bTextureFileInMemory; }
    /// The open texture file (streamed storage), or null.
    FILE* GetTexFile() const { return m_pTexFile; }
    /// Its size in bytes when open.
    u32 GetTexFileSize() const { return m_texFileSize; }
    /// The whole texture file in memory (resident storage or in-memory flag), or null.
    const u8* GetTextureImage() const { return m_pTextureImage; }
    u32 GetTextureImageSize() const { return m_textureImageSize; }
    const u8* GetResidentPixels() const { return m_pResidentPixels; }
    GLTexture& GetTexture() { return m_texture; }
    Fixed GetUVInsetU() const { return m_uvInsetU; }
    Fixed GetUVInsetV() const { return m_uvInsetV; }
    /// Whether a control image was accepted.
    bool IsLoaded() const { return m_pControlImage != nullptr; }
    /// Whether a control pointer lies inside the control image with size bytes after it.
    bool InControlImage(const void* p, u64 size) const;

    /// The files as the diagnostic lines name them: the path found, or
    /// name.anim / name.tex when the file is nowhere (or not looked for).
    const std::string& GetControlFileName() const { return m_controlFile; }
    const std::string& GetTexFileName() const { return m_texFile; }

    /// Frame holders: a frame whose block turned out damaged. Prints one line
    /// naming the texture file and remembers the entry; later loads of it, by
    /// any holder of this data, fail without reading.
    void RefuseFrame(const AnimFile::FrameEntry* entry, u32 sequence, u32 frame, const char* why);
    bool IsFrameRefused(const AnimFile::FrameEntry* entry) const;

    /// Forgets which refusal lines were printed, so the next refusal of any
    /// file prints again.
    static void ForgetReportedFaults();

private:
    /// Drops everything loaded: no sequences, no layers, no texture file.
    void Refuse();
    void FreeTextureImage();
    bool InflateResidentImage(const u8* file, u32 size);
    bool CheckResidentImage(bool inflated);
    bool CheckStreamedBlocks(u64 size);
    bool CheckHeaderBounds();

    std::string m_controlFile;
    std::string m_texFile;
    /// Frame entries whose blocks were refused.
    std::vector<const AnimFile::FrameEntry*> m_refusedFrames;
    /// Sequence name hashes already reported missing.
    mutable std::vector<u32> m_reportedMissing;

    std::string m_name;
    bool m_bSharedTexture;
    bool m_bTextureFileInMemory;
    FILE* m_pTexFile;
    u32 m_texFileSize;
    u8* m_pControlImage;
    u32 m_controlSize;
    /// A copy of the first 36 bytes; all zero when the control file was refused.
    AnimFile::Header m_header;
    const AnimFile::LayerEntry* m_pLayerTable;
    const AnimFile::SequenceEntry* m_pSequenceTable;
    std::unique_ptr<AnimFile::SequenceData[]> m_sequenceData;
    u8* m_pTextureImage;
    u32 m_textureImageSize;
    /// The image was inflated into a buffer of ours (delete[]) rather than
    /// loaded by bv::Loader.
    bool m_bTextureImageInflated;
    const u8* m_pResidentPixels;
    GLTexture m_texture;
    Fixed m_uvInsetU;
    Fixed m_uvInsetV;
    u16 m_callbackCapacity;
};

/// Debug walks over a data's control file (every layer entry, every frame of
/// every sequence with its point, rectangle and callback series) and, for
/// resident storage, its texture file (every frame's layer tables). Nothing
/// calls them, and the element printers print nothing.
void DebugPrintControlFile(const TileAnimData* data);
void DebugPrintTexFile(const TileAnimData* data);
void DebugPrintPointSeries(const PointSeries* series, u32 frames);
void DebugPrintRectSeries(const RectSeries* series, u32 frames);
void DebugPrintCallbackSeries(const CallbackSeries* series, u32 frames);
void DebugPrintFrame(const AnimFile::FrameEntry* frame);
void DebugPrintTexFileFrame(const TexFile::FrameLayer* layer);

}  // namespace bv

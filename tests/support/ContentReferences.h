#pragma once
// The asset names the code's tables use, checked against the placeholder
// manifest (content/manifest.json), so a name the code loads but the
// manifest lacks, or a typo on either side, fails a test that names it.
//
// A scene or service registers what its tables reference once, in a file of
// tests/content, walking the real tables rather than copying them:
//
//   BV_CONTENT_NAMES(DebugOverlay)
//   {
//       refs.Font("Debug", bv::DebugOverlay::kFontSize);
//   }
//   BV_CONTENT_NAMES(A3Scene)
//   {
//       for (const auto& row : game::A3Scene::s_VoTable)
//           refs.Clip(row.clip);
//       refs.Sequence("A3_Bubble", "Pop").Point("A3_Bubble", "Pop", "Mouth");
//   }
//
// Names may also be given as hashes (the code often keeps only
// bv::HashString of a sequence or point name); they are then matched against
// the hashes of the manifest's names.

#include "tools/content/Manifest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bvtest {

class ContentReferences {
public:
    ContentReferences& Animation(const std::string& name);
    ContentReferences& Sequence(const std::string& animation, const std::string& sequence);
    ContentReferences& SequenceHash(const std::string& animation, uint32_t sequenceHash);
    /// A point of one sequence of the animation.
    ContentReferences& Point(const std::string& animation, const std::string& sequence, const std::string& point);
    ContentReferences& Rect(const std::string& animation, const std::string& sequence, const std::string& rect);
    ContentReferences& Clip(const std::string& name);
    ContentReferences& Font(const std::string& name, uint32_t size);
    ContentReferences& Texture(const std::string& name);
    ContentReferences& Model(const std::string& name);
    /// A material of the model, by name.
    ContentReferences& ModelMaterial(const std::string& model, const std::string& material);

    /// One line per reference the manifest does not cover, naming it and the
    /// table that made it ("A3Scene: clip QTNA0299 is not in the manifest").
    std::vector<std::string> MissingFrom(const bvcontent::Manifest& manifest) const;

    /// Every registered table's references, each tagged with its table name.
    static ContentReferences Registered();

    typedef void (*Filler)(ContentReferences& refs);
    struct Registrar {
        Registrar(const char* table, Filler fill);
    };

    /// The table the next references belong to.
    void SetTable(const std::string& table) { table_ = table; }
    size_t Size() const { return refs_.size(); }

private:
    struct Ref {
        enum Kind { kAnimation, kSequence, kPoint, kRect, kClip, kFont, kTexture, kModel, kMaterial } kind;
        std::string table;
        std::string asset;
        std::string member;  ///< sequence / material
        uint32_t memberHash = 0;
        std::string item;  ///< point / rectangle
        uint32_t size = 0;
    };
    ContentReferences& Add(Ref r);

    std::string table_;
    std::vector<Ref> refs_;
};

}  // namespace bvtest

/// Registers a table's references; the block that follows fills `refs`.
#define BV_CONTENT_NAMES(table)                                                                   \
    static void BvContentNames_##table(::bvtest::ContentReferences& refs);                      \
    static const ::bvtest::ContentReferences::Registrar s_bvContentNames_##table(#table,          \
                                                                                BvContentNames_##table); \
    static void BvContentNames_##table(::bvtest::ContentReferences& refs)

/*
 * Collects named asset references and checks them against a content manifest. Each
 * BV_CONTENT_NAMES block registers its filler in a shared list during static initialisation.
 * Registered replays every filler into one object, setting the table name first so that Add stamps
 * each reference with it. Each builder call appends one Ref of a given kind. MissingFrom walks the
 * Refs in order and reports one line per gap. Animations are looked up by name, and their
 * sequences by hash.
 */
#include "tests/support/ContentReferences.h"

#include "engine/foundation/HashString.h"

#include <algorithm>
#include <cstdio>

namespace bvtest {

namespace {

struct Entry {
    const char* table;
    ContentReferences::Filler fill;
};

std::vector<Entry>& Tables()
{
    // A function-local static, so registrars running during static initialisation in any file find
    // the list already constructed, whatever their order.
    static std::vector<Entry> tables;
    return tables;
}

std::string Hex(uint32_t v)
{
    char buffer[16];
    // Eight upper-case hex digits with a 0x prefix, for example 0x0000002A for 42; this becomes
    // the printed sequence name when only a hash is known.
    std::snprintf(buffer, sizeof buffer, "0x%08X", v);
    return buffer;
}

const bvcontent::SequenceSpec* FindSequence(const bvcontent::AnimationSpec& a, uint32_t hash)
{
    // Compares hashes, so references given by name and by bare hash both match; the first sequence
    // whose name hashes to hash is returned.
    for (const bvcontent::SequenceSpec& s : a.sequences)
        if (bv::HashString(s.name.c_str()) == hash)
            return &s;
    return nullptr;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ContentReferences::Registrar::Registrar(const char* table, Filler fill) { Tables().push_back({table, fill}); }

ContentReferences ContentReferences::Registered()
{
    ContentReferences refs;
    for (const Entry& e : Tables()) {
        refs.SetTable(e.table);
        // SetTable comes first so every Ref the filler adds carries this table's name.
        e.fill(refs);
    }
    return refs;
}

ContentReferences& ContentReferences::Add(Ref r)
{
    // Replaces whatever table r held with the current one, which is empty until SetTable is
    // called.
    r.table = table_;
    refs_.push_back(std::move(r));
    return *this;
}

ContentReferences& ContentReferences::Animation(const std::string& name)
{
    return Add({Ref::kAnimation, "", name, "", 0, "", 0});
}

ContentReferences& ContentReferences::Sequence(const std::string& animation, const std::string& sequence)
{
    return Add({Ref::kSequence, "", animation, sequence, bv::HashString(sequence.c_str()), "", 0});
}

ContentReferences& ContentReferences::SequenceHash(const std::string& animation, uint32_t sequenceHash)
{
    // The hex text stands in for the name in messages; matching uses sequenceHash only.
    return Add({Ref::kSequence, "", animation, Hex(sequenceHash), sequenceHash, "", 0});
}

ContentReferences& ContentReferences::Point(const std::string& animation, const std::string& sequence,
                                            const std::string& point)
{
    return Add({Ref::kPoint, "", animation, sequence, bv::HashString(sequence.c_str()), point, 0});
}

ContentReferences& ContentReferences::Rect(const std::string& animation, const std::string& sequence,
                                           const std::string& rect)
{
    return Add({Ref::kRect, "", animation, sequence, bv::HashString(sequence.c_str()), rect, 0});
}

ContentReferences& ContentReferences::Clip(const std::string& name) { return Add({Ref::kClip, "", name, "", 0, "", 0}); }

ContentReferences& ContentReferences::Font(const std::string& name, uint32_t size)
{
    return Add({Ref::kFont, "", name, "", 0, "", size});
}

ContentReferences& ContentReferences::Texture(const std::string& name)
{
    return Add({Ref::kTexture, "", name, "", 0, "", 0});
}

ContentReferences& ContentReferences::Model(const std::string& name) { return Add({Ref::kModel, "", name, "", 0, "", 0}); }

ContentReferences& ContentReferences::ModelMaterial(const std::string& model, const std::string& material)
{
    // memberHash stays 0 because materials are compared by name.
    return Add({Ref::kMaterial, "", model, material, 0, "", 0});
}

std::vector<std::string> ContentReferences::MissingFrom(const bvcontent::Manifest& manifest) const
{
    std::vector<std::string> missing;
    for (const Ref& r : refs_) {
        // Every message starts with the table name, as in "A3Scene: clip ... is not in the
        // manifest".
        const std::string where = r.table + ": ";
        switch (r.kind) {
        case Ref::kClip:
            if (manifest.FindClip(r.asset) == nullptr)
                missing.push_back(where + "clip " + r.asset + " is not in the manifest");
            break;
        case Ref::kFont:
            if (!manifest.HasFont(r.asset, r.size))
                missing.push_back(where + "font " + r.asset + " size " + std::to_string(r.size) +
                                  " is not in the manifest");
            break;
        case Ref::kTexture:
            if (!manifest.HasTexture(r.asset))
                missing.push_back(where + "texture " + r.asset + " is not in the manifest");
            break;
        case Ref::kModel:
        // A model carries a single material name, so a material reference matches only when it
        // equals that name exactly.
        case Ref::kMaterial: {
            const bvcontent::ModelSpec* m = manifest.FindModel(r.asset);
            if (m == nullptr)
                missing.push_back(where + "model " + r.asset + " is not in the manifest");
            else if (r.kind == Ref::kMaterial && m->material != r.member)
                missing.push_back(where + "model " + r.asset + " has no material " + r.member);
            break;
        }
        // Reached by the animation, sequence, point and rectangle kinds, all of which need the
        // animation to be found first.
        default: {
            const bvcontent::AnimationSpec* a = manifest.FindAnimation(r.asset);
            if (a == nullptr) {
                missing.push_back(where + "animation " + r.asset + " is not in the manifest");
                break;
            }
            // A bare animation reference needs nothing further.
            if (r.kind == Ref::kAnimation)
                break;
            // Point and rectangle references also pass through here, so a missing sequence reports
            // that and skips the item check.
            const bvcontent::SequenceSpec* s = FindSequence(*a, r.memberHash);
            if (s == nullptr) {
                missing.push_back(where + "animation " + r.asset + " has no sequence " + r.member);
                break;
            }
            // Points and rectangles are matched by exact string against the names the manifest
            // lists for that sequence.
            if (r.kind == Ref::kPoint && !Contains(bvcontent::Manifest::PointNames(*s), r.item))
                missing.push_back(where + "sequence " + r.asset + "/" + r.member + " has no point " + r.item);
            if (r.kind == Ref::kRect && !Contains(bvcontent::Manifest::RectNames(*s), r.item))
                missing.push_back(where + "sequence " + r.asset + "/" + r.member + " has no rectangle " + r.item);
            break;
        }
        }
    }
    return missing;
}

}  // namespace bvtest

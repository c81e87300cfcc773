#pragma once
// Damaged copies of a title folder, for runs of the title on content that a
// broken card or an interrupted download could leave: a share of the files
// deleted, cut short, bit-flipped or emptied; or every file of one kind
// removed; or the player's save records damaged in a device folder tree.
// Everything follows from the seed through the class's own generator, so a
// copy is made again byte for byte.

#include <cstdint>
#include <string>
#include <vector>

namespace bvdamage {

class ContentDamager {
public:
    enum Kind { kDelete, kTruncate, kBitFlip, kEmpty };

    /// One damaged file: its path relative to the folder damaged, and how.
    struct Damaged {
        std::string path;
        Kind kind;
    };

    explicit ContentDamager(uint64_t seed) : m_state(seed) {}

    /// Copies the folder from into to (made anew); false with a message in
    /// error when it cannot.
    static bool Copy(const std::string& from, const std::string& to, std::string& error);

    /// Damages share (0 to 1) of the files under folder, at least one when
    /// there are any; dot files are left alone. The chosen files in path order.
    std::vector<Damaged> DamageShare(const std::string& folder, double share);
    /// Deletes every file under folder ending in extension (".anim"); empty
    /// extension: one drawn from those present. The extension used goes to
    /// chosen.
    std::vector<Damaged> RemoveKind(const std::string& folder, const std::string& extension, std::string& chosen);
    /// Damages the save records under root (files whose name starts with
    /// "SaveGame"): the record, its backup or both, each in its own way.
    std::vector<Damaged> DamageSaves(const std::string& root);

    /// Applies one damage to a file; a truncation keeps 1 to size - 1 bytes,
    /// a bit flip turns one bit of the first 64 bytes and up to three others.
    void Apply(const std::string& file, Kind kind);

    static const char* KindName(Kind kind);
    /// Files under folder, relative, sorted; dot files left out.
    static std::vector<std::string> Files(const std::string& folder);

private:
    /// 0 to n - 1 (0 when n is 0).
    uint64_t Below(uint64_t n);
    uint64_t Next();

    uint64_t m_state;
};

}  // namespace bvdamage

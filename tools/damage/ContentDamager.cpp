/*
 * Makes reproducible damaged copies of content. Files lists a folder's regular files as sorted
 * relative paths, and DamageShare, RemoveKind and DamageSaves choose from that list. Each choice
 * goes to Apply, which deletes, truncates, bit-flips or empties the file in place. Every choice is
 * drawn through Below from the one splitmix64 state seeded in the constructor, so the same seed,
 * files and call order give the same damage, and any added or reordered draw shifts every later
 * result.
 */
#include "tools/damage/ContentDamager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace bvdamage {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

// splitmix64: fixed by its constants, the same on every machine and library.
uint64_t ContentDamager::Next()
{
    // Each call advances the state by a fixed odd step and then mixes it, so draws are consumed
    // strictly in call order.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t ContentDamager::Below(uint64_t n)
{
    // Plain modulo of the 64-bit draw; an n of 0 returns 0 without drawing, so it consumes no
    // state.
    return n == 0 ? 0 : Next() % n;
}

const char* ContentDamager::KindName(Kind kind)
{
    switch (kind) {
    case kDelete: return "deleted";
    case kTruncate: return "truncated";
    case kBitFlip: return "bit-flipped";
    case kEmpty: return "emptied";
    }
    return "?";
}

bool ContentDamager::Copy(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code ec;
    // Clearing the destination first keeps files from an earlier copy out of the new one.
    fs::remove_all(to, ec);
    fs::create_directories(fs::path(to).parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec)
        error = "copying " + from + " to " + to + ": " + ec.message();
    return !ec;
}

std::vector<std::string> ContentDamager::Files(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Directories, other non-regular entries and names starting with a dot are skipped;
        // generic_string gives '/' separators, which the callers join with folder + "/".
        if (!it->is_regular_file() || it->path().filename().string()[0] == '.')
            continue;
        out.push_back(fs::relative(it->path(), folder).generic_string());
    }
    // Sorting makes the list, and so every draw made over it, independent of directory iteration
    // order.
    std::sort(out.begin(), out.end());
    return out;
}

void ContentDamager::Apply(const std::string& file, Kind kind)
{
    std::error_code ec;
    if (kind == kDelete) {
        fs::remove(file, ec);
        return;
    }
    std::string bytes = ReadAll(file);
    // Files under 2 bytes are emptied for a truncation or bit flip too.
    if (kind == kEmpty || bytes.size() < 2) {
        bytes.clear();
    } else if (kind == kTruncate) {
        // Keeps 1 to size - 1 bytes: for 100 bytes, Below(99) gives 0 to 98, so 1 to 99 remain.
        bytes.resize(size_t(1 + Below(bytes.size() - 1)));
    } else {
        // The first flip lands where the header and tables are, which the
        // loaders must check; the others anywhere.
        const uint64_t head = std::min<uint64_t>(bytes.size(), 64);
        bytes[size_t(Below(head))] ^= char(1u << Below(8));
        // Zero to three more single-bit flips at any byte; two may hit the same bit and undo each
        // other.
        for (uint64_t n = Below(4); n > 0; --n)
            bytes[size_t(Below(bytes.size()))] ^= char(1u << Below(8));
    }
    WriteAll(file, bytes);
}

std::vector<ContentDamager::Damaged> ContentDamager::DamageShare(const std::string& folder, double share)
{
    std::vector<std::string> files = Files(folder);
    // Rounds to nearest with halves away from zero: a share of 0.25 of 10 files gives lround(2.5)
    // = 3.
    size_t count = size_t(std::lround(std::clamp(share, 0.0, 1.0) * double(files.size())));
    if (count == 0 && !files.empty())
        count = 1;
    // The first count places of a seeded shuffle.
    for (size_t i = 0; i < count; ++i)
        std::swap(files[i], files[i + size_t(Below(files.size() - i))]);
    files.resize(count);
    // Re-sorting makes the kind draws and the returned list follow path order, not shuffle order.
    std::sort(files.begin(), files.end());
    std::vector<Damaged> out;
    for (const std::string& f : files) {
        const Kind kind = Kind(Below(4));
        Apply(folder + "/" + f, kind);
        out.push_back({f, kind});
    }
    return out;
}

std::vector<ContentDamager::Damaged> ContentDamager::RemoveKind(const std::string& folder, const std::string& extension,
                                                                std::string& chosen)
{
    const std::vector<std::string> files = Files(folder);
    chosen = extension;
    if (chosen.empty()) {
        // The set is sorted, so indexing it by a draw is reproducible; a file without an extension
        // contributes "", which then selects every such file.
        std::set<std::string> kinds;
        for (const std::string& f : files)
            kinds.insert(fs::path(f).extension().string());
        // With no files, nothing is removed and chosen stays the empty extension passed in.
        if (kinds.empty())
            return {};
        auto it = kinds.begin();
        std::advance(it, std::ptrdiff_t(Below(kinds.size())));
        chosen = *it;
    }
    std::vector<Damaged> out;
    for (const std::string& f : files) {
        if (fs::path(f).extension().string() != chosen)
            continue;
        Apply(folder + "/" + f, kDelete);
        out.push_back({f, kDelete});
    }
    return out;
}

std::vector<ContentDamager::Damaged> ContentDamager::DamageSaves(const std::string& root)
{
    std::vector<std::string> saves;
    // Every file whose name starts with SaveGame qualifies, at any depth below root.
    for (const std::string& f : Files(root))
        if (fs::path(f).filename().string().rfind("SaveGame", 0) == 0)
            saves.push_back(f);
    std::vector<Damaged> out;
    if (saves.empty())
        return out;
    // One of them, or all of them.
    const uint64_t pick = Below(saves.size() + 1);
    for (size_t i = 0; i < saves.size(); ++i) {
        if (pick < saves.size() && i != pick)
            continue;
        const Kind kind = Kind(Below(4));
        Apply(root + "/" + saves[i], kind);
        out.push_back({saves[i], kind});
    }
    return out;
}

}  // namespace bvdamage

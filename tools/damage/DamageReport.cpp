/*
 * Collects, for each damaged file, the distinct run lines that name it and whose form is absent
 * from the intact run. AddDamaged registers files and their names, AddBaseline records forms, and
 * AddRun matches each line against every file. Write then classifies each file by what it
 * gathered. Form uses the name set as it stands when called, so baseline forms are fixed when
 * AddBaseline runs.
 */
#include "tools/damage/DamageReport.h"

#include <cctype>

namespace bvdamage {

namespace {

bool WordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string DamageReport::NameOf(const std::string& path)
{
    // Strips folders and the last extension: "anims/Hero.anim" gives "Hero" and "a.b.c" gives
    // "a.b"; a leading dot, as in ".cfg", stays.
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

bool DamageReport::Names(const std::string& line, const std::string& name)
{
    if (name.empty())
        return false;
    // Every occurrence is tried, so "Hero" in "Heroes [Hero]" fails at the first and matches the
    // bracketed one.
    for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !WordChar(line[at - 1])) && (end == line.size() || !WordChar(line[end])))
            return true;
    }
    return false;
}

std::string DamageReport::Form(const std::string& line) const
{
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        // Non-word characters are copied one at a time, and each maximal run of word characters is
        // one word, replaced whole when it is a known name: "ANIM: [Hero] 3" becomes "ANIM:
        // [<name>] 3".
        if (!WordChar(line[i])) {
            out += line[i++];
            continue;
        }
        size_t end = i;
        while (end < line.size() && WordChar(line[end]))
            ++end;
        const std::string word = line.substr(i, end - i);
        out += m_names.count(word) != 0 ? "<name>" : word;
        i = end;
    }
    return out;
}

void DamageReport::AddBaseline(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines)
        m_ordinary.insert(Form(l));
}

void DamageReport::AddDamaged(const std::string& path, const std::string& damage, const std::string& alias)
{
    m_names.insert(NameOf(path));
    FileLines f;
    f.path = path;
    f.damage = damage;
    f.alias = alias;
    // Both the earlier and the new file are flagged, because a line naming one cannot be told from
    // a line naming the other.
    for (FileLines& other : m_files) {
        if (NameOf(other.path) == NameOf(path)) {
            other.sharesName = true;
            f.sharesName = true;
        }
    }
    m_files.push_back(f);
}

void DamageReport::AddRun(const std::vector<std::string>& lines)
{
    for (const std::string& l : lines) {
        bool ordinaryKnown = false, ordinary = false;
        for (FileLines& f : m_files) {
            if (!Names(l, NameOf(f.path)) && !Names(l, f.alias))
                continue;
            f.reached = true;
            // The form is computed once per line, and only when some file is named.
            if (!ordinaryKnown) {
                ordinary = m_ordinary.count(Form(l)) != 0;
                ordinaryKnown = true;
            }
            // Counted by the raw line, so messages that differ only in a number count as different
            // lines.
            if (!ordinary)
                ++f.lines[l];
        }
    }
}

std::string DamageReport::Write() const
{
    std::string out;
    size_t one = 0, silent = 0, many = 0, unreached = 0;
    for (const FileLines& f : m_files) {
        std::string flag;
        // With no damage lines, a file is SILENT if some line named it and not reached otherwise;
        // two or more distinct lines make it MANY.
        if (f.lines.empty() && f.reached) {
            flag = "  SILENT";
            ++silent;
        } else if (f.lines.empty()) {
            flag = "  (not reached)";
            ++unreached;
        } else if (f.lines.size() > 1) {
            flag = "  MANY";
            ++many;
        } else {
            ++one;
        }
        if (f.sharesName)
            flag += "  (another damaged file has its name)";
        out += f.path + " (" + f.damage + "): " + std::to_string(f.lines.size()) + " line(s)" + flag + "\n";
        for (const auto& l : f.lines) {
            std::string text = l.first;
            // Trailing line ends are trimmed for display only; the map keeps the raw text.
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            out += "    " + std::to_string(l.second) + "x " + text + "\n";
        }
    }
    out += "damaged files: " + std::to_string(m_files.size()) + "; one line: " + std::to_string(one) +
           "; silent though used: " + std::to_string(silent) + "; several different lines: " + std::to_string(many) +
           "; not reached: " + std::to_string(unreached) + "\n";
    return out;
}

}  // namespace bvdamage

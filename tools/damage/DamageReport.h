#pragma once
// What the title said about each damaged file: the debug lines of a run that
// name the file (its name without extension, as a whole word) and that an
// intact run does not print in the same form. The form of a line is the line
// with every content name in it replaced by one placeholder, so "Load
// animation: X" seen for any file in the intact run is ordinary for all;
// whatever only damage brings out ("ANIM: [X] control file not found") is
// counted. A file the run named only in ordinary lines was used and said
// nothing; one it never named was not reached.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bvdamage {

class DamageReport {
public:
    struct FileLines {
        std::string path;
        std::string damage;
        /// A word that also names the file in lines ("SAVE" for a save record).
        std::string alias;
        /// Another damaged file has the same name (X.anim and X.tex): lines
        /// naming it count for both.
        bool sharesName = false;
        /// The damage lines, each with the times it was printed.
        std::map<std::string, size_t> lines;
        /// Named by any line of the run.
        bool reached = false;
    };

    /// names: the content's file names without extension (those of the
    /// damaged files are added).
    explicit DamageReport(std::set<std::string> names) : m_names(std::move(names)) {}

    /// Lines of an intact run: their forms become ordinary.
    void AddBaseline(const std::vector<std::string>& lines);
    /// A damaged file (path relative to its folder), how it was damaged, and
    /// a word that also names it (none when empty).
    void AddDamaged(const std::string& path, const std::string& damage, const std::string& alias = std::string());
    /// Lines of the damaged run.
    void AddRun(const std::vector<std::string>& lines);

    const std::vector<FileLines>& Files() const { return m_files; }
    /// The line with each content name replaced by "<name>".
    std::string Form(const std::string& line) const;
    /// The file's name without folders and extension.
    static std::string NameOf(const std::string& path);
    /// Whether name occurs in line as a whole word (letters, digits, '_').
    static bool Names(const std::string& line, const std::string& name);

    /// Per file: its damage lines, flagged when there are none though it was
    /// used ("SILENT") or more than one different line ("MANY"); then the
    /// totals. Returns the text.
    std::string Write() const;

private:
    std::set<std::string> m_names;
    std::set<std::string> m_ordinary;
    std::vector<FileLines> m_files;
};

}  // namespace bvdamage

// make_damaged_content: a damaged copy of a title folder from a seed, and the
// report of what a run of the title said about each damaged file.
//
//   make_damaged_content --seed N --title DIR --out DIR --list FILE
//       [--mode share|kind|save] [--share F] [--kind .EXT] [--root DIR]
//   make_damaged_content --report --title DIR --list FILE
//       --baseline DEBUG.txt ... --run DEBUG.txt ...
//
// share (the default): the copy with F (0.1) of its files deleted, cut
// short, bit-flipped or emptied. kind: every file ending in .EXT removed
// (drawn from those present when not given). save: the copy intact, the save
// records under the device folder tree --root damaged. The list names each
// damaged file and its damage, one "damage<TAB>path" a line (then "<TAB>SAVE"
// for a save record, whose lines say SAVE rather than its name). The report
// counts, per listed file, the lines of the runs' debug output that name it
// and that the intact baseline runs do not print in that form.

#include "tools/damage/ContentDamager.h"
#include "tools/damage/DamageReport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using bvdamage::ContentDamager;
using bvdamage::DamageReport;

int Usage()
{
    std::fprintf(stderr,
                 "usage: make_damaged_content --seed N --title DIR --out DIR --list FILE\n"
                 "           [--mode share|kind|save] [--share F] [--kind .EXT] [--root DIR]\n"
                 "       make_damaged_content --report --title DIR --list FILE --baseline FILE... --run FILE...\n");
    return 2;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

int Report(const std::string& title, const std::string& list, const std::vector<std::string>& baselines,
           const std::vector<std::string>& runs)
{
    std::set<std::string> names;
    for (const std::string& f : ContentDamager::Files(title))
        names.insert(DamageReport::NameOf(f));
    DamageReport report(names);
    for (const std::string& l : ReadLines(list)) {
        const size_t tab = l.find('\t');
        if (l.empty() || l[0] == '#' || tab == std::string::npos)
            continue;
        // damage, path and, after a second tab, a word that also names it.
        const size_t tab2 = l.find('\t', tab + 1);
        report.AddDamaged(l.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1),
                          l.substr(0, tab), tab2 == std::string::npos ? std::string() : l.substr(tab2 + 1));
    }
    for (const std::string& b : baselines)
        report.AddBaseline(ReadLines(b));
    for (const std::string& r : runs)
        report.AddRun(ReadLines(r));
    std::fputs(report.Write().c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string title, out, list, mode = "share", kind, root;
    std::vector<std::string> baselines, runs;
    double share = 0.1;
    uint64_t seed = 0;
    bool haveSeed = false, report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--report") {
            report = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const std::string v = argv[++i];
        if (a == "--seed") {
            errno = 0;
            char* end = nullptr;
            seed = std::strtoull(v.c_str(), &end, 0);
            haveSeed = !v.empty() && v[0] != '-' && errno == 0 && *end == '\0';
            if (!haveSeed)
                return Usage();
        } else if (a == "--title") {
            title = v;
        } else if (a == "--out") {
            out = v;
        } else if (a == "--list") {
            list = v;
        } else if (a == "--mode") {
            mode = v;
        } else if (a == "--share") {
            share = std::atof(v.c_str());
        } else if (a == "--kind") {
            kind = v;
        } else if (a == "--root") {
            root = v;
        } else if (a == "--baseline") {
            baselines.push_back(v);
        } else if (a == "--run") {
            runs.push_back(v);
        } else {
            return Usage();
        }
    }
    if (report)
        return title.empty() || list.empty() ? Usage() : Report(title, list, baselines, runs);
    if (!haveSeed || title.empty() || out.empty() || list.empty() || (mode == "save" && root.empty()) ||
        (mode != "share" && mode != "kind" && mode != "save"))
        return Usage();

    std::string error;
    if (!ContentDamager::Copy(title, out, error)) {
        std::fprintf(stderr, "make_damaged_content: %s\n", error.c_str());
        return 1;
    }
    ContentDamager damager(seed);
    std::vector<ContentDamager::Damaged> damaged;
    std::string what = mode;
    if (mode == "share") {
        damaged = damager.DamageShare(out, share);
        char text[32];
        std::snprintf(text, sizeof text, " %g", share);
        what += text;
    } else if (mode == "kind") {
        std::string chosen;
        damaged = damager.RemoveKind(out, kind, chosen);
        what += " " + chosen;
    } else {
        damaged = damager.DamageSaves(root);
    }
    std::ofstream file(list);
    file << "# seed " << seed << ", " << what << "\n";
    // The save records speak of themselves as "SAVE".
    for (const ContentDamager::Damaged& d : damaged)
        file << ContentDamager::KindName(d.kind) << "\t" << d.path << (mode == "save" ? "\tSAVE" : "") << "\n";
    if (!file) {
        std::fprintf(stderr, "make_damaged_content: cannot write %s\n", list.c_str());
        return 1;
    }
    std::printf("make_damaged_content: seed %llu, %s: %zu file(s) damaged\n", static_cast<unsigned long long>(seed),
                what.c_str(), damaged.size());
    return 0;
}

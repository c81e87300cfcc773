// make_content: writes the placeholder title folder from the manifest.
//
//   make_content --manifest content/manifest.json --out build/content/Title
//                [--cache build/content/cache] [--jobs N]

#include "tools/content/ContentGenerator.h"
#include "tools/content/Manifest.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

// hardware_concurrency may report 0, so the default worker count is raised to at least 1.
int main(int argc, char** argv)
{
    std::string manifestPath, outDir, cacheDir;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, and that is checked before the option's name, so a lone
        // trailing argument, even an unknown one, is reported as needing a value and exits with 2.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr) {
            std::cerr << "make_content: " << a << " needs a value\n";
            return 2;
        }
        // --jobs goes through atoi, so a non-number or a negative count becomes 0 and then 1; for
        // example --jobs abc runs one worker.
        if (a == "--manifest")
            manifestPath = value;
        else if (a == "--out")
            outDir = value;
        else if (a == "--cache")
            cacheDir = value;
        else if (a == "--jobs")
            jobs = unsigned(std::max(1, std::atoi(value)));
        else {
            std::cerr << "make_content: unknown option " << a << "\n";
            return 2;
        }
        // Skips the value just consumed.
        ++i;
    }
    if (manifestPath.empty() || outDir.empty()) {
        std::cerr << "usage: make_content --manifest <manifest.json> --out <title folder> [--cache <folder>] "
                     "[--jobs N]\n";
        return 2;
    }
    // Exit codes: 2 for bad arguments, 1 when the manifest fails to load or any asset fails, 0
    // otherwise.
    bvcontent::Manifest manifest;
    if (!manifest.Load(manifestPath)) {
        for (const std::string& e : manifest.Errors())
            std::cerr << manifestPath << ": " << e << "\n";
        return 1;
    }
    bvcontent::ContentGenerator::Options options;
    options.outDir = outDir;
    options.cacheDir = cacheDir;
    options.jobs = jobs;
    options.progress = &std::cout;
    bvcontent::ContentGenerator generator(manifest, options);
    bvcontent::ContentGenerator::Report report;
    const bool ok = generator.Run(report);
    for (const std::string& e : report.errors)
        std::cerr << "make_content: " << e << "\n";
    return ok ? 0 : 1;
}

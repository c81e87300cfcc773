#include "tests/support/GeneratedContent.h"

#include "tools/content/ContentGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace bvtest {

bvcontent::Manifest WriteGeneratedContent(const std::string& manifestPath, const std::string& titleFolder)
{
    bvcontent::Manifest manifest;
    if (!manifest.Load(manifestPath)) {
        for (const std::string& e : manifest.Errors())
            ADD_FAILURE() << manifestPath << ": " << e;
        return manifest;
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    bvcontent::ContentGenerator::Options options;
    options.outDir = titleFolder;
    options.cacheDir = error ? std::string() : (exe.parent_path() / "content-cache").string();
    options.jobs = 2;
    bvcontent::ContentGenerator::Report report;
    if (!bvcontent::ContentGenerator(manifest, options).Run(report))
        for (const std::string& e : report.errors)
            ADD_FAILURE() << e;
    return manifest;
}

}  // namespace bvtest

/*
 * Fills a test's title folder with generated content, either by running the content generator on a
 * manifest or by copying the folder the build already wrote. Failures go through ADD_FAILURE,
 * which records a nonfatal failure, so the caller carries on with the manifest returned.
 */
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
    // The clip cache sits in content-cache beside the executable, found through /proc/self/exe;
    // when that link cannot be read, the cache folder is left empty.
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

const std::string& GeneratedTitle()
{
    // Both statics are set on the first call only, so the stamp is looked for once per process,
    // while a missing folder adds a failure on every call.
    static const std::string folder = BV_GENERATED_TITLE;
    static const bool written = std::filesystem::exists(folder + ".stamp");
    if (!written)
        ADD_FAILURE() << folder << " was not written: build the target test_generated_title";
    return folder;
}

bvcontent::Manifest CopyGeneratedTitle(const std::string& titleFolder)
{
    bvcontent::Manifest manifest;
    const std::string manifestPath = std::string(BV_SOURCE_DIR) + "/content/manifest.json";
    if (!manifest.Load(manifestPath))
        for (const std::string& e : manifest.Errors())
            ADD_FAILURE() << manifestPath << ": " << e;
    std::error_code error;
    // overwrite_existing lets the copy land in a title folder that already holds files.
    std::filesystem::copy(GeneratedTitle(), titleFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error)
        ADD_FAILURE() << "copying " << GeneratedTitle() << " to " << titleFolder << ": " << error.message();
    // The activity driver's package information is its own.
    std::filesystem::remove(titleFolder + "/meta.inf", error);
    return manifest;
}

}  // namespace bvtest

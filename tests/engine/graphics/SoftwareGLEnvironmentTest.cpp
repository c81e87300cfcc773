// The GL fixture sets Mesa's software settings itself, so a test run that
// lost them would still pass; this one reads them as the process started,
// before any fixture, and so fails when ctest does not hand them over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string AtStart(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

const std::string g_driver = AtStart("GALLIUM_DRIVER");
const std::string g_threads = AtStart("LP_NUM_THREADS");
const std::string g_shaderCache = AtStart("MESA_SHADER_CACHE_DISABLE");

TEST(SoftwareGLEnvironmentTest, TheTestRunnerHandsOverAllThreeSettings)
{
    EXPECT_EQ("llvmpipe", g_driver);
    EXPECT_EQ("1", g_threads);
    EXPECT_EQ("true", g_shaderCache);
}

}  // namespace

/*
 * Checks bv::Tokenize first against a table of texts and delimiters, then against a std::string
 * holding a NUL byte. The expectations keep empty tokens at both ends and between adjacent
 * delimiters, and an empty text still yields one empty token.
 */
#include "engine/foundation/Tokenize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Tokens;

TEST(TokenizeTest, SplitsAtEveryDelimiterKeepingEmptyTokens)
{
    const struct {
        const char* text;
        const char* delimiter;
        Tokens expected;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"no delimiter", ",", {"no delimiter"}},
        {"one two  three", " ", {"one", "two", "", "three"}},
        // A longer delimiter takes away only its first character each time.
        {"a::b::c", "::", {"a", ":b", ":c"}},
        {"a::", "::", {"a", ":"}},
        // An empty delimiter would be found everywhere: one token, the text.
        {"a,b", "", {"a,b"}},
        {"", "", {""}},
    };
    for (const auto& c : cases) {
        // Both strings are quoted in the trace so that an empty text or delimiter stays visible in
        // a failure.
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" at \"" << c.delimiter << '"');
        EXPECT_EQ(bv::Tokenize(c.text, c.delimiter), c.expected);
    }
}

TEST(TokenizeTest, TextsWithEmbeddedNulsSplitWhole)
{
    // The length 5 is passed explicitly, since a string built from the literal alone would end at
    // the NUL; this shows Tokenize splits over the whole length.
    const std::string text("x\0y,z", 5);
    const Tokens got = bv::Tokenize(text, ",");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::string("x\0y", 3));
    EXPECT_EQ(got[1], "z");
}

}  // namespace

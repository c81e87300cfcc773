#pragma once
// Splits a text at a one-character delimiter.

#include <string>
#include <vector>

namespace bv {

/// The pieces between delimiters, empty ones included: "a,,b" gives a, "", b;
/// "a," gives a, ""; "" gives one empty token. A longer delimiter removes only
/// its first character with each token, so the rest begins the next token. An
/// empty delimiter gives the whole text as one token.
std::vector<std::string> Tokenize(std::string text, std::string delimiter);

}  // namespace bv

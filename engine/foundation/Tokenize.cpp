#include "engine/foundation/Tokenize.h"

namespace bv {

std::vector<std::string> Tokenize(std::string text, std::string delimiter)
{
    std::vector<std::string> tokens;
    // An empty delimiter is found everywhere and would remove nothing.
    if (!delimiter.empty()) {
        std::string::size_type at;
        while ((at = text.find(delimiter)) != std::string::npos) {
            tokens.push_back(text.substr(0, at));
            text.erase(0, at + 1);
        }
    }
    tokens.push_back(text);
    return tokens;
}

}  // namespace bv

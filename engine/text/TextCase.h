#pragma once
// Upper and lower case of UTF-8 text, one code point to one code point as the class library maps
// them (no "SS" for the sharp s). Covers the Latin, Greek, Cyrillic and Armenian letters of the
// European languages; other code points stay as they are. A Turkic culture pairs i with the
// dotted capital I and the dotless i with I; every other culture pairs i with I.

#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

class TextCase {
public:
    static std::string ToUpper(std::string_view text, const CultureInfo& culture);
    static std::string ToLower(std::string_view text, const CultureInfo& culture);
    // In the current culture.
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    static std::string ToUpperInvariant(std::string_view text);
    static std::string ToLowerInvariant(std::string_view text);

    // One code point; for code that walks text itself (UTF-16 units outside the surrogates work the same).
    static char32_t ToUpper(char32_t c, bool turkic = false);
    static char32_t ToLower(char32_t c, bool turkic = false);
};

}  // namespace engine

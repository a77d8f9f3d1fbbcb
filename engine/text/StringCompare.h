#pragma once
// String comparison as the class library offers it: ordinal (UTF-16 code unit order), ordinal
// ignoring case (both sides upper-cased invariantly), and culture-aware.
//
// The culture-aware comparison is a three-level collation that stands in for the class library's
// default string comparison on common text: first the letters without case or accents, with
// white space and punctuation before digits and digits before letters (a < B < c); then accents
// (e before é); then case, lower before upper (a < A). Hyphens and apostrophes count only when
// everything else is equal ("coop" < "co-op" < "cop"); soft hyphens, zero-width and control
// characters are ignored. The sharp s, æ and œ sort as ss, ae and oe. The result is the same for
// every known culture.
//
// Results are negative, zero or positive.

#include <cstddef>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

class StringCompare {
public:
    static int CompareOrdinal(std::string_view a, std::string_view b);
    static int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
    static bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);

    static int Compare(std::string_view a, std::string_view b, const CultureInfo& culture, bool ignoreCase = false);
    // In the current culture.
    static int Compare(std::string_view a, std::string_view b, bool ignoreCase = false);

    // Byte offset of the first place at or after `start` where `value` matches in the culture-aware
    // comparison (characters it ignores are skipped on both sides), or npos. An empty value is found at `start`.
    static std::size_t IndexOf(std::string_view source, std::string_view value, const CultureInfo& culture,
                               std::size_t start = 0);
    static std::size_t IndexOf(std::string_view source, std::string_view value, std::size_t start = 0);

    static constexpr std::size_t npos = std::string_view::npos;
};

}  // namespace engine

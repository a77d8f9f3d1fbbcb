#include "engine/text/StringCompare.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/text/TextCase.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// A code point's place in UTF-16 code unit order: supplementary characters (surrogate pairs)
// come after U+D7FF and before U+E000.
std::uint32_t Utf16Key(char32_t c) {
    if (c < 0xD800) return c;
    if (c >= 0x10000) return 0xD800 + (c - 0x10000);
    return c + 0x100000;
}

int Sign(std::int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

template <class Map>
int CompareMapped(std::string_view a, std::string_view b, Map map) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t ka = Utf16Key(map(DecodeUtf8(a, i)));
        const std::uint32_t kb = Utf16Key(map(DecodeUtf8(b, j)));
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Collation

enum Class : std::uint32_t { kWhite = 1, kSymbol = 2, kDigit = 3, kLatin = 4, kGreek = 5, kOtherLetter = 6 };

struct Element {
    std::uint32_t primary;
    std::uint16_t secondary;
    std::uint8_t tertiary;
};

constexpr std::uint32_t Primary(Class c, std::uint32_t value) { return (static_cast<std::uint32_t>(c) << 24) | value; }
constexpr std::uint32_t LatinPrimary(char letter) {
    return Primary(kLatin, static_cast<std::uint32_t>(letter - 'a') * 16);
}

struct Decomposition {
    char32_t c;
    char base;
    std::uint8_t accent;
};

// Lower-case accented Latin letters: their base letter and an accent rank (0 is the plain letter).
constexpr Decomposition kLatinLetters[] = {
    {0xE0, 'a', 1},  {0xE1, 'a', 2},  {0xE2, 'a', 3},   {0xE3, 'a', 4},  {0xE4, 'a', 5},  {0xE5, 'a', 6},
    {0x101, 'a', 7}, {0x103, 'a', 8}, {0x105, 'a', 9},  {0xE7, 'c', 1},  {0x107, 'c', 2}, {0x109, 'c', 3},
    {0x10B, 'c', 4}, {0x10D, 'c', 5}, {0x10F, 'd', 1},  {0x111, 'd', 2}, {0xF0, 'd', 3},  {0xE8, 'e', 1},
    {0xE9, 'e', 2},  {0xEA, 'e', 3},  {0xEB, 'e', 4},   {0x113, 'e', 5}, {0x115, 'e', 6}, {0x117, 'e', 7},
    {0x119, 'e', 8}, {0x11B, 'e', 9}, {0x11D, 'g', 1},  {0x11F, 'g', 2}, {0x121, 'g', 3}, {0x123, 'g', 4},
    {0x125, 'h', 1}, {0x127, 'h', 2}, {0xEC, 'i', 1},   {0xED, 'i', 2},  {0xEE, 'i', 3},  {0xEF, 'i', 4},
    {0x129, 'i', 5}, {0x12B, 'i', 6}, {0x12D, 'i', 7},  {0x12F, 'i', 8}, {0x131, 'i', 9}, {0x135, 'j', 1},
    {0x137, 'k', 1}, {0x138, 'k', 2}, {0x13A, 'l', 1},  {0x13C, 'l', 2}, {0x13E, 'l', 3}, {0x140, 'l', 4},
    {0x142, 'l', 5}, {0xF1, 'n', 1},  {0x144, 'n', 2},  {0x146, 'n', 3}, {0x148, 'n', 4}, {0x149, 'n', 5},
    {0x14B, 'n', 6}, {0xF2, 'o', 1},  {0xF3, 'o', 2},   {0xF4, 'o', 3},  {0xF5, 'o', 4},  {0xF6, 'o', 5},
    {0xF8, 'o', 6},  {0x14D, 'o', 7}, {0x14F, 'o', 8},  {0x151, 'o', 9}, {0x155, 'r', 1}, {0x157, 'r', 2},
    {0x159, 'r', 3}, {0x15B, 's', 1}, {0x15D, 's', 2},  {0x15F, 's', 3}, {0x161, 's', 4}, {0x219, 's', 5},
    {0x17F, 's', 6}, {0x163, 't', 1}, {0x165, 't', 2},  {0x167, 't', 3}, {0x21B, 't', 4}, {0xF9, 'u', 1},
    {0xFA, 'u', 2},  {0xFB, 'u', 3},  {0xFC, 'u', 4},   {0x169, 'u', 5}, {0x16B, 'u', 6}, {0x16D, 'u', 7},
    {0x16F, 'u', 8}, {0x171, 'u', 9}, {0x173, 'u', 10}, {0x175, 'w', 1}, {0xFD, 'y', 1},  {0xFF, 'y', 2},
    {0x177, 'y', 3}, {0x17A, 'z', 1}, {0x17C, 'z', 2},  {0x17E, 'z', 3},
};

// Accented Greek lower-case letters and their plain letter.
constexpr Decomposition kGreekLetters[] = {
    {0x3AC, 0, 0xB1}, {0x3AD, 0, 0xB5}, {0x3AE, 0, 0xB7}, {0x3AF, 0, 0xB9}, {0x3CC, 0, 0xBF}, {0x3CD, 0, 0xC5},
    {0x3CE, 0, 0xC9}, {0x3CA, 0, 0xB9}, {0x3CB, 0, 0xC5}, {0x390, 0, 0xB9}, {0x3B0, 0, 0xC5}, {0x3C2, 0, 0xC3},
};

bool IsIgnorable(char32_t c) {
    return c <= 0x08 || (c >= 0x0E && c <= 0x1F) || (c >= 0x7F && c <= 0x84) || (c >= 0x86 && c <= 0x9F) || c == 0xAD ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

bool IsWhite(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsSymbol(char32_t c) {
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (c >= 0xA0 && c <= 0xBF) return c != 0xAA && c != 0xB5 && c != 0xBA;
    return c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// Hyphens and apostrophes weigh only after all three levels.
bool IsSpecial(char32_t c) { return c == '-' || c == '\'' || c == 0x2010 || c == 0x2011 || c == 0x2019; }

void AddElements(char32_t c, std::vector<Element>& out) {
    const char32_t lower = TextCase::ToLower(c);
    const std::uint8_t tertiary = lower != c ? 1 : 0;
    if (c >= '0' && c <= '9') {
        out.push_back({Primary(kDigit, c - '0'), 0, 0});
        return;
    }
    if (c >= 0xFF10 && c <= 0xFF19) {
        out.push_back({Primary(kDigit, c - 0xFF10), 1, 0});
        return;
    }
    if (lower >= 'a' && lower <= 'z') {
        out.push_back({LatinPrimary(static_cast<char>(lower)), 0, tertiary});
        return;
    }
    // Letters that sort as two.
    const auto pair = [&](char first, char second, std::uint16_t secondary) {
        out.push_back({LatinPrimary(first), secondary, tertiary});
        out.push_back({LatinPrimary(second), secondary, tertiary});
    };
    switch (lower) {
        case 0xDF:
        case 0x1E9E:
            pair('s', 's', 32);
            return;
        case 0xE6:
            pair('a', 'e', 32);
            return;
        case 0x153:
            pair('o', 'e', 32);
            return;
        case 0x133:
            pair('i', 'j', 32);
            return;
        case 0xFE:  // thorn, after z
            out.push_back({LatinPrimary('z') + 8, 0, tertiary});
            return;
        default:
            break;
    }
    for (const Decomposition& d : kLatinLetters)
        if (d.c == lower) {
            out.push_back({LatinPrimary(d.base), d.accent, tertiary});
            return;
        }
    if (IsWhite(c)) {
        out.push_back({Primary(kWhite, c), 0, 0});
        return;
    }
    if (IsSymbol(c)) {
        out.push_back({Primary(kSymbol, Utf16Key(c)), 0, 0});
        return;
    }
    if (lower >= 0x370 && lower <= 0x3FF) {
        for (const Decomposition& d : kGreekLetters)
            if (d.c == lower) {
                out.push_back({Primary(kGreek, 0x300 + d.accent), 1, tertiary});
                return;
            }
        out.push_back({Primary(kGreek, lower), 0, tertiary});
        return;
    }
    out.push_back({Primary(kOtherLetter, Utf16Key(lower)), 0, tertiary});
}

struct SortKey {
    std::vector<Element> elements;
    std::vector<std::uint32_t> specials;  // (element index << 21) | code point
};

SortKey MakeKey(std::string_view text) {
    SortKey key;
    key.elements.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = DecodeUtf8(text, at);
        if (IsIgnorable(c)) continue;
        if (IsSpecial(c)) {
            key.specials.push_back((static_cast<std::uint32_t>(key.elements.size()) << 21) | c);
            continue;
        }
        AddElements(c, key.elements);
    }
    return key;
}

template <class Field>
int CompareLevel(const std::vector<Element>& a, const std::vector<Element>& b, Field field) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto fa = field(a[i]);
        const auto fb = field(b[i]);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    return Sign(static_cast<std::int64_t>(a.size()) - static_cast<std::int64_t>(b.size()));
}

}  // namespace

int StringCompare::CompareOrdinal(std::string_view a, std::string_view b) {
    // UTF-8 byte order is code point order; only the first difference needs a closer look.
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n) return Sign(static_cast<std::int64_t>(a.size()) - static_cast<std::int64_t>(b.size()));
    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    return CompareMapped(a.substr(i), b.substr(i), [](char32_t c) { return c; });
}

int StringCompare::CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareMapped(a, b, [](char32_t c) { return TextCase::ToUpper(c); });
}

bool StringCompare::EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareOrdinalIgnoreCase(a, b) == 0;
}

int StringCompare::Compare(std::string_view a, std::string_view b, const CultureInfo&, bool ignoreCase) {
    const SortKey ka = MakeKey(a);
    const SortKey kb = MakeKey(b);
    if (int r = CompareLevel(ka.elements, kb.elements, [](const Element& e) { return e.primary; })) return r;
    if (int r = CompareLevel(ka.elements, kb.elements, [](const Element& e) { return e.secondary; })) return r;
    if (!ignoreCase)
        if (int r = CompareLevel(ka.elements, kb.elements, [](const Element& e) { return e.tertiary; })) return r;
    if (ka.specials != kb.specials) return ka.specials < kb.specials ? -1 : 1;
    return 0;
}

int StringCompare::Compare(std::string_view a, std::string_view b, bool ignoreCase) {
    return Compare(a, b, CultureInfo::CurrentCulture(), ignoreCase);
}

std::size_t StringCompare::IndexOf(std::string_view source, std::string_view value, const CultureInfo&,
                                   std::size_t start) {
    if (start > source.size()) return npos;
    // Knuth-Morris-Pratt over the characters that take part (ignorable ones are skipped on both
    // sides): linear in the source, and only the last needle-length offsets are kept, so a long
    // source needs no copy of itself.
    std::vector<char32_t> needle;
    for (std::size_t at = 0; at < value.size();) {
        const char32_t c = DecodeUtf8(value, at);
        if (!IsIgnorable(c)) needle.push_back(c);
    }
    if (needle.empty()) return start;
    const std::size_t m = needle.size();
    std::vector<std::size_t> fallback(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && needle[i] != needle[k]) k = fallback[k - 1];
        if (needle[i] == needle[k]) ++k;
        fallback[i] = k;
    }
    std::vector<std::size_t> offsets(m);  // ring of the offsets of the last m characters
    std::size_t seen = 0;
    for (std::size_t at = start, k = 0; at < source.size();) {
        const std::size_t offset = at;
        const char32_t c = DecodeUtf8(source, at);
        if (IsIgnorable(c)) continue;
        offsets[seen % m] = offset;
        ++seen;
        while (k > 0 && c != needle[k]) k = fallback[k - 1];
        if (c == needle[k]) ++k;
        if (k == m) return offsets[(seen - m) % m];
    }
    return npos;
}

std::size_t StringCompare::IndexOf(std::string_view source, std::string_view value, std::size_t start) {
    return IndexOf(source, value, CultureInfo::CurrentCulture(), start);
}

}  // namespace engine

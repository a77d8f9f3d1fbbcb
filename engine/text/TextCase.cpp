#include "engine/text/TextCase.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Ranges whose letters come in (upper, lower) pairs at adjacent code points.
struct PairRange {
    char32_t first, last;
    bool upperEven;  // the upper letter of each pair has the even code point
};

constexpr PairRange kPairs[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false},
    {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},  {0x1EA0, 0x1EFF, true},
};

// Ranges whose upper and lower letters lie a fixed distance apart.
struct ShiftRange {
    char32_t upperFirst, upperLast;
    int shift;  // lower = upper + shift
};

constexpr ShiftRange kShifts[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48}, {0xFF21, 0xFF3A, 32},
};

struct Single {
    char32_t upper, lower;
};

// Pairs outside the ranges above.
constexpr Single kSingles[] = {
    {0x0178, 0x00FF},
    {0x0386, 0x03AC},
    {0x038C, 0x03CC},
    {0x04C0, 0x04CF},
};

// Letters with an upper case but no lower case of their own in the tables (a one-way mapping).
constexpr Single kUpperOnly[] = {
    {0x039C, 0x00B5},  // micro sign -> capital mu
    {0x03A3, 0x03C2},  // final sigma -> capital sigma
    {0x0053, 0x017F},  // long s -> S
    {0x0049, 0x0131},  // dotless i -> I
};

char32_t UpperOf(char32_t c) {
    for (const ShiftRange& r : kShifts) {
        const char32_t lowerFirst = r.upperFirst + static_cast<char32_t>(r.shift);
        const char32_t lowerLast = r.upperLast + static_cast<char32_t>(r.shift);
        if (c >= lowerFirst && c <= lowerLast) return c - static_cast<char32_t>(r.shift);
    }
    for (const PairRange& r : kPairs) {
        if (c < r.first || c > r.last) continue;
        const bool even = (c % 2) == 0;
        if (even != r.upperEven) return c - 1;  // c is the lower of its pair
        return c;
    }
    for (const Single& s : kSingles)
        if (c == s.lower) return s.upper;
    for (const Single& s : kUpperOnly)
        if (c == s.lower) return s.upper;
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c == 0x0130) return U'i';
    if (c == 0x1E9E) return 0x00DF;  // the capital sharp s lowers, but the sharp s has no simple upper case
    for (const ShiftRange& r : kShifts)
        if (c >= r.upperFirst && c <= r.upperLast) return c + static_cast<char32_t>(r.shift);
    for (const PairRange& r : kPairs) {
        if (c < r.first || c > r.last) continue;
        const bool even = (c % 2) == 0;
        if (even == r.upperEven) return c + 1;  // c is the upper of its pair
        return c;
    }
    for (const Single& s : kSingles)
        if (c == s.upper) return s.lower;
    return c;
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[at]);
        if (b < 0x80) {
            const char32_t mapped = map(static_cast<char32_t>(b));
            if (mapped < 0x80)
                out += static_cast<char>(mapped);
            else
                AppendUtf8(out, mapped);  // the Turkic capital dotted I
            ++at;
            continue;
        }
        const std::size_t start = at;
        const char32_t c = DecodeUtf8(text, at);
        if (c == U'\uFFFD' && at - start == 1) {
            out += text[start];  // keep malformed bytes as they were
            continue;
        }
        AppendUtf8(out, map(c));
    }
    return out;
}

}  // namespace

char32_t TextCase::ToUpper(char32_t c, bool turkic) {
    if (c < 0x80) {
        if (turkic && c == U'i') return 0x0130;
        return c >= U'a' && c <= U'z' ? c - 32 : c;
    }
    if (turkic && c == 0x0131) return U'I';
    return UpperOf(c);
}

char32_t TextCase::ToLower(char32_t c, bool turkic) {
    if (c < 0x80) {
        if (turkic && c == U'I') return 0x0131;
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    }
    return LowerOf(c);
}

std::string TextCase::ToUpper(std::string_view text, const CultureInfo& culture) {
    const bool turkic = culture.turkicCasing();
    return MapText(text, [turkic](char32_t c) { return ToUpper(c, turkic); });
}

std::string TextCase::ToLower(std::string_view text, const CultureInfo& culture) {
    const bool turkic = culture.turkicCasing();
    return MapText(text, [turkic](char32_t c) { return ToLower(c, turkic); });
}

std::string TextCase::ToUpper(std::string_view text) { return ToUpper(text, CultureInfo::CurrentCulture()); }
std::string TextCase::ToLower(std::string_view text) { return ToLower(text, CultureInfo::CurrentCulture()); }
std::string TextCase::ToUpperInvariant(std::string_view text) { return ToUpper(text, CultureInfo::InvariantCulture()); }
std::string TextCase::ToLowerInvariant(std::string_view text) { return ToLower(text, CultureInfo::InvariantCulture()); }

}  // namespace engine

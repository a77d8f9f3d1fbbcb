/*
 * Converts colours between float and byte channels, gamma and linear space, and RGB and HSV, and
 * turns them into text. RGBToHSV picks the strongest channel and leaves the arithmetic to one
 * helper, while HSVToRGB goes back by splitting the hue into six sectors. Bytes are produced by
 * ToByte, which wraps rather than clamps, so callers that need a limit apply it beforehand.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <limits>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// The order here defines what index 0 to 3 means for both subscript operators.
constexpr float Color::*kComponents[] = {&Color::r, &Color::g, &Color::b, &Color::a};

// Works in sixths of the hue circle: offset is the dominant channel's position (red 0, green 2,
// blue 4), and the difference of the other two shifts it by at most one. For (1, 0.5, 0) the shift
// is 0.5, so H is 0.5 / 6, about 0.083.
void RGBToHSVHelper(float offset, float dominant, float one, float two, float& H, float& S, float& V) {
    V = dominant;
    if (V != 0.0f) {
        float small = one > two ? two : one;
        float diff = V - small;
        if (diff != 0.0f) {
            S = diff / V;
            H = offset + (one - two) / diff;
        } else {
            S = 0.0f;
            H = offset + (one - two);
        }
        H /= 6.0f;
        // Only red with more blue than green gets here: (1, 0, 1) gives -1/6, which wraps to about
        // 0.833.
        if (H < 0.0f) H += 1.0f;
    } else {
        S = 0.0f;
        H = 0.0f;
    }
}

// Float to byte as the device converts: through a saturating int, keeping the low eight bits.
std::uint8_t ToByte(float f) {
    // Casting a float outside int's range is undefined behaviour in C++, so NaN and both extremes
    // are handled before the plain cast.
    int i = 0;
    if (std::isnan(f)) {
        i = 0;
    } else if (f >= 2147483647.0f) {
        i = std::numeric_limits<int>::max();
    } else if (f <= -2147483648.0f) {
        i = std::numeric_limits<int>::min();
    } else {
        i = static_cast<int>(f);
    }
    return static_cast<std::uint8_t>(static_cast<unsigned>(i) & 0xFFu);
}

// Clamping first keeps the scaled value within 0..255, so the wrap in ToByte never shows here.
std::uint8_t UnitToByte(float f) { return ToByte(Mathf::Round(Mathf::Clamp01(f) * 255.0f)); }

}  // namespace

float Color::operator[](int index) const {
    return detail::ComponentAt(*this, kComponents, index, "Invalid Color index!");
}
float& Color::operator[](int index) { return detail::ComponentAt(*this, kComponents, index, "Invalid Color index!"); }

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    Color result = white;
    if (S == 0.0f) {
        result.r = result.g = result.b = V;
        return result;
    }
    if (V == 0.0f) {
        result.r = result.g = result.b = 0.0f;
        return result;
    }
    result.r = result.g = result.b = 0.0f;
    float h6 = H * 6.0f;
    float sector = std::floor(h6);
    // The fraction within the sector drives the one channel that is changing: var2 falls and var3
    // rises as t grows. H 0.25 with S and V 1 gives h6 1.5, sector 1, t 0.5 and the colour (0.5,
    // 1, 0).
    float t = h6 - sector;
    float var1 = V * (1.0f - S);
    float var2 = V * (1.0f - S * t);
    float var3 = V * (1.0f - S * (1.0f - t));
    // Sectors -1 and 6 cover a hue just outside [0, 1]; further out everything stays black.
    int s = std::isfinite(sector) && std::fabs(sector) < 16.0f ? static_cast<int>(sector) : 99;
    switch (s) {
        case -1:
        case 5:
            result = {V, var1, var2};
            break;
        case 0:
        case 6:
            result = {V, var3, var1};
            break;
        case 1:
            result = {var2, V, var1};
            break;
        case 2:
            result = {var1, V, var3};
            break;
        case 3:
            result = {var1, var2, V};
            break;
        case 4:
            result = {var3, var1, V};
            break;
        default:
            result = {0.0f, 0.0f, 0.0f};
            break;
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(Color c, float& H, float& S, float& V) {
    // Strict comparisons settle ties: red wins any tie for the maximum, and green beats blue.
    // Greys therefore take the red branch and get hue 0. The other two channels are passed in
    // cyclic order, which gives the shift its sign.
    if (c.b > c.g && c.b > c.r) {
        RGBToHSVHelper(4.0f, c.b, c.r, c.g, H, S, V);
    } else if (c.g > c.r) {
        RGBToHSVHelper(2.0f, c.g, c.b, c.r, H, S, V);
    } else {
        RGBToHSVHelper(0.0f, c.r, c.g, c.b, H, S, V);
    }
}

std::string Color::ToString() const { return ToString("F3"); }

std::string Color::ToString(std::string_view format) const {
    int d = detail::FixedDecimals(format, 3);
    return detail::FormatTuple("RGBA(", {r, g, b, a}, d);
}

std::ostream& operator<<(std::ostream& os, Color c) { return os << c.ToString(); }

Color32::Color32(Color c) : r(UnitToByte(c.r)), g(UnitToByte(c.g)), b(UnitToByte(c.b)), a(UnitToByte(c.a)) {}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    // The bytes promote to int, so a falling channel gives a negative difference instead of
    // wrapping early. From 200 to 250 with t 2 the result is 300, stored as 44.
    return {ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t), ToByte(a.b + (b.b - a.b) * t),
            ToByte(a.a + (b.a - a.a) * t)};
}

std::string Color32::ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

std::ostream& operator<<(std::ostream& os, Color32 c) { return os << c.ToString(); }

}  // namespace engine

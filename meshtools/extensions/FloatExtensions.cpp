#include "meshtools/extensions/FloatExtensions.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringFormat.h"
#include "meshtools/MeshToolsTexts.h"

namespace meshtools {

std::string FloatExtensions::ToText(float value) { return engine::NumberFormat::FormatSingle(value); }

std::string FloatExtensions::ToText(float value, int decimals) {
    if (decimals <= 0) return engine::NumberFormat::FormatInt32(engine::Mathf::RoundToInt(value));
    const std::string pattern =
        std::string(texts::kDecimalsPatternPrefix) + std::to_string(decimals) + texts::kDecimalsPatternSuffix;
    return engine::StringFormat::Format(pattern, value);
}

// In constant time, with the values of stepping 360 at a time: the remainder is exact, as each
// such step is below 2^27, and the one step that may round (a small negative angle brought up
// into [0, 360)) is still done in float. A whole number of turns gives +0, as the steps' sums do;
// -0 stays -0; a value of no number or an infinity comes back unchanged.
float FloatExtensions::WrapAngle180(float angle) {
    if (!std::isfinite(angle) || (angle > -180.0f && angle <= 180.0f)) return angle;
    float r = std::fmod(angle, 360.0f);
    if (r == 0.0f) return 0.0f;
    if (r <= -180.0f) r += 360.0f;
    if (r > 180.0f) r -= 360.0f;
    return r;
}

float FloatExtensions::WrapAngle360(float angle) {
    if (!std::isfinite(angle) || (angle >= 0.0f && angle < 360.0f)) return angle;
    float r = std::fmod(angle, 360.0f);
    if (r == 0.0f) return 0.0f;
    if (r < 0.0f) r += 360.0f;  // may round up to 360 for a tiny negative remainder
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float FloatExtensions::RadiansToBearing(float radians) { return WrapAngle360(radians * -57.29578f + 90.0f); }

float FloatExtensions::DegreesToBearing(float degrees) { return WrapAngle360(90.0f - degrees); }

float FloatExtensions::Distance(float a, float b) { return std::fabs(a - b); }

float FloatExtensions::FractionInArc(float angle, float from, float to) {
    from = WrapAngle360(from);
    to = WrapAngle360(to);
    if (from - to > 180.0f) from -= 360.0f;
    if (to - from > 180.0f) to -= 360.0f;
    angle = WrapAngle360(angle);
    const float lo = std::fmin(from, to);
    const float hi = std::fmax(from, to);
    if (angle >= lo && angle < hi) return (angle - lo) / (hi - lo);
    const float below = angle - 360.0f;
    if (below >= lo && below < hi) return (below - lo) / (hi - lo);
    return -1.0f;
}

float FloatExtensions::RoundToDecimals(float value, int decimals) {
    const float p = std::pow(10.0f, static_cast<float>(decimals));
    const float x = value * p;
    float i = 0.0f;
    const float f = std::modf(x, &i);
    const bool odd = std::fmod(i, 2.0f) != 0.0f;
    float rounded;
    if (x >= 0.0f)
        rounded = f == 0.5f ? (odd ? i + 1.0f : i) : std::floor(x + 0.5f);
    else
        rounded = f == -0.5f ? (odd ? i - 1.0f : i) : std::ceil(x - 0.5f);
    return rounded / p;
}

}  // namespace meshtools

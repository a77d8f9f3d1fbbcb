#pragma once
// Text forms of numbers shared by the math types' ToString: the class library's fixed-point
// format ("F2") of a single-precision value, always with a point decimal separator.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::detail {

// `value` with `decimals` digits after the point. Like the class library, the float is first
// taken to 7 significant digits and that decimal is then rounded half away from zero, so 0.25f
// gives "0.3" at one decimal. NaN and the infinities give "NaN", "Infinity", "-Infinity"; a
// result that shows only zeros carries no minus sign.
std::string FormatFixed(float value, int decimals);

// Decimal count of a numeric format text: "" gives `defaultDecimals`, "F"/"f" gives 2 and
// "F<n>"/"f<n>" gives n (0 to 99). Any other text throws std::invalid_argument.
int FixedDecimals(std::string_view format, int defaultDecimals);

// `open`, the values by FormatFixed joined with ", ", then ")": "(1.0, 2.0)", "RGBA(...)".
std::string FormatTuple(std::string_view open, std::initializer_list<float> values, int decimals);

}  // namespace engine::detail

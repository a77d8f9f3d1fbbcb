#pragma once
// Number text in the class library's formats, in a given culture or the current one.
//
// Standard formats, a letter and an optional precision of up to two digits: "G" (general; "G"
// alone is 15 significant digits for doubles, 7 for floats), "R" (round trip), "F" (fixed), "N"
// (fixed with group separators), "E" (exponential), "P" (percent), "C" (currency), and for integers
// also "D" (zero-padded decimal) and "X" (hexadecimal). An empty format is "G". Anything else is a
// custom pattern such as "0.00", "#,##0.#", "0.###E+00", "0%" or "pos;neg;zero", with quoted
// literals and '\' escapes.
//
// Doubles are rounded to 15 significant digits before formatting (17 for "R" when 15 do not read
// back, "G16" and up, and "E15" and up), floats to 7 (9), as the class library does: so 2.675 in
// "F2" is 2.68. Values that round to zero lose their sign. A format the class library rejects
// ("D" or "X" for a double, an unknown letter) raises FormatException.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

class NumberFormat {
public:
    static std::string FormatDouble(double value, std::string_view format, const CultureInfo& culture);
    static std::string FormatDouble(double value, std::string_view format = {});
    static std::string FormatSingle(float value, std::string_view format, const CultureInfo& culture);
    static std::string FormatSingle(float value, std::string_view format = {});
    static std::string FormatInt32(std::int32_t value, std::string_view format, const CultureInfo& culture);
    static std::string FormatInt32(std::int32_t value, std::string_view format = {});
    static std::string FormatInt64(std::int64_t value, std::string_view format, const CultureInfo& culture);
    static std::string FormatInt64(std::int64_t value, std::string_view format = {});

    // The same in the invariant culture, for texts a program reads back.
    static std::string InvariantDouble(double value, std::string_view format = {});
    static std::string InvariantSingle(float value, std::string_view format = {});
    static std::string InvariantInt32(std::int32_t value, std::string_view format = {});
};

}  // namespace engine

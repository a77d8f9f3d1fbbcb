#pragma once
// Number parsing as the class library reads numbers, in a given culture or the current one.
//
// What a text may hold is chosen by NumberStyles: white space before and after, a leading or
// trailing sign (the culture's), parentheses for a negative number, the culture's decimal and group
// separators (groups only after a first digit and before the decimal separator, anywhere among the
// digits), an exponent ("e" or "E", an optional sign, digits), the currency symbol, or hexadecimal
// digits alone. A group separator that is a no-break space also accepts a plain space. Doubles also
// accept the culture's NaN and infinity symbols (surrounding white space allowed).
//
// The TryParse functions never throw and never read past the text; they report failure with
// false. The Parse functions raise FormatException for a text that is not a number in the style
// and OverflowException for a number out of the type's range.

#include <cstdint>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,
    Integer = 7,
    HexNumber = 515,
    Number = 111,
    Float = 167,
    Currency = 383,
    Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

class NumberParse {
public:
    // The styles the class library uses by default for floating-point and integer texts.
    static constexpr NumberStyles kFloatStyles = NumberStyles::Float | NumberStyles::AllowThousands;
    static constexpr NumberStyles kIntegerStyles = NumberStyles::Integer;

    static bool TryParseDouble(std::string_view text, double& result);
    static bool TryParseDouble(std::string_view text, NumberStyles styles, const CultureInfo& culture, double& result);
    static bool TryParseSingle(std::string_view text, float& result);
    static bool TryParseSingle(std::string_view text, NumberStyles styles, const CultureInfo& culture, float& result);
    static bool TryParseInt(std::string_view text, std::int32_t& result);
    static bool TryParseInt(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                            std::int32_t& result);
    static bool TryParseInt64(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                              std::int64_t& result);

    static double ParseDouble(std::string_view text, NumberStyles styles = kFloatStyles);
    static double ParseDouble(std::string_view text, NumberStyles styles, const CultureInfo& culture);
    static float ParseSingle(std::string_view text, NumberStyles styles, const CultureInfo& culture);
    static std::int32_t ParseInt(std::string_view text, NumberStyles styles = kIntegerStyles);
    static std::int32_t ParseInt(std::string_view text, NumberStyles styles, const CultureInfo& culture);
    static std::int64_t ParseInt64(std::string_view text, NumberStyles styles, const CultureInfo& culture);
};

}  // namespace engine

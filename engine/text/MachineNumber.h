#pragma once
// Numbers in texts that programs write and read back: field values, Lua values, preset values,
// save texts. One policy for all of them, whatever the current culture: the invariant form
// (a point before the decimals, an optional exponent, surrounding blanks allowed) and never a
// digit-group separator, so "1,5" is no number rather than 15. Text meant for people follows the
// current culture through NumberParse instead.

#include <cstdint>
#include <string_view>

namespace engine {

class MachineNumber {
public:
    // False for a text that is no number in that form. The invariant "NaN", "Infinity" and
    // "-Infinity" are numbers too.
    static bool TryParseDouble(std::string_view text, double& result);
    static bool TryParseSingle(std::string_view text, float& result);
    // Whole numbers only (no decimals, no exponent), in the 32-bit range.
    static bool TryParseInt(std::string_view text, std::int32_t& result);

    // The same, giving 0 for a text that is no number; finite values only for the doubles.
    static double FiniteDoubleOrZero(std::string_view text);
    static float SingleOrZero(std::string_view text);
    static std::int32_t IntOrZero(std::string_view text);
};

}  // namespace engine

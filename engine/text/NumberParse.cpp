/*
 * Reads numbers from text in two steps. One scanner, steered by the style flags and the culture's
 * symbols, turns the text into significant digits, a decimal scale and a sign; a converter then
 * makes a double or an integer of them and checks the range. Floats are parsed as doubles and
 * narrowed. The Try methods return false for bad or unfitting text and leave the caller's result
 * untouched, while the Parse methods raise an exception that tells the two cases apart.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/text/FormatException.h"

namespace engine {
namespace {

// Digits kept from a text; more than any double needs for correct rounding.
constexpr int kMaxDigits = 800;
constexpr std::size_t kNoMatch = std::string_view::npos;

enum State : unsigned {
    // Marks what ScanNumber has met so far. An opening parenthesis sets kSign too, so it cannot be
    // combined with a sign; kNonZero marks the end of the leading zeros.
    kSign = 1,
    kParens = 2,
    kDigits = 4,
    kNonZero = 8,
    kDecimal = 16,
    kCurrency = 32,
};

struct Parsed {
    // For hexadecimal text these are hex digits, and `scale` counts hex places.
    std::string digits;  // significant digits, trailing zeros dropped
    int scale = 0;       // value = 0.<digits> x 10^scale
    bool negative = false;
};

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class Scanner {
public:
    Scanner(std::string_view text) : text_(text) {}

    // Reads as '\0' past the end, so look-ahead needs no bounds test. A real NUL looks the same,
    // which is why the end is checked by position.
    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    // End of `symbol` matched at `from`, or kNoMatch. A no-break space in the symbol also
    // matches a typed space, as the class library allows for the cultures that group with it.
    std::size_t match(std::size_t from, std::string_view symbol) const {
        // An empty symbol would match without moving forward, and the loops in ScanNumber would
        // not end.
        if (symbol.empty()) return kNoMatch;
        std::size_t i = from;
        for (std::size_t j = 0; j < symbol.size();) {
            if (i < text_.size() && text_[i] == symbol[j]) {
                ++i;
                ++j;
            } else if (symbol.substr(j, 2) == "\u00a0" && i < text_.size() && text_[i] == ' ') {
                ++i;
                // The no-break space takes two bytes in UTF-8, the typed space one.
                j += 2;
            } else {
                return kNoMatch;
            }
        }
        return i;
    }

    std::size_t size() const { return text_.size(); }

private:
    std::string_view text_;
};

// The class library's number scanner. True when the whole text is a number in the style.
bool ScanNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Parsed& number) {
    const auto allow = [styles](NumberStyles flag) { return HasStyle(styles, flag); };
    const Scanner s(text);
    std::string_view decimal = info.decimalSeparator;
    std::string_view group = info.groupSeparator;
    std::string_view currency;
    const bool parsingCurrency = allow(NumberStyles::AllowCurrencySymbol);
    // A currency style reads with the currency separators; the number separators are accepted too
    // as long as no currency symbol has come before the digits.
    if (parsingCurrency) {
        currency = info.currencySymbol;
        decimal = info.currencyDecimalSeparator;
        group = info.currencyGroupSeparator;
    }
    unsigned state = 0;
    std::size_t p = 0;
    std::size_t next = kNoMatch;
    // Leaves the end of the matched sign in `next` for the caller to move to.
    const auto sign = [&](bool& negative) {
        if ((next = s.match(p, info.positiveSign)) != kNoMatch) return true;
        if ((next = s.match(p, info.negativeSign)) != kNoMatch) {
            negative = true;
            return true;
        }
        return false;
    };

    // Takes white space, one sign or '(' and one currency symbol in front of the number. Negative
    // pattern 2 is written "- n", so a culture that has it may have white space after the sign as
    // well.
    while (true) {
        const char c = s.at(p);
        // A sign may be followed by white space only before a currency symbol.
        if (IsWhite(c) && allow(NumberStyles::AllowLeadingWhite) &&
            (!(state & kSign) || (state & kCurrency) || info.numberNegativePattern == 2)) {
        } else if (allow(NumberStyles::AllowLeadingSign) && !(state & kSign) && sign(number.negative)) {
            state |= kSign;
            p = next;
            continue;
        } else if (c == '(' && allow(NumberStyles::AllowParentheses) && !(state & kSign)) {
            state |= kSign | kParens;
            number.negative = true;
        } else if (!currency.empty() && (next = s.match(p, currency)) != kNoMatch) {
            state |= kCurrency;
            // Cleared so that a second symbol, before or after the number, is not matched.
            currency = {};
            p = next;
            continue;
        } else {
            break;
        }
        ++p;
    }

    int digitCount = 0;
    int significantEnd = 0;
    while (true) {
        const char c = s.at(p);
        if (IsDigit(c) || (allow(NumberStyles::AllowHexSpecifier) && IsHexDigit(c))) {
            state |= kDigits;
            // Leading zeros are not stored, but those after the point lower the scale: "0.05"
            // gives "5" and -1, while "1200.50" gives "12005" and 4.
            if (c != '0' || (state & kNonZero)) {
                if (digitCount < kMaxDigits) {
                    number.digits.push_back(c);
                    ++digitCount;
                    if (c != '0') significantEnd = digitCount;
                }
                // Counts even a digit that was dropped for lying beyond kMaxDigits, so the
                // magnitude stays right.
                if (!(state & kDecimal)) ++number.scale;
                state |= kNonZero;
            } else if (state & kDecimal) {
                --number.scale;
            }
            ++p;
            continue;
        }
        if (allow(NumberStyles::AllowDecimalPoint) && !(state & kDecimal) &&
            ((next = s.match(p, decimal)) != kNoMatch ||
             (parsingCurrency && !(state & kCurrency) && (next = s.match(p, info.decimalSeparator)) != kNoMatch))) {
            state |= kDecimal;
            p = next;
            continue;
        }
        // Group separators are skipped wherever they stand after the first digit and before the
        // point, without regard to group sizes: with a comma as separator, "1,2,3" reads as 123.
        if (allow(NumberStyles::AllowThousands) && (state & kDigits) && !(state & kDecimal) &&
            ((next = s.match(p, group)) != kNoMatch ||
             (parsingCurrency && !(state & kCurrency) && (next = s.match(p, info.groupSeparator)) != kNoMatch))) {
            p = next;
            continue;
        }
        break;
    }
    number.digits.resize(static_cast<std::size_t>(significantEnd));
    if (!(state & kDigits)) return false;

    if ((s.at(p) == 'E' || s.at(p) == 'e') && allow(NumberStyles::AllowExponent)) {
        const std::size_t mark = p++;
        bool negativeExponent = false;
        if ((next = s.match(p, info.positiveSign)) != kNoMatch) {
            p = next;
        } else if ((next = s.match(p, info.negativeSign)) != kNoMatch) {
            p = next;
            negativeExponent = true;
        }
        if (IsDigit(s.at(p))) {
            int exponent = 0;
            while (IsDigit(s.at(p))) {
                // Growth stops above 1000, so a long run of digits cannot overflow the int. The
                // remaining digits are still consumed, and 9999 stands in for the huge exponent.
                if (exponent <= 1000) exponent = exponent * 10 + (s.at(p) - '0');
                ++p;
            }
            if (exponent > 1000) exponent = 9999;
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            p = mark;  // "1e" is not an exponent; the 'e' is left to fail below
        }
    }

    while (true) {
        const char c = s.at(p);
        if (IsWhite(c) && allow(NumberStyles::AllowTrailingWhite)) {
        } else if (allow(NumberStyles::AllowTrailingSign) && !(state & kSign) && sign(number.negative)) {
            state |= kSign;
            p = next;
            continue;
        } else if (c == ')' && (state & kParens)) {
            // Cleared by the closing parenthesis, so a second one ends the scan and a missing one
            // is caught below.
            state &= ~static_cast<unsigned>(kParens);
        } else if (!currency.empty() && (next = s.match(p, currency)) != kNoMatch) {
            currency = {};
            p = next;
            continue;
        } else {
            break;
        }
        ++p;
    }
    if (state & kParens) return false;
    // Zero gets scale 0; otherwise "0.0", with a scale of -1, would fail in ToInteger. "-0" loses
    // its sign here and "-0.0" keeps it.
    if (!(state & kNonZero)) {
        number.scale = 0;
        if (!(state & kDecimal)) number.negative = false;
    }
    // Trailing NUL characters are tolerated, as the class library does.
    while (p < s.size() && s.at(p) == '\0') ++p;
    return p == s.size();
}

bool ToDouble(const Parsed& number, double& result) {
    if (number.digits.empty()) {
        result = number.negative ? -0.0 : 0.0;
        return true;
    }
    const std::string text = "0." + number.digits + "e" + std::to_string(number.scale);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large is an overflow; too small reads as the nearest subnormal or zero.
        if (number.scale > 0) return false;
        // from_chars does not set `value` when the result is out of range, so strtod is asked for
        // the tiny one.
        value = std::strtod(text.c_str(), nullptr);
    } else if (error != std::errc() || std::isinf(value)) {
        return false;
    }
    result = number.negative ? -value : value;
    return true;
}

// Whole-number conversion; fractional digits that are not zero are an overflow, as the class library has it.
bool ToInteger(const Parsed& number, bool hex, int bits, std::int64_t& result) {
    // The most integral digits a fitting value can have: 8 or 16 in hex, 10 or 19 in decimal.
    const int maxDigits = hex ? bits / 4 : (bits == 32 ? 10 : 19);
    const int count = number.scale;
    // `count` is the number of integral digits. "12.50" has digits "125" but scale 2 and fails;
    // "1e3" has one digit and scale 4, and the loops below fill in the three zeros.
    if (count > maxDigits || count < static_cast<int>(number.digits.size())) return false;
    if (hex) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            const char c =
                i < static_cast<int>(number.digits.size()) ? number.digits[static_cast<std::size_t>(i)] : '0';
            // Setting bit 0x20 turns an upper-case ASCII letter into lower case: 'F' gives 5 + 10
            // = 15.
            const int digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
            value = value * 16 + static_cast<std::uint64_t>(digit);
        }
        // The bits are taken as two's complement, so "FFFFFFFF" is -1 in 32 bits.
        result = bits == 32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value))
                            : static_cast<std::int64_t>(value);
        return true;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = i < static_cast<int>(number.digits.size()) ? number.digits[static_cast<std::size_t>(i)] : '0';
        if (value > std::numeric_limits<std::uint64_t>::max() / 10) return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Nineteen nines still fit in 64 unsigned bits, so the full magnitude is known before it is
    // compared.
    const std::uint64_t limit = bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull;
    if (number.negative) {
        // The negative side reaches one further: 2147483648 fits 32 bits only with a minus sign.
        // The minimum is returned as a constant because the 64-bit one has no positive signed
        // counterpart to negate.
        if (value > limit + 1) return false;
        result = value == limit + 1 ? (bits == 32 ? std::numeric_limits<std::int32_t>::min()
                                                  : std::numeric_limits<std::int64_t>::min())
                                    : -static_cast<std::int64_t>(value);
    } else {
        if (value > limit) return false;
        result = static_cast<std::int64_t>(value);
    }
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    // Gives the bytes to drop at one end: 1 for ASCII white space, 2 for a no-break space, 0 to
    // stop the loops.
    const auto white = [](std::string_view t, bool front) {
        if (t.empty()) return std::size_t{0};
        if (front ? IsWhite(t.front()) : IsWhite(t.back())) return std::size_t{1};
        if (front ? t.substr(0, 2) == "\u00a0" : (t.size() >= 2 && t.substr(t.size() - 2) == "\u00a0"))
            return std::size_t{2};
        return std::size_t{0};
    };
    for (std::size_t n; (n = white(text, true)) != 0;) text.remove_prefix(n);
    for (std::size_t n; (n = white(text, false)) != 0;) text.remove_suffix(n);
    return text;
}

// The culture's NaN and infinity symbols, which the scanner does not read.
bool SpecialDouble(std::string_view text, const NumberFormatInfo& info, double& result) {
    // Tried after ScanNumber has failed, whatever the styles are. The symbols must match exactly,
    // including case; a positive sign may precede infinity or NaN.
    std::string_view t = TrimWhite(text);
    if (t == info.positiveInfinitySymbol) {
        result = std::numeric_limits<double>::infinity();
    } else if (t == info.negativeInfinitySymbol) {
        result = -std::numeric_limits<double>::infinity();
    } else if (t == info.nanSymbol) {
        result = std::numeric_limits<double>::quiet_NaN();
    } else if (!info.positiveSign.empty() && t.substr(0, info.positiveSign.size()) == info.positiveSign) {
        t.remove_prefix(info.positiveSign.size());
        if (t == info.positiveInfinitySymbol)
            result = std::numeric_limits<double>::infinity();
        else if (t == info.nanSymbol)
            result = std::numeric_limits<double>::quiet_NaN();
        else
            return false;
    } else {
        return false;
    }
    return true;
}

void CheckFloatStyles(NumberStyles styles) {
    // The Try methods throw this as well: an unsupported style is not folded into their false.
    if (HasStyle(styles, NumberStyles::AllowHexSpecifier))
        throw std::invalid_argument(
            "The number style AllowHexSpecifier is not supported on floating point data types.");
}

// Format means the text is no number in the style, Overflow that the number does not fit. The Try
// methods turn both into false, the Parse methods into different exceptions.
enum class Outcome { Ok, Format, Overflow };

Outcome ParseDoubleText(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, double& result) {
    Parsed number;
    if (!ScanNumber(text, styles, info, number))
        return SpecialDouble(text, info, result) ? Outcome::Ok : Outcome::Format;
    return ToDouble(number, result) ? Outcome::Ok : Outcome::Overflow;
}

// A fraction such as "1.5" passes the scanner if the style allows a decimal point, and then ends
// as Overflow, not Format.
Outcome ParseIntegerText(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, int bits,
                         std::int64_t& result) {
    Parsed number;
    if (!ScanNumber(text, styles, info, number)) return Outcome::Format;
    const bool hex = HasStyle(styles, NumberStyles::AllowHexSpecifier);
    return ToInteger(number, hex, bits, result) ? Outcome::Ok : Outcome::Overflow;
}

// Call with an outcome other than Ok; whatever is not Format is reported as an overflow.
[[noreturn]] void Raise(Outcome outcome, std::string_view text, const char* type) {
    if (outcome == Outcome::Format)
        throw FormatException("Input string was not in a correct format: \"" + std::string(text) + "\"");
    throw OverflowException(std::string("Value was either too large or too small for ") + type + ": \"" +
                            std::string(text) + "\"");
}

}  // namespace

bool NumberParse::TryParseDouble(std::string_view text, double& result) {
    return TryParseDouble(text, kFloatStyles, CultureInfo::CurrentCulture(), result);
}

bool NumberParse::TryParseDouble(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                                 double& result) {
    CheckFloatStyles(styles);
    // Parsing into a local keeps the caller's `result` untouched on failure.
    double value = 0.0;
    if (ParseDoubleText(text, styles, culture.numberFormat(), value) != Outcome::Ok) return false;
    result = value;
    return true;
}

bool NumberParse::TryParseSingle(std::string_view text, float& result) {
    return TryParseSingle(text, kFloatStyles, CultureInfo::CurrentCulture(), result);
}

bool NumberParse::TryParseSingle(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                                 float& result) {
    double value = 0.0;
    if (!TryParseDouble(text, styles, culture, value)) return false;
    const float single = static_cast<float>(value);
    // "1e39" is a finite double but infinite as a float, so it is refused; the infinity symbol is
    // infinite in both and passes.
    if (std::isinf(single) && !std::isinf(value)) return false;
    result = single;
    return true;
}

bool NumberParse::TryParseInt(std::string_view text, std::int32_t& result) {
    return TryParseInt(text, kIntegerStyles, CultureInfo::CurrentCulture(), result);
}

bool NumberParse::TryParseInt(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                              std::int32_t& result) {
    std::int64_t value = 0;
    if (ParseIntegerText(text, styles, culture.numberFormat(), 32, value) != Outcome::Ok) return false;
    // Loses nothing, since ToInteger has held the value to 32 bits, hex included.
    result = static_cast<std::int32_t>(value);
    return true;
}

bool NumberParse::TryParseInt64(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                                std::int64_t& result) {
    std::int64_t value = 0;
    if (ParseIntegerText(text, styles, culture.numberFormat(), 64, value) != Outcome::Ok) return false;
    result = value;
    return true;
}

double NumberParse::ParseDouble(std::string_view text, NumberStyles styles) {
    return ParseDouble(text, styles, CultureInfo::CurrentCulture());
}

double NumberParse::ParseDouble(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    CheckFloatStyles(styles);
    double value = 0.0;
    const Outcome outcome = ParseDoubleText(text, styles, culture.numberFormat(), value);
    if (outcome != Outcome::Ok) Raise(outcome, text, "a Double");
    return value;
}

float NumberParse::ParseSingle(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    const double value = ParseDouble(text, styles, culture);
    const float single = static_cast<float>(value);
    // Text beyond a double, such as "1e400", has already raised in ParseDouble; this catches
    // values between the two ranges.
    if (std::isinf(single) && !std::isinf(value)) Raise(Outcome::Overflow, text, "a Single");
    return single;
}

std::int32_t NumberParse::ParseInt(std::string_view text, NumberStyles styles) {
    return ParseInt(text, styles, CultureInfo::CurrentCulture());
}

std::int32_t NumberParse::ParseInt(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    std::int64_t value = 0;
    const Outcome outcome = ParseIntegerText(text, styles, culture.numberFormat(), 32, value);
    // Raise does not return, so past this line `value` holds a converted number.
    if (outcome != Outcome::Ok) Raise(outcome, text, "an Int32");
    return static_cast<std::int32_t>(value);
}

std::int64_t NumberParse::ParseInt64(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    std::int64_t value = 0;
    const Outcome outcome = ParseIntegerText(text, styles, culture.numberFormat(), 64, value);
    if (outcome != Outcome::Ok) Raise(outcome, text, "an Int64");
    return value;
}

}  // namespace engine

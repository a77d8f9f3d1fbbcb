/*
 * Turns floating-point and integer values into culture-dependent text by working on decimal
 * digits. The public methods pick a culture and a precision, and two drivers split the format into
 * a letter and its precision. A letter format goes to the standard writers and other text to the
 * custom-pattern writer, while plain, zero-padded and hexadecimal integers skip the digit buffer.
 * On the paths through the buffer, rounding comes before writing, because the fixed and
 * exponential writers drop digits they do not reach and because rounding to zero clears the sign.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/text/FormatException.h"

namespace engine {
namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
// FormatFloating compares its precision with this value to tell a double from a float, so the two
// constants must differ.
constexpr int kDoublePrecision = 15;
constexpr int kSinglePrecision = 7;

// A number as decimal digits: value = 0.<digits> x 10^scale. Zero has no digits.
struct NumberBuffer {
    // Holds no leading or trailing zeros, so an empty string is the test for zero. 1200 is stored
    // as "12" with scale 4, and 0.05 as "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    int precision = kDoublePrecision;  // digits "G" shows when no precision is given
    bool integer = false;
};

// Lets snprintf do the binary-to-decimal rounding and takes its text apart. 2.675 at precision 15
// gives "2.67500000000000e+00", which becomes digits "2675" and scale 1. `value` must be finite,
// since "inf" and "nan" have no 'e' to split at.
NumberBuffer FromDouble(double value, int precision) {
    NumberBuffer n;
    n.precision = precision;
    n.negative = std::signbit(value);
    if (value == 0.0) {
        n.negative = false;
        return n;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, std::fabs(value));
    std::string_view s(text);
    const std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') n.digits.push_back(c);
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to
    // read.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    n.scale = exponent + 1;
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    return n;
}

NumberBuffer FromInteger(std::int64_t value, int precision) {
    NumberBuffer n;
    n.precision = precision;
    n.integer = true;
    n.negative = value < 0;
    // Negating after the cast to unsigned avoids signed overflow: the smallest 64-bit value yields
    // 9223372036854775808, which no signed 64-bit integer can hold.
    std::uint64_t magnitude = n.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
        n.negative = false;
        return n;
    }
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    return n;
}

// Reads the buffer back for the round-trip test in FormatFloating. Digits "2675" with scale 1
// become the text "0.2675e1"; from_chars ignores the locale, so the '.' is understood everywhere.
double ToDouble(const NumberBuffer& n) {
    if (n.digits.empty()) return 0.0;
    std::string text = "0." + n.digits + "e" + std::to_string(n.scale);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return n.negative ? -value : value;
}

// Keeps `pos` significant digits, rounding half away from zero on the decimal digits.
void RoundNumber(NumberBuffer& n, int pos) {
    // `pos` may be zero or negative. Digits "9996" cut to 3 carry through the nines and leave "1"
    // with the scale one higher. Digit "6" cut to 0 becomes "1" the same way, so 0.6 rounds to 1,
    // whereas a negative `pos` is less than half of the last place and gives zero.
    std::string& d = n.digits;
    const int size = static_cast<int>(d.size());
    int i = 0;
    while (i < pos && i < size) ++i;
    if (i == pos && i < size && d[i] >= '5') {
        while (i > 0 && d[i - 1] == '9') --i;
        if (i > 0) {
            ++d[i - 1];
        } else {
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[i - 1] == '0') --i;
    }
    // Nothing is left, so the buffer takes the normal form of zero. This is where -0.001 in "F2"
    // loses its sign.
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    d.resize(static_cast<std::size_t>(i));
}

// Reads the digits of a buffer in order, giving '0' once they run out.
struct DigitReader {
    const std::string& digits;
    std::size_t at = 0;
    bool more() const { return at < digits.size(); }
    // The zeros given past the end restore those trimmed from the buffer: "12" with scale 4 reads
    // as 1, 2, 0, 0.
    char next() { return at < digits.size() ? digits[at++] : '0'; }
};

void AppendGrouped(std::string& out, const std::string& digits, const std::vector<int>& sizes,
                   const std::string& separator) {
    if (sizes.empty() || separator.empty() || sizes[0] <= 0) {
        out += digits;
        return;
    }
    // Separator places, counted in digits from the right; the last size repeats, 0 stops grouping.
    std::vector<std::size_t> cuts;
    std::size_t total = 0;
    std::size_t index = 0;
    int size = sizes[0];
    // For "1234567", sizes {3} cut at 3 and 6 and give 1,234,567; {3, 2} cut at 3 and 5 and give
    // 12,34,567; {3, 0} cut once and give 1234,567.
    while (size > 0) {
        total += static_cast<std::size_t>(size);
        if (total >= digits.size()) break;
        cuts.push_back(total);
        if (index + 1 < sizes.size()) size = sizes[++index];
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const std::size_t remaining = digits.size() - i - 1;
        if (remaining > 0 && std::find(cuts.begin(), cuts.end(), remaining) != cuts.end()) out += separator;
    }
}

// Pads the exponent's digits without counting the sign: 5 with `minDigits` 3 and `positiveSign`
// gives "E+005". A longer exponent is written whole.
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign,
                    const NumberFormatInfo& info) {
    out += expChar;
    if (value < 0) {
        out += info.negativeSign;
        value = -value;
    } else if (positiveSign) {
        out += info.positiveSign;
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Expects `n` to be rounded to `decimals` places already, since digits past them are dropped. A
// null `groups` leaves the integral part ungrouped.
std::string FixedText(const NumberBuffer& n, int decimals, const std::vector<int>* groups, const std::string& decimal,
                      const std::string& group) {
    std::string out;
    DigitReader digits{n.digits};
    int digPos = n.scale;
    if (digPos > 0) {
        std::string integral;
        for (int i = 0; i < digPos; ++i) integral += digits.next();
        if (groups)
            AppendGrouped(out, integral, *groups, group);
        else
            out += integral;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += decimal;
        // A negative scale counts the zeros between the point and the first digit. 0.05 with three
        // decimals has scale -1: one zero is written here, then the loop adds "50", giving 0.050.
        // The minimum keeps tiny values within `decimals`.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals-- > 0) out += digits.next();
    }
    return out;
}

// `digitsWanted` includes the digit before the separator, so 1 writes no separator. Moving the
// first digit in front of the point lowers the exponent to scale - 1; zero has no digits and is
// given exponent 0.
std::string ScientificText(const NumberBuffer& n, int digitsWanted, char expChar, const NumberFormatInfo& info) {
    std::string out;
    DigitReader digits{n.digits};
    out += digits.next();
    if (digitsWanted != 1) out += info.decimalSeparator;
    while (--digitsWanted > 0) out += digits.next();
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true, info);
    return out;
}

// Picks fixed or exponential form from the scale. At 15 digits, 0.0001 has scale -3 and stays
// fixed, 0.00001 has scale -4 and becomes 1E-05, and 1e15 has scale 16 and becomes 1E+15.
std::string GeneralText(const NumberBuffer& n, int maxDigits, char expChar, const NumberFormatInfo& info) {
    std::string out;
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    DigitReader digits{n.digits};
    if (digPos > 0) {
        do out += digits.next();
        while (--digPos > 0);
    } else {
        out += '0';
    }
    if (digits.more() || digPos < 0) {
        out += info.decimalSeparator;
        for (; digPos < 0; ++digPos) out += '0';
        while (digits.more()) out += digits.next();
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true, info);
    return out;
}

// Fills a class-library pattern: 'n' the number, '-' the negative sign, '%' or '$' the symbol.
std::string ApplyPattern(std::string_view pattern, const std::string& number, const std::string& symbol,
                         const NumberFormatInfo& info) {
    // Only the pattern's own characters are examined, so an 'n' or '$' inside the number or the
    // symbol is copied as it is.
    std::string out;
    for (char c : pattern) {
        if (c == 'n')
            out += number;
        else if (c == '-')
            out += info.negativeSign;
        else if (c == '%' || c == '$')
            out += symbol;
        else
            out += c;
    }
    return out;
}

// `count` must match the table's length. An index outside it selects the first pattern.
std::string_view PickPattern(const char* const* patterns, int count, int index) {
    return patterns[index >= 0 && index < count ? index : 0];
}

// Takes the buffer by value because it rounds and rescales it. `digits` below zero means no
// precision was given, and a default is supplied. In each case the rounding comes before the test
// of `n.negative`, since it may clear the sign.
std::string Standard(NumberBuffer n, char fmt, int digits, const NumberFormatInfo& info) {
    static const char* const kNumberNegative[] = {"(n)", "-n", "- n", "n-", "n -"};
    static const char* const kPercentPositive[] = {"n %", "n%", "%n", "% n"};
    static const char* const kPercentNegative[] = {"-n %", "-n%",  "-%n",  "%-n",  "%n-",  "n-%",
                                                   "n%-",  "-% n", "n %-", "% n-", "% -n", "n- %"};
    static const char* const kCurrencyPositive[] = {"$n", "n$", "$ n", "n $"};
    static const char* const kCurrencyNegative[] = {"($n)", "-$n",  "$-n",  "$n-",  "(n$)", "-n$",  "n-$",   "n$-",
                                                    "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)"};
    switch (fmt) {
        case 'C':
        case 'c': {
            if (digits < 0) digits = info.currencyDecimalDigits;
            RoundNumber(n, n.scale + digits);
            std::string body = FixedText(n, digits, &info.currencyGroupSizes, info.currencyDecimalSeparator,
                                         info.currencyGroupSeparator);
            return n.negative ? ApplyPattern(PickPattern(kCurrencyNegative, 16, info.currencyNegativePattern), body,
                                             info.currencySymbol, info)
                              : ApplyPattern(PickPattern(kCurrencyPositive, 4, info.currencyPositivePattern), body,
                                             info.currencySymbol, info);
        }
        case 'F':
        case 'f': {
            if (digits < 0) digits = info.numberDecimalDigits;
            // scale + digits is the count of significant digits down to the last decimal shown.
            // 9.996 in "F2" has scale 1, so 3 digits are kept; the carry gives "1" with scale 2,
            // printed as 10.00.
            RoundNumber(n, n.scale + digits);
            std::string body = FixedText(n, digits, nullptr, info.decimalSeparator, info.groupSeparator);
            return n.negative ? info.negativeSign + body : body;
        }
        case 'N':
        case 'n': {
            if (digits < 0) digits = info.numberDecimalDigits;
            RoundNumber(n, n.scale + digits);
            std::string body = FixedText(n, digits, &info.groupSizes, info.decimalSeparator, info.groupSeparator);
            return n.negative
                       ? ApplyPattern(PickPattern(kNumberNegative, 5, info.numberNegativePattern), body, "", info)
                       : body;
        }
        case 'E':
        case 'e': {
            if (digits < 0) digits = 6;
            ++digits;
            RoundNumber(n, digits);
            std::string body = ScientificText(n, digits, fmt, info);
            return n.negative ? info.negativeSign + body : body;
        }
        case 'G':
        case 'g': {
            if (digits < 1) digits = n.precision;
            RoundNumber(n, digits);
            std::string body = GeneralText(n, digits, fmt == 'G' ? 'E' : 'e', info);
            return n.negative ? info.negativeSign + body : body;
        }
        case 'P':
        case 'p': {
            if (digits < 0) digits = info.percentDecimalDigits;
            // Multiplies by 100 by moving the decimal point, which is exact, and does so before
            // rounding: 0.12345 in "P1" becomes 12.345 and then 12.3.
            if (!n.digits.empty()) n.scale += 2;
            RoundNumber(n, n.scale + digits);
            std::string body =
                FixedText(n, digits, &info.percentGroupSizes, info.percentDecimalSeparator, info.percentGroupSeparator);
            return n.negative ? ApplyPattern(PickPattern(kPercentNegative, 12, info.percentNegativePattern), body,
                                             info.percentSymbol, info)
                              : ApplyPattern(PickPattern(kPercentPositive, 4, info.percentPositivePattern), body,
                                             info.percentSymbol, info);
        }
        default:
            throw FormatException(kBadSpecifier);
    }
}

// ---------------------------------------------------------------------------------------------
// Custom patterns

bool IsPerMille(std::string_view format, std::size_t at) { return format.substr(at, 3) == "\u2030"; }

std::size_t CharLength(std::string_view text, std::size_t at) {
    // `at` must lie inside the text. The lead byte of a UTF-8 character tells its length; a stray
    // continuation byte counts as 1, and a character cut off by the end is clipped.
    const auto c = static_cast<unsigned char>(text[at]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

// Moves `src` past the literal opened by `ch` at src - 1: a quoted run with its closing quote,
// or the one character a backslash escapes.
void SkipLiteral(std::string_view format, std::size_t& src, char ch) {
    if (ch == '\\') {
        if (src < format.size()) src += CharLength(format, src);
        return;
    }
    // `src` advances inside the condition, so the closing quote is passed too; a quote left open
    // runs to the end of the pattern.
    while (src < format.size() && format[src++] != ch) {
    }
}

// Where section `section` (0 positive, 1 negative, 2 zero) of a pattern starts; 0 when it is missing or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    // Semicolons inside literals do not count. In "0;;z" section 1 is empty and gives 0, so
    // negative values fall back on the first section, while section 2 starts at the 'z'.
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
            case '\\':
                SkipLiteral(format, src, ch);
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Goes over one section twice: the first pass counts placeholders and finds scaling, grouping and
// exponent, the second writes. Both must skip literals alike, or the counts would not fit what is
// written.
std::string Custom(NumberBuffer number, std::string_view format, const NumberFormatInfo& info) {
    constexpr int kNone = 0x7FFFFFFF;
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    // Runs twice at most: a value that rounds to zero is measured again with another section, by
    // then without digits, which leads to the final `break`.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = kNone;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == kNone) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only after a placeholder and before the point. Commas
                    // directly before the point divide by 1000 each; one with integral
                    // placeholders after it asks for group separators. So 1234567 is 1 in "0,,"
                    // and 1,234,567 in "#,##0".
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                case '\\':
                    SkipLiteral(format, src, ch);
                    break;
                case 'E':
                case 'e':
                    // An 'E' is an exponent only with a zero right behind it or behind its sign.
                    // Those zeros are skipped here so that they are not counted as placeholders.
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // With an exponent, each placeholder is a significant digit. Otherwise the
            // placeholders after the point set the cut: 0.256 in "0%" has scale 2 by now, keeps 2
            // digits and gives 26%.
            RoundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            // Without a zero section FindSection gives 0, so -0.001 in "0.00;(0.00)" is written by
            // the first section as 0.00, not as (0.00).
            if (number.digits.empty()) {
                const std::size_t zero = FindSection(format, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both count from the decimal point: zeros are forced from place `firstDigit` down
    // to `lastDigit`, which is negative after the point. "#,##0.0#" gives 1 and -1. A pattern
    // without '0' still has kNone here and gives 0.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // `digPos` is the place about to be written, 1 for the units. `adjust` tells how many
        // integral digits exceed the placeholders or, when negative, how many placeholders precede
        // the first digit: 12345 in "00.0" gives 5 and 3, while 5 in "000" gives 3 and -2.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Digit positions (counted from the decimal point) after which a group separator goes.
    std::vector<int> separators;
    if (thousandSeps && !info.groupSeparator.empty() && !info.groupSizes.empty()) {
        std::size_t index = 0;
        int total = info.groupSizes[0];
        int size = total;
        // Counts the integral digits that will really be written, from the value or as forced
        // zeros; unused '#' places must not earn separators.
        const int numDigits = std::max(firstDigit, digPos + std::min(adjust, 0));
        while (numDigits > total && size > 0) {
            separators.push_back(total);
            if (index + 1 < info.groupSizes.size()) size = info.groupSizes[++index];
            total += size;
        }
    }
    int separator = static_cast<int>(separators.size()) - 1;
    std::string out;
    auto group = [&] {
        // Runs after a digit is written but before `digPos` drops, hence the + 1: the digit at
        // place 4 is followed by the separator for 3.
        if (thousandSeps && digPos > 1 && separator >= 0 && digPos == separators[separator] + 1) {
            out += info.groupSeparator;
            --separator;
        }
    };

    // A negative section supplies its own marks, so -5 in "0;(0)" is (5), with no sign added.
    if (number.negative && section == 0) out += info.negativeSign;
    bool decimalWritten = false;
    DigitReader digits{number.digits};
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        const char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integral digits than placeholders: the first placeholder takes them all.
            while (adjust > 0) {
                out += digits.next();
                group();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                // A zero `c` writes nothing. While `adjust` is negative the value has no digit for
                // this place, and a '0' appears only from the leftmost '0' placeholder on: 5 is
                // "005" in "000" but "5" in "###".
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Past the last stored digit, places above `lastDigit` are filled with zeros.
                    // This restores the zeros trimmed from 100 and pads 5 to 5.0 in "0.0#", where
                    // the '#' adds nothing.
                    c = digits.more() ? digits.next() : digPos > lastDigit ? '0' : 0;
                }
                if (c) {
                    out += c;
                    group();
                }
                --digPos;
                break;
            }
            case '.':
                // The separator is written at most once, and only if a decimal will follow: 5 in
                // "0.#" gives 5.
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount && digits.more())) {
                    out += info.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += info.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) {
                    const std::size_t length = CharLength(format, src);
                    out.append(format.substr(src, length));
                    src += length;
                }
                break;
            case 'E':
            case 'e': {
                // An 'E' without zeros, or one after the exponent has been written, is plain text.
                // Its zeros are copied along, since the first pass did not count them as
                // placeholders.
                if (!scientific) {
                    out += ch;
                    if (src < format.size() && (format[src] == '+' || format[src] == '-')) out += format[src++];
                    while (src < format.size() && format[src] == '0') out += format[src++];
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < format.size() && format[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0') ++minDigits;
                minDigits = std::min(minDigits, 10);
                // `decimalPos` digits stand before the point. 1234.5 in "0.0E+0" has scale 4 and
                // one such place, so the exponent is 3 and the text 1.2E+3.
                const int exponent = number.digits.empty() ? 0 : number.scale - decimalPos;
                AppendExponent(out, exponent, ch, minDigits, positiveSign, info);
                scientific = false;
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out += info.perMilleSymbol;
                    src += 2;
                } else {
                    out += ch;
                }
                break;
        }
    }
    return out;
}

// A letter and up to two digits is a standard format; anything else is custom (letter 0).
char ParseSpecifier(std::string_view format, int& digits) {
    // -1 tells the callers that no precision was given. "F2" gives 'F' and 2, while "F123" has a
    // third digit left over and is treated as a custom pattern.
    digits = -1;
    if (format.empty()) return 'G';
    const char ch = format[0];
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
        std::size_t i = 1;
        int n = -1;
        if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = format[i++] - '0';
            if (i < format.size() && format[i] >= '0' && format[i] <= '9') n = n * 10 + (format[i++] - '0');
        }
        if (i == format.size()) {
            digits = n;
            return ch;
        }
    }
    return 0;
}

std::string Special(double value, const NumberFormatInfo& info) {
    if (std::isnan(value)) return info.nanSymbol;
    return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
}

std::string FormatFloating(double value, std::string_view format, const NumberFormatInfo& info, int precision,
                           int roundTripPrecision) {
    // Comes before the format is looked at, so NaN and the infinities give their symbol even with
    // a letter that would be rejected.
    if (!std::isfinite(value)) return Special(value, info);
    int digits;
    char fmt = ParseSpecifier(format, digits);
    if (fmt == 0) return Custom(FromDouble(value, precision), format, info);
    if (fmt == 'R' || fmt == 'r') {
        NumberBuffer n = FromDouble(value, precision);
        const bool readsBack = precision == kDoublePrecision
                                   ? ToDouble(n) == value
                                   : static_cast<float>(ToDouble(n)) == static_cast<float>(value);
        // 0.1 + 0.2 comes back from 15 digits as 0.3, a different double, so it is redone with 17
        // and printed as 0.30000000000000004.
        if (!readsBack) n = FromDouble(value, roundTripPrecision);
        const int shown = readsBack ? precision : roundTripPrecision;
        return Standard(n, 'G', shown, info);
    }
    // 'E' shows one digit more than its precision, hence the limit one lower: "E15" and "G16" both
    // ask for 16 digits.
    if (((fmt == 'E' || fmt == 'e') && digits > precision - 1) || ((fmt == 'G' || fmt == 'g') && digits > precision))
        precision = roundTripPrecision;
    return Standard(FromDouble(value, precision), fmt, digits, info);
}

std::string FormatInteger(std::int64_t value, int bits, std::string_view format, const NumberFormatInfo& info) {
    int digits;
    const char fmt = ParseSpecifier(format, digits);
    const int precision = bits == 32 ? 10 : 19;
    if (fmt == 0) return Custom(FromInteger(value, precision), format, info);
    switch (fmt) {
        case 'G':
        case 'g':
            // Without a precision the whole number is shown, with the '-' of to_string replaced by
            // the culture's sign. With one, the number is rounded like a double: 1234 in "G2" is
            // 1.2E+03.
            if (digits < 1) {
                std::string out = std::to_string(value);
                if (value < 0) out.replace(0, 1, info.negativeSign);
                return out;
            }
            break;
        case 'D':
        case 'd': {
            std::uint64_t magnitude =
                value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            std::string body = std::to_string(magnitude);
            // The padding counts digits alone, so -5 in "D3" is -005.
            if (static_cast<int>(body.size()) < digits)
                body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
            return value < 0 ? info.negativeSign + body : body;
        }
        case 'X':
        case 'x': {
            std::uint64_t bitsValue = static_cast<std::uint64_t>(value);
            // The value was sign-extended to 64 bits; without the mask a 32-bit -1 would print
            // sixteen F's instead of eight.
            if (bits == 32) bitsValue &= 0xFFFFFFFFu;
            char text[32];
            std::snprintf(text, sizeof text, fmt == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bitsValue));
            std::string body = text;
            if (static_cast<int>(body.size()) < digits)
                body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
            return body;
        }
        case 'R':
        case 'r':
            throw FormatException(kBadSpecifier);
        default:
            break;
    }
    return Standard(FromInteger(value, precision), fmt, digits, info);
}

}  // namespace

std::string NumberFormat::FormatDouble(double value, std::string_view format, const CultureInfo& culture) {
    // 17 significant digits identify every double, which lets "R" fall back on them.
    return FormatFloating(value, format, culture.numberFormat(), kDoublePrecision, 17);
}

std::string NumberFormat::FormatDouble(double value, std::string_view format) {
    return FormatDouble(value, format, CultureInfo::CurrentCulture());
}

std::string NumberFormat::FormatSingle(float value, std::string_view format, const CultureInfo& culture) {
    // Widening a float is exact, and 9 digits are enough to tell any two floats apart.
    return FormatFloating(static_cast<double>(value), format, culture.numberFormat(), kSinglePrecision, 9);
}

std::string NumberFormat::FormatSingle(float value, std::string_view format) {
    return FormatSingle(value, format, CultureInfo::CurrentCulture());
}

std::string NumberFormat::FormatInt32(std::int32_t value, std::string_view format, const CultureInfo& culture) {
    return FormatInteger(value, 32, format, culture.numberFormat());
}

std::string NumberFormat::FormatInt32(std::int32_t value, std::string_view format) {
    return FormatInt32(value, format, CultureInfo::CurrentCulture());
}

std::string NumberFormat::FormatInt64(std::int64_t value, std::string_view format, const CultureInfo& culture) {
    return FormatInteger(value, 64, format, culture.numberFormat());
}

std::string NumberFormat::FormatInt64(std::int64_t value, std::string_view format) {
    return FormatInt64(value, format, CultureInfo::CurrentCulture());
}

std::string NumberFormat::InvariantDouble(double value, std::string_view format) {
    return FormatDouble(value, format, CultureInfo::InvariantCulture());
}

std::string NumberFormat::InvariantSingle(float value, std::string_view format) {
    return FormatSingle(value, format, CultureInfo::InvariantCulture());
}

std::string NumberFormat::InvariantInt32(std::int32_t value, std::string_view format) {
    return FormatInt32(value, format, CultureInfo::InvariantCulture());
}

}  // namespace engine

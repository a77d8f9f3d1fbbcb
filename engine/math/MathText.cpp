/*
 * Formats floats as fixed-point text from seven significant decimal digits, for single values and
 * for tuples. FixedDecimals turns a format string into a count of decimals, which FormatTuple
 * passes to FormatFixed for each component.
 */
#include "engine/math/MathText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine::detail {

std::string FormatFixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;

    // Seven significant digits of the magnitude: "d.dddddde+XX".
    char buf[32];
    // The layout is fixed: a digit at 0, the point at 1, six digits at 2 to 7, 'e' at 8 and the
    // signed exponent from 9.
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(value)));
    std::string digits;
    digits.reserve(8);
    digits += buf[0];
    for (int i = 2; i < 8; ++i) digits += buf[i];
    int exponent = std::atoi(buf + 9);
    if (digits == "0000000") exponent = 0;

    // digits d0..d6 stand for d0.d1...d6 * 10^exponent; keep those above 10^-decimals.
    int keep = exponent + 1 + decimals;
    // The value is below a tenth of the last place shown, so it prints as zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        // Rounds halves away from zero on the decimal digits: 0.25 with one decimal keeps "2",
        // sees '5' and becomes 0.3.
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            // The carry ran off the front, or no digit was kept. 9.96 with one decimal goes from
            // "99" to "00" to "100" with exponent 1, giving 10.0; 0.07 has keep 0 and becomes 0.1.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }

    // Lay the digits out around the point.
    std::string integral;
    std::string fraction(static_cast<size_t>(decimals), '0');
    for (size_t i = 0; i < digits.size(); ++i) {
        int power = exponent - static_cast<int>(i);  // 10^power is this digit's place
        if (power >= 0) {
            integral += digits[i];
        } else if (-power <= decimals) {
            fraction[static_cast<size_t>(-power - 1)] = digits[i];
        }
    }
    // Integer places below the last kept digit are zeros.
    int integerPlaces = exponent + 1;
    while (static_cast<int>(integral.size()) < integerPlaces) integral += '0';
    // Magnitudes below one leave integral empty, and zero leaves only '0'; both end up as a single
    // "0".
    size_t firstNonZero = integral.find_first_not_of('0');
    integral = firstNonZero == std::string::npos ? "0" : integral.substr(firstNonZero);

    bool allZero = integral == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    // The sign depends on the rounded digits, so -0.04 with one decimal prints "0.0".
    if (value < 0 && !allZero) out += '-';
    out += integral;
    if (decimals > 0) {
        out += '.';
        out += fraction;
    }
    return out;
}

int FixedDecimals(std::string_view format, int defaultDecimals) {
    if (format.empty()) return defaultDecimals;
    if (format[0] != 'F' && format[0] != 'f') {
        throw std::invalid_argument("Format specifier was invalid: " + std::string(format));
    }
    if (format.size() == 1) return 2;
    int n = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        char c = format[i];
        // At most two digits may follow the letter, so "F99" is the largest format accepted.
        if (c < '0' || c > '9' || i > 2) {
            throw std::invalid_argument("Format specifier was invalid: " + std::string(format));
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

// The caller's opening text must include its own bracket, since only the closing one is added
// here.
std::string FormatTuple(std::string_view open, std::initializer_list<float> values, int decimals) {
    std::string out(open);
    const char* separator = "";
    for (float v : values) {
        out += separator;
        out += FormatFixed(v, decimals);
        separator = ", ";
    }
    out += ')';
    return out;
}

}  // namespace engine::detail

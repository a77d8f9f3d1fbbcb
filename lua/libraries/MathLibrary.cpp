/*
 * Fills the math table with callbacks over the C++ maths functions, plus two constants. Arguments
 * are checked by helpers that take one or two numbers and raise an error naming the type found;
 * the single-argument functions all come from one template. The random functions share one
 * generator, so a seed set by one script affects the numbers drawn by every other.
 */
#include "lua/libraries/MathLibrary.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"

namespace lua {
namespace {

// The largest finite double, not infinity. It is the value of math.huge and, with either sign, the
// starting value of min and max.
constexpr double kHuge = std::numeric_limits<double>::max();

// Replaces only the first placeholder; a text without one comes back unchanged.
std::string withType(const char* format, const LuaValue& v) {
    std::string text = format;
    std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, v.TypeName());
    return text;
}

// Extra arguments are ignored.
double one(LuaArgs args) {
    if (args.empty()) throw LuaError(texts::kMissingArgumentMessage);
    if (!args[0].IsNumber()) throw LuaError(withType(texts::kFirstArgumentMessage, args[0]));
    return args[0].Number();
}

// The count is checked before the types, and the first argument before the second, so a call with
// one wrong argument reports that it is missing one.
std::pair<double, double> two(LuaArgs args) {
    if (args.size() < 2) throw LuaError(texts::kMissingArgumentMessage);
    if (!args[0].IsNumber()) throw LuaError(withType(texts::kFirstArgumentMessage, args[0]));
    if (!args[1].IsNumber()) throw LuaError(withType(texts::kSecondArgumentMessage, args[1]));
    return {args[0].Number(), args[1].Number()};
}

// Truncation to 32 bits; out-of-range values saturate instead of being undefined.
std::int32_t toInt32(double d) {
    // NaN would fail both range tests below and reach the cast, where its conversion is undefined.
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);
}

// One generator for the whole program, across environments.
std::mt19937& generator() {
    // Seeded from the clock on first use, with the milliseconds cut to 32 bits, and never freed,
    // so it can still be used during static destruction.
    static std::mt19937* g = new std::mt19937(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count()));
    return *g;
}

// Both ends are included. low must not exceed high, which the distribution requires and the
// callers check.
double between(std::int64_t low, std::int64_t high) {
    std::uniform_int_distribution<std::int64_t> d(low, high);
    return static_cast<double>(d(generator()));
}

// The function is a template argument, so each instance is a plain function with the callback
// signature and needs no captured state.
template <double (*F)(double)>
LuaValue unary(LuaArgs args) {
    return LuaValue::FromNumber(F(one(args)));
}

// These wrappers give each overloaded maths function a single double version that can be named as
// a template argument.
double absOf(double x) { return std::fabs(x); }
double acosOf(double x) { return std::acos(x); }
double asinOf(double x) { return std::asin(x); }
double atanOf(double x) { return std::atan(x); }
double ceilOf(double x) { return std::ceil(x); }
double cosOf(double x) { return std::cos(x); }
double coshOf(double x) { return std::cosh(x); }
double degOf(double x) { return x * 180.0 / std::numbers::pi; }
double expOf(double x) { return std::exp(x); }
double floorOf(double x) { return std::floor(x); }
double logOf(double x) { return std::log(x); }
double log10Of(double x) { return std::log10(x); }
double radOf(double x) { return x * std::numbers::pi / 180.0; }
double sinOf(double x) { return std::sin(x); }
double sinhOf(double x) { return std::sinh(x); }
double sqrtOf(double x) { return std::sqrt(x); }
double tanOf(double x) { return std::tan(x); }
double tanhOf(double x) { return std::tanh(x); }

// The order is y, then x, as in the C function.
LuaValue atan2Fn(LuaArgs args) {
    auto [y, x] = two(args);
    return LuaValue::FromNumber(std::atan2(y, x));
}

LuaValue powFn(LuaArgs args) {
    auto [x, y] = two(args);
    return LuaValue::FromNumber(std::pow(x, y));
}

// The remainder of truncated division: the sign of the dividend.
LuaValue fmodFn(LuaArgs args) {
    auto [x, y] = two(args);
    return LuaValue::FromNumber(std::fmod(x, y));
}

// The whole part toward zero and the rest, both with the sign of x.
LuaValue modfFn(LuaArgs args) {
    double whole = 0;
    // For -3.5, whole becomes -3 and the fraction is -0.5.
    double fraction = std::modf(one(args), &whole);
    return LuaValue::From(LuaMultiValue::Make({LuaValue::FromNumber(whole), LuaValue::FromNumber(fraction)}));
}

template <bool Max>
LuaValue foldFn(LuaArgs args) {
    if (args.empty()) throw LuaError(texts::kEmptySequenceMessage);
    double r = Max ? -kHuge : kHuge;
    for (const LuaValue& v : args) {
        if (!v.IsNumber()) throw LuaError(withType(texts::kNumberExpectedMessage, v));
        double d = v.Number();
        // NaN is handled by hand because std::max and std::min would keep or drop it depending on
        // the argument order. Once r is NaN it stays so: max(1, NaN, 5) is NaN. The loop still
        // runs on, so a later argument that is no number raises.
        if (std::isnan(d) || std::isnan(r)) {
            r = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        r = Max ? std::max(r, d) : std::min(r, d);
    }
    return LuaValue::FromNumber(r);
}

// Without arguments the result is from 0 up to but not including 1. One argument k draws from 0 to
// k with both ends included, so random(5) has six possible results; two arguments draw from a to
// b, also inclusive.
LuaValue randomFn(LuaArgs args) {
    if (args.empty()) return LuaValue::FromNumber(std::uniform_real_distribution<double>(0.0, 1.0)(generator()));
    if (args.size() == 1) {
        if (!args[0].IsNumber()) throw LuaError(withType(texts::kFirstArgumentMessage, args[0]));
        std::int32_t k = toInt32(args[0].Number());
        if (k < -1) throw LuaError(texts::kArgumentRangeMessage);
        // An upper limit of -1 is answered with 0 and draws nothing, so the generator does not
        // advance.
        if (k == -1) return LuaValue::FromNumber(0);
        return LuaValue::FromNumber(between(0, k));
    }
    auto [da, db] = two(args);
    // Held in 64 bits so that a - 1 cannot overflow when a is the smallest 32-bit value.
    std::int64_t a = toInt32(da), b = toInt32(db);
    if (b < a - 1) throw LuaError(texts::kArgumentRangeMessage);
    // Covers b equal to a and b one below it: random(3, 3) and random(3, 2) both give 3, while
    // random(3, 1) has already raised.
    if (b <= a) return LuaValue::FromNumber(static_cast<double>(a));
    return LuaValue::FromNumber(between(a, b));
}

LuaValue randomseedFn(LuaArgs args) {
    double x = one(args);
    // The fraction is dropped, so 1.9 seeds like 1, and a negative seed wraps to unsigned: -1
    // becomes 4294967295. The same seed restarts the same sequence.
    generator().seed(static_cast<std::uint32_t>(toInt32(x)));
    return args[0];
}

}  // namespace

// The constants are stored as ordinary table values, next to the functions.
void MathLibrary::RegisterFunctions(LuaTable& table) {
    table.SetValue("huge", LuaValue::FromNumber(kHuge));
    table.SetValue("pi", LuaValue::FromNumber(std::numbers::pi));
    table.RegisterFunction("abs", &unary<absOf>);
    table.RegisterFunction("acos", &unary<acosOf>);
    table.RegisterFunction("asin", &unary<asinOf>);
    table.RegisterFunction("atan", &unary<atanOf>);
    table.RegisterFunction("atan2", &atan2Fn);
    table.RegisterFunction("ceil", &unary<ceilOf>);
    table.RegisterFunction("cos", &unary<cosOf>);
    table.RegisterFunction("cosh", &unary<coshOf>);
    table.RegisterFunction("deg", &unary<degOf>);
    table.RegisterFunction("exp", &unary<expOf>);
    table.RegisterFunction("floor", &unary<floorOf>);
    table.RegisterFunction("fmod", &fmodFn);
    table.RegisterFunction("log", &unary<logOf>);
    table.RegisterFunction("log10", &unary<log10Of>);
    table.RegisterFunction("max", &foldFn<true>);
    table.RegisterFunction("min", &foldFn<false>);
    table.RegisterFunction("modf", &modfFn);
    table.RegisterFunction("pow", &powFn);
    table.RegisterFunction("rad", &unary<radOf>);
    table.RegisterFunction("random", &randomFn);
    table.RegisterFunction("randomseed", &randomseedFn);
    table.RegisterFunction("sin", &unary<sinOf>);
    table.RegisterFunction("sinh", &unary<sinhOf>);
    table.RegisterFunction("sqrt", &unary<sqrtOf>);
    table.RegisterFunction("tan", &unary<tanOf>);
    table.RegisterFunction("tanh", &unary<tanhOf>);
}

}  // namespace lua

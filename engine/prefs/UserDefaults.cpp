/*
 * Keeps values in a PrefStore with its own file, under the type they were set with, and converts
 * when they are read. Numeric and bool reads return a matching type directly or go through
 * AsDouble, so a string "12" reads as the integer 12. A missing key reads as 0, false or an empty
 * string.
 */
#include "engine/prefs/UserDefaults.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

detail::PrefStore& store() {
    static detail::PrefStore s("userdefaults.txt", "UserDefaults");
    return s;
}

// A stored value as a double; strings read their leading number as the system does.
double AsDouble(const detail::PrefValue& value) {
    // strtod takes the leading number and ignores the rest: "12abc" gives 12, and "abc" gives 0.
    struct Visitor {
        double operator()(std::int32_t v) const { return v; }
        double operator()(float v) const { return v; }
        double operator()(std::int64_t v) const { return static_cast<double>(v); }
        double operator()(double v) const { return v; }
        double operator()(bool v) const { return v ? 1.0 : 0.0; }
        double operator()(const std::string& v) const { return std::strtod(v.c_str(), nullptr); }
    };
    return std::visit(Visitor{}, value);
}

// Casting a double outside the integer's range is undefined, so NaN becomes 0 and large values
// stop at the limits. The upper test uses >= because 2^63 itself no longer fits. Otherwise the
// fraction is dropped: -2.7 gives -2.
std::int64_t Truncate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

}  // namespace

void UserDefaults::SetInteger(std::string_view key, std::int64_t value) { store().set(key, value); }

std::int64_t UserDefaults::IntegerForKey(std::string_view key) {
    const detail::PrefValue* v = store().find(key);
    if (!v) return 0;
    // Returned without going through double, which cannot hold every integer above 2^53.
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    return Truncate(AsDouble(*v));
}

void UserDefaults::SetDouble(std::string_view key, double value) { store().set(key, value); }

double UserDefaults::DoubleForKey(std::string_view key) {
    const detail::PrefValue* v = store().find(key);
    return v ? AsDouble(*v) : 0.0;
}

void UserDefaults::SetBool(std::string_view key, bool value) { store().set(key, value); }

bool UserDefaults::BoolForKey(std::string_view key) {
    const detail::PrefValue* v = store().find(key);
    if (!v) return false;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    if (const auto* s = std::get_if<std::string>(v)) {
        // "YES", "true" or a number that is not zero.
        const std::size_t at = s->find_first_not_of(" \t\n");
        if (at == std::string::npos) return false;
        const char c = (*s)[at];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || AsDouble(*v) != 0.0;
    }
    return AsDouble(*v) != 0.0;
}

void UserDefaults::SetString(std::string_view key, std::string_view value) { store().set(key, std::string(value)); }

// Unlike the numeric reads this converts nothing: a stored number or bool gives an empty string.
std::string UserDefaults::StringForKey(std::string_view key) {
    const detail::PrefValue* v = store().find(key);
    if (!v) return {};
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    return {};
}

bool UserDefaults::HasKey(std::string_view key) { return store().find(key) != nullptr; }
void UserDefaults::RemoveObjectForKey(std::string_view key) { store().erase(key); }
bool UserDefaults::Synchronize() { return store().save(); }

}  // namespace engine

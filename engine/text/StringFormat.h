#pragma once
// Composite formatting as the class library does it: "{index[,alignment][:format]}" items over an
// argument list, "{{" and "}}" for literal braces. A number is written by NumberFormat with the
// item's format; a string or bool ignores the format (bools read "True" and "False"); a null
// argument writes nothing. An alignment pads with spaces, on the left when positive, on the right
// when negative.
//
// A malformed item, an unmatched brace or an index without an argument raises FormatException.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/text/Culture.h"

namespace engine {

// One argument of a composite format.
class FormatArg {
public:
    // Writes a value of the caller's own type with an item's format (as a formattable object does).
    using Formatter = std::function<std::string(std::string_view format, const CultureInfo& culture)>;

    FormatArg() = default;  // null
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(int value) : value_(static_cast<std::int32_t>(value)) {}
    FormatArg(long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(value ? std::string(value) : std::string()) {
        if (!value) value_ = std::monostate{};
    }
    static FormatArg Custom(Formatter formatter) {
        FormatArg arg;
        arg.value_ = std::move(formatter);
        return arg;
    }

    // The argument's text for one item.
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Formatter> value_;
};

class StringFormat {
public:
    static std::string Format(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

    // In the current culture.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const FormatArg list[] = {FormatArg(), FormatArg(args)...};
        return Format(CultureInfo::CurrentCulture(), format, std::span<const FormatArg>(list + 1, sizeof...(Args)));
    }

    // In the invariant culture, for texts a program reads back.
    template <class... Args>
    static std::string FormatInvariant(std::string_view format, const Args&... args) {
        const FormatArg list[] = {FormatArg(), FormatArg(args)...};
        return Format(CultureInfo::InvariantCulture(), format, std::span<const FormatArg>(list + 1, sizeof...(Args)));
    }
};

}  // namespace engine

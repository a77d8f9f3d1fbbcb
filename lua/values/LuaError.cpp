/*
 * Expands numbered placeholders such as {0} into argument text and builds the error objects that
 * carry the result. Only the constructor taking a format and arguments expands; the other two keep
 * their message verbatim, braces included.
 */
#include "lua/values/LuaError.h"

#include "lua/values/LuaValue.h"

namespace lua {

std::string FormatMessage(std::string_view format, std::span<const LuaValue> arguments) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Doubled braces stand for themselves.
        if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() && format[i + 1] == format[i]) {
            // Copies one brace and steps past it; the loop's own increment skips its twin. "{{0}}"
            // thus yields "{0}" without touching the arguments.
            out += format[i++];
            continue;
        }
        if (format[i] == '{') {
            std::size_t close = format.find('}', i);
            // An unclosed brace or an empty "{}" is no placeholder and is copied as ordinary text.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t n = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9')
                        digits = false;
                    else
                        n = n * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                // With two arguments, "{5}" fails this test and stays in the message as written,
                // as does "{x}".
                if (digits && n < arguments.size()) {
                    const LuaValue& a = arguments[n];
                    if (!a.IsAbsent()) out += a.ToString();
                    // Resumes after the closing brace, so braces inside the inserted text are not
                    // expanded again.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

LuaError::LuaError(const std::string& message, LuaErrorKind kind) : std::runtime_error(message), kind_(kind) {}

LuaError::LuaError(const std::string& message, std::exception_ptr inner, LuaErrorKind kind)
    : std::runtime_error(message), kind_(kind), inner_(std::move(inner)) {}

LuaError::LuaError(std::string_view format, std::span<const LuaValue> arguments, LuaErrorKind kind)
    : std::runtime_error(FormatMessage(format, arguments)), kind_(kind) {}

}  // namespace lua

#pragma once
// The interpreter's error: every parse, run and host error leaves the interpreter as a LuaError.
// The kind says which of the host runtime's error classes the error stands for, for callers that
// tell them apart.

#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lua {

class LuaValue;

enum class LuaErrorKind {
    Error,               // a plain interpreter error
    Argument,            // an invalid argument (a syntax error reported by Parse)
    ArgumentOutOfRange,  // a position outside a list
    Index,               // a missing argument, value or element
    InvalidOperation,    // asking a multi-value for its type
    Overflow,            // a hexadecimal literal beyond 32 bits
    Format,              // a text that is not a number
    Host,                // an exception of host code, passed on
};

class LuaError : public std::runtime_error {
public:
    explicit LuaError(const std::string& message, LuaErrorKind kind = LuaErrorKind::Error);
    LuaError(const std::string& message, std::exception_ptr inner, LuaErrorKind kind = LuaErrorKind::Error);
    // The message is the format with each {n} replaced by the text of argument n.
    LuaError(std::string_view format, std::span<const LuaValue> arguments, LuaErrorKind kind = LuaErrorKind::Error);

    LuaErrorKind kind() const noexcept { return kind_; }
    const std::exception_ptr& inner() const noexcept { return inner_; }

private:
    LuaErrorKind kind_;
    std::exception_ptr inner_;
};

// The format rule of the third constructor, for messages built elsewhere.
std::string FormatMessage(std::string_view format, std::span<const LuaValue> arguments);

}  // namespace lua

#pragma once
// Errors the framework raises where the platform it was written for raises its own: a missing
// argument, a value of the wrong type, an operation that cannot be done in the current state.

#include <stdexcept>
#include <string>
#include <string_view>

namespace fp {

// An argument that must be given was null or empty; names the argument.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string_view paramName)
        : std::invalid_argument("Value cannot be null. Parameter name: " + std::string(paramName)),
          paramName_(paramName) {}
    const std::string& paramName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace fp

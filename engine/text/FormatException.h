#pragma once
// The class library's text errors: a malformed number, format text or date pattern, and a
// number that does not fit its type.

#include <stdexcept>

namespace engine {

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OverflowException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

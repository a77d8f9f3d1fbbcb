#pragma once
// Failures of the mesh tools: an application error with a fixed message, and the invalid-cast
// error of a table entry read as the wrong type.

#include <stdexcept>
#include <string>

namespace meshtools {

class MeshToolsError : public std::runtime_error {
public:
    explicit MeshToolsError(const std::string& message) : std::runtime_error(message) {}
};

class InvalidCastError : public MeshToolsError {
public:
    explicit InvalidCastError(const std::string& message) : MeshToolsError(message) {}
};

}  // namespace meshtools

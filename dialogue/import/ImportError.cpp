#include "dialogue/import/ImportError.h"

namespace dialogue {
namespace {

std::string Describe(const std::string& file, int line, const std::string& reason) {
    if (line <= 0) return file + ": " + reason;
    return file + ": line " + std::to_string(line) + ": " + reason;
}

}  // namespace

ImportError::ImportError(std::string file, int line, std::string reason)
    : std::runtime_error(Describe(file, line, reason)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

}  // namespace dialogue

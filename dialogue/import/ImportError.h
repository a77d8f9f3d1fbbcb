#pragma once
// What an importer throws for input it cannot read: the file, the line (1-based; 0 when the fault
// belongs to the whole file) and the reason. what() is "<file>: line <n>: <reason>", or
// "<file>: <reason>" without a line.

#include <stdexcept>
#include <string>

namespace dialogue {

class ImportError : public std::runtime_error {
public:
    ImportError(std::string file, int line, std::string reason);

    const std::string& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string file_;
    int line_ = 0;
    std::string reason_;
};

}  // namespace dialogue

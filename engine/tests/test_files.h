#pragma once
// Whole-file reads and writes for tests that check what the engine wrote.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

}  // namespace engine::testing

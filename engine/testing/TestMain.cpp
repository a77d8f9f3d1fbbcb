#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// Every test process keeps its preference files in a folder of its own, removed at the end,
// so no test touches the user's real data, even after a reset restores the default folder.
int main(int argc, char** argv) {
    std::string folder = (std::filesystem::temp_directory_path() / "coldquest-tests-XXXXXX").string();
    const bool haveFolder = ::mkdtemp(folder.data()) != nullptr;
    if (haveFolder) ::setenv("COLDQUEST_DATA_DIR", folder.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (haveFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return result;
}

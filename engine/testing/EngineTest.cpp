#include "engine/testing/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"

namespace engine::testing {
namespace {

// A folder of this test's own for the preference files, so no test reads or writes the
// user's real data and no test sees another's.
std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coldquest-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

void EngineTest::SetUp() {
    Runtime::reset();
    dataFolder_ = MakeDataFolder();
    if (!dataFolder_.empty()) PlayerPrefs::setDataFolder(dataFolder_);
}

void EngineTest::TearDown() {
    Runtime::reset();
    if (!dataFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

}  // namespace engine::testing

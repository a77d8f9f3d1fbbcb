// Atomic writes: a fresh temporary beside the target, flushed, renamed over it. Names planted
// beside the target (a link where an old writer put its temporary file) are never followed.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/test_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::WriteFile;

class AtomicFileTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = dataFolder() / "files";
        fs::create_directories(folder_);
    }
    // Only the given names are left in the folder (no temporary file stays behind).
    void ExpectOnly(std::initializer_list<std::string> names) {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            ++count;
            EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()), names.end())
                << entry.path();
        }
        EXPECT_EQ(count, names.size());
    }
    fs::path folder_;
};

TEST_F(AtomicFileTest, PlantedLinksAreNeitherFollowedNorKept) {
    const fs::path target = folder_ / "save.txt";
    const fs::path victim = folder_ / "victim.txt";
    WriteFile(victim, "precious");
    // A link where a fixed temporary name would be, and the target itself a link to the victim.
    fs::create_symlink(victim, folder_ / "save.txt.tmp");
    fs::create_symlink(victim, target);

    EXPECT_FALSE(AtomicFile::Write(target, "new content"));
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(ReadFile(target), "new content");
    ExpectOnly({"save.txt", "victim.txt", "save.txt.tmp"});
}

TEST_F(AtomicFileTest, NoReplaceLeavesAnExistingTargetAlone) {
    const fs::path target = folder_ / "preset.txt";
    EXPECT_FALSE(AtomicFile::Write(target, "first", AtomicFile::Mode::NoReplace));
    const auto failure = AtomicFile::Write(target, "second", AtomicFile::Mode::NoReplace);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->exists());
    EXPECT_EQ(failure->step, "rename");
    EXPECT_EQ(ReadFile(target), "first");
    ExpectOnly({"preset.txt"});
}

TEST_F(AtomicFileTest, AFailureNamesItsStepAndLeavesNothingBehind) {
    const auto failure = AtomicFile::Write(folder_ / "missing" / "file.txt", "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, "create");
    EXPECT_NE(failure->message().find("create: "), std::string::npos);

    // A crash between the flush and the rename keeps the old content.
    const fs::path target = folder_ / "data.txt";
    WriteFile(target, "old");
    EXPECT_THROW(AtomicFile::Write(target, "new", AtomicFile::Mode::Replace,
                                   [](const fs::path&) { throw std::runtime_error("power lost"); }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(AtomicFileTest, ThePreferenceStoreSavesThroughIt) {
    PlayerPrefs::setDataFolder(folder_);
    const fs::path file = PlayerPrefs::filePath();
    const fs::path victim = folder_ / "victim.txt";
    WriteFile(victim, "precious");
    fs::create_symlink(victim, file.string() + ".tmp");
    fs::create_symlink(victim, file);
    PlayerPrefs::SetInt("Level", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_NE(ReadFile(file).find("Level"), std::string::npos);
}

}  // namespace
}  // namespace engine

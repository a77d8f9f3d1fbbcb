// The preference store and the phone's user defaults: values by key, kept in a file that is
// replaced atomically, and an unreadable file kept rather than overwritten.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/UserDefaults.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/test_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::WriteFile;

// Writes values through the two key stores, drops everything in memory and checks what the files
// give back. Each test has a temporary folder of its own, and Restart plays the part of a new
// launch: only what was saved survives it. Other tests damage the file, interrupt a save or make
// it impossible, then check the return value, the number of logged errors and the file contents.
class PrefsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        PlayerPrefs::setDataFolder(folder_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ignored;
        // The form that takes an error code does not throw, so a folder that can't be removed does
        // not disturb the test's result.
        fs::remove_all(folder_, ignored);
    }
    // As a new run of the program: nothing in memory, the same data folder.
    void Restart() {
        Runtime::reset();
        PlayerPrefs::setDataFolder(folder_);
    }

    fs::path folder_;
};

TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
    // Holds the characters a line-based, tab-separated file has trouble with: newline, tab,
    // backslash and carriage return, plus quotes and a letter outside ASCII.
    const std::string awkward = "line one\nline\ttwo \\ \"quoted\" \u00e9\r";
    PlayerPrefs::SetInt("Quality", 3);
    // The smallest int, written as a sum because 2147483648 does not fit an int literal.
    PlayerPrefs::SetInt("Negative", -2147483647 - 1);
    PlayerPrefs::SetFloat("Volume", 0.1f);
    PlayerPrefs::SetString("Save", awkward);
    PlayerPrefs::SetString("key with\ttab and = sign", "");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::filePath(), folder_ / "playerprefs.txt");

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Negative"), -2147483647 - 1);
    // Compared exactly: the text in the file must carry enough digits to give back the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("Save"), awkward);
    EXPECT_TRUE(PlayerPrefs::HasKey("key with\ttab and = sign"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // A key holds one type: read as another it gives the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("Quality", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Quality", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);

    PlayerPrefs::DeleteAll();
    // Saves the emptied store, so that the restart shows the keys are gone from the file and not
    // just from memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
}

TEST_F(PrefsTest, UnsavedValuesAreSavedWhenTheApplicationQuits) {
    PlayerPrefs::SetInt("Level", 4);
    Runtime::step();
    // An ordinary frame writes nothing; values wait in memory for a save or a quit.
    EXPECT_FALSE(fs::exists(PlayerPrefs::filePath()));
    Application::Quit();
    // The quit is carried out by this step, which is where the unsaved value gets written.
    Runtime::step();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
}

TEST_F(PrefsTest, SavingWithoutReadingFirstKeepsWhatTheFileHeld) {
    PlayerPrefs::SetInt("A", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    // Nothing has been read since the restart. A save that wrote out the empty memory at this
    // point would wipe A.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("B", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);
}

TEST_F(PrefsTest, AnUnreadableFileIsReportedOnceAndKeptUntilTheNextSave) {
    const std::string header = "coldquest-prefs 1\n";
    // A good file has this header, one line per entry with type, key and value split by tabs, and
    // a closing line with the number of entries. Each sample breaks one of these rules; "end 2"
    // after a single entry, for instance, shows that one was lost.
    const std::string bad[] = {
        "\x01\x02 not a preference file",
        header + "i\tQuality\t3\n",                    // cut short: no closing line
        header + "i\tQuality\tthree\nend\t1\n",        // a value of the wrong form
        header + "q\tQuality\t3\nend\t1\n",            // an unknown type
        header + "i\tQuality\t3\nend\t2\n",            // an entry lost
        header + "s\tSave\tbad escape \\x\nend\t1\n",  // an escape that is not ours
    };
    int kept = 0;
    for (const std::string& content : bad) {
        Restart();
        const fs::path file = PlayerPrefs::filePath();
        WriteFile(file, content);
        LogCapture log;
        // The default comes back even where the Quality line itself is well formed: a file with
        // one fault is refused as a whole.
        EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), -1);
        EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
        PlayerPrefs::SetInt("Fresh", 1);
        // Three calls have touched the store by now, but the bad file is reported just once.
        EXPECT_EQ(log.count(LogType::Error), 1) << content;
        EXPECT_TRUE(log.contains(LogType::Error, file.string()));
        EXPECT_EQ(ReadFile(file), content) << "kept until the next save";

        ASSERT_TRUE(PlayerPrefs::Save());
        // Each broken file gets a name of its own: an earlier one kept aside is never replaced.
        ++kept;
        // The first file set aside gets the plain suffix, the second "-2", and so on up to "-6"
        // for the six samples.
        const std::string suffix = kept == 1 ? ".unreadable" : ".unreadable-" + std::to_string(kept);
        EXPECT_EQ(ReadFile(fs::path(file.string() + suffix)), content);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Fresh"), 1);
    }
    EXPECT_EQ(ReadFile(fs::path(PlayerPrefs::filePath().string() + ".unreadable")), bad[0]) << "the first is still there";
}

TEST_F(PrefsTest, ACrashBetweenWriteAndRenameLeavesThePreviousFile) {
    PlayerPrefs::SetString("Slot0", "first save");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadFile(PlayerPrefs::filePath());

    // The hook runs once the new contents are on disk under another name, but before that file
    // takes the real name. Throwing here stands in for the program dying at that moment.
    detail::PrefStore::setBeforeRenameHook([](const fs::path& written) {
        EXPECT_TRUE(fs::exists(written));
        throw std::runtime_error("power lost");
    });
    PlayerPrefs::SetString("Slot0", "second save");
    EXPECT_THROW(PlayerPrefs::Save(), std::runtime_error);
    EXPECT_EQ(ReadFile(PlayerPrefs::filePath()), before);

    // Also drops "second save" from memory, so the value read next can only come from the file.
    Restart();  // the hook goes with the reset
    EXPECT_EQ(PlayerPrefs::GetString("Slot0"), "first save");
    PlayerPrefs::SetString("Slot0", "third save");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Slot0"), "third save");
}

TEST_F(PrefsTest, AFailedSaveIsReportedOnceWithItsFolderUntilASaveSucceeds) {
    const fs::path blocker = folder_ / "file";
    // An ordinary file stands where a parent folder is needed, so the store's folder can't be
    // made, whichever user runs the test.
    WriteFile(blocker, "x");
    PlayerPrefs::setDataFolder(blocker / "sub");
    PlayerPrefs::SetInt("A", 1);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, (blocker / "sub").string()));
    // The game saves again, then quits: the same failure is not told twice more.
    PlayerPrefs::SetInt("A", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    // A is still unsaved, so quitting tries to save once more and fails as before.
    Application::Quit();
    Runtime::step();
    EXPECT_EQ(log.count(LogType::Error), 1);
    // After a save that succeeds, a failure is news again.
    fs::remove(blocker);
    // With the blocking file gone, the save can create the missing folders itself.
    ASSERT_TRUE(PlayerPrefs::Save());
    // The path is now a folder with contents, so it takes remove_all to clear it before the
    // blocking file is put back.
    fs::remove_all(blocker);
    WriteFile(blocker, "x");
    PlayerPrefs::SetInt("A", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.count(LogType::Error), 2);
}

TEST_F(PrefsTest, AnExplicitSaveKeepsAnUnreadableFileAsideThoughNothingChanged) {
    const fs::path file = PlayerPrefs::filePath();
    WriteFile(file, "not a preference file");
    {
        // Catches the expected error in a scope of its own, so that the capture further down
        // counts only what follows the restart.
        LogCapture quiet;
        EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    }
    // No value was set, yet an explicit save still moves the bad file aside and writes a good,
    // empty one.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".unreadable")), "not a preference file");
    Restart();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(log.count(LogType::Error), 0) << "an empty store was written in its place";
}

// A folder that may not be searched: the file cannot be read nor moved aside, and saying so is
// all the store does (no throw). Permissions bind only a user other than root.
TEST_F(PrefsTest, AFolderThatMayNotBeSearchedIsReportedNotThrown) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may search any folder";
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    // The contents are valid, so whatever fails below is due to the folder's permissions.
    WriteFile(locked / "playerprefs.txt", "coldquest-prefs 1\nend\t0\n");
    PlayerPrefs::setDataFolder(locked);
    // Write permission alone: without search permission, the files inside can't be opened or
    // renamed.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::replace);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    // Starts as true, so the check below passes only if Save really returned false.
    bool saved = true;
    EXPECT_NO_THROW(saved = PlayerPrefs::Save());
    // Restored before the remaining checks, so that TearDown can delete the folder.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.contains(LogType::Error, "cannot move the unreadable file"));
}

TEST_F(PrefsTest, UserDefaultsLiveInTheirOwnFileAndConvertNumbers) {
    UserDefaults::SetDouble("LastTime", 1.5e9);
    UserDefaults::SetInteger("GamePlayCount", 3);
    UserDefaults::SetBool("NeverRate", true);
    // The same key with another value in the other store: 3 and 99 must both survive, each in its
    // own file.
    PlayerPrefs::SetInt("GamePlayCount", 99);
    ASSERT_TRUE(UserDefaults::Synchronize());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(folder_ / "userdefaults.txt"));

    Restart();
    EXPECT_EQ(UserDefaults::DoubleForKey("LastTime"), 1.5e9);
    EXPECT_EQ(UserDefaults::IntegerForKey("GamePlayCount"), 3);
    EXPECT_EQ(UserDefaults::DoubleForKey("GamePlayCount"), 3.0);
    // Numbers convert on reading, unlike in PlayerPrefs. 1.5e9 is whole and below 2147483647, so
    // it fits even a 32-bit integer.
    EXPECT_EQ(UserDefaults::IntegerForKey("LastTime"), 1500000000);
    EXPECT_TRUE(UserDefaults::BoolForKey("NeverRate"));
    // A number other than zero reads as true, here 3; a key that was never set reads as false.
    EXPECT_TRUE(UserDefaults::BoolForKey("GamePlayCount"));
    EXPECT_FALSE(UserDefaults::BoolForKey("AppRated_1"));
    EXPECT_EQ(UserDefaults::IntegerForKey("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("GamePlayCount"), 99);
    UserDefaults::RemoveObjectForKey("NeverRate");
    EXPECT_FALSE(UserDefaults::HasKey("NeverRate"));
}

}  // namespace
}  // namespace engine

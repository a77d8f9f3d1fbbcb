// The os library: date parts and patterns on a fixed clock, time from the year 1, whole clock,
// and the sandboxed entries that touch nothing.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/text/DateTime.h"
#include "lua/tests/LuaTestSupport.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;

// Runs the os functions against a clock pinned with DateTime::SetFixedNow, so dates can be
// compared exactly. The pinned time is shared by the whole process, so TearDown clears it, or
// later tests would go on seeing 2023.
class OsLibraryTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        engine::DateTime::SetFixedNow(std::nullopt);
        EngineTest::TearDown();
    }
};

TEST_F(OsLibraryTest, DateOnAFixedClock) {
    // 2023-01-01 was a Sunday.
    engine::DateTime::SetFixedNow(engine::DateTime(2023, 1, 1, 13, 4, 5));
    // Weekdays count from 0, so Sunday is 0 where standard Lua gives 1, while the day of the year
    // starts at 1.
    EXPECT_EQ(RunShown("local t = os.date('*t') return t.year, t.month, t.day, t.hour, t.min, t.sec, t.wday, t.yday"),
              "(2023, 1, 1, 13, 4, 5, 0, 1)");
    EXPECT_EQ(RunShown("return type(os.date('*t').isdst)"), "'boolean'");
    EXPECT_EQ(RunShown("return os.date('yyyy-MM-dd HH:mm:ss')"), "'2023-01-01 13:04:05'");
    // A number in place of a pattern gives the same text as the pattern 'G'.
    EXPECT_EQ(RunShown("return os.date(5) == os.date('G')"), "true");
    // Seconds from the year 1, not from 1970.
    EXPECT_EQ(RunShown("return os.time() > 6.3e10"), "true");
    // From the year 1 to 2023 is about 6.38e10 seconds, against some 1.67e9 from 1970. The exact
    // step is checked as a difference between two pinned times, so this value must be taken before
    // the clock moves.
    double before = testing::Run("return os.time()").Number();
    engine::DateTime::SetFixedNow(engine::DateTime(2023, 1, 1, 13, 4, 6));
    EXPECT_DOUBLE_EQ(testing::Run("return os.time()").Number() - before, 1.0);
}

TEST_F(OsLibraryTest, ClockAndSandboxedEntries) {
    EXPECT_EQ(RunShown("local c = os.clock() return c == math.floor(c)"), "true");
    // os.exit returns 0 and the chunk goes on to evaluate the entries after it, so the process is
    // not ended.
    EXPECT_EQ(RunShown("return os.execute('ls'), os.exit(3), os.getenv('HOME'), os.rename('a', 'b'), os.tmpname()"),
              "(1, 0, nil, nil, nil)");
    EXPECT_NE(ErrorOf("return os.date()"), "");
}

TEST_F(OsLibraryTest, RemoveTouchesNoFile) {
    auto dir = std::filesystem::temp_directory_path() / "lualib_os_remove";
    std::filesystem::create_directories(dir);
    auto file = dir / "keep.txt";
    std::ofstream(file) << "x";
    EXPECT_EQ(RunShown("return os.remove('" + file.generic_string() + "')"), "nil");
    // The nil above would not reveal a deletion; this check does.
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lua

// The demo's level played headless, as `./run demo` plays it: the facts of its log, in order.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "tools/demo/Demo.h"
#include "tools/demo/DemoLog.h"

namespace demo {
namespace {

struct Played {
    int status = -1;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

class DemoTest : public engine::testing::EngineTest {
protected:
    static Played Play(std::filesystem::path database = DEMO_DATA_DIR "/outpost-database.json") {
        DemoLog log(false);
        DemoOptions options;
        options.databaseFile = std::move(database);
        Played p;
        p.status = Demo::Run(options, log);
        p.lines = log.lines();
        p.errors = log.errors();
        return p;
    }

    // The event lines without their time stamps.
    static std::vector<std::string> Events(const Played& p) {
        std::vector<std::string> events;
        for (const std::string& line : p.lines) {
            const auto at = line.find("s  ");
            if (at != std::string::npos && at <= 8) events.push_back(line.substr(at + 3));
        }
        return events;
    }

    // Where `text` stands among the events, or -1.
    static long IndexOf(const std::vector<std::string>& events, const std::string& text) {
        const auto it = std::find(events.begin(), events.end(), text);
        return it == events.end() ? -1 : it - events.begin();
    }
};

TEST_F(DemoTest, WalksToTheWardenAndTakesTheQuestByAClick) {
    const Played p = Play();
    ASSERT_EQ(p.status, 0) << (p.errors.empty() ? p.lines.back() : p.errors.front());
    const std::vector<std::string> events = Events(p);
    const std::vector<std::string> inOrder = {
        "level \"Outpost\" loaded",
        "key W down: walking north",
        "conversation \"Warden\" starts",
        "subtitle  Warden: \"Halt. Something is loose on the range behind this wall.\"",
        "subtitle  Warden: \"Will you bring the target down for me?\"",
        "response menu: [1] \"I'll take care of it.\" [2] \"Not my problem.\"",
        "click on the button \"I'll take care of it.\"",
        "subtitle  Warden: \"Good. Your pistol has ten rounds in reserve. Make them count.\"",
        "conversation \"Warden\" ends",
        "variable Agreed = true",
        "quest \"Clear the Range\" is active",
    };
    long last = -1;
    for (const std::string& fact : inOrder) {
        const long at = IndexOf(events, fact);
        ASSERT_GT(at, last) << "missing or out of order: " << fact;
        last = at;
    }
    // The other branch and the refusal never play in a first run.
    EXPECT_EQ(IndexOf(events, "subtitle  Warden: \"Then keep out of my way.\""), -1);
    EXPECT_EQ(IndexOf(events, "subtitle  Warden: \"You gave me your word. The range is waiting.\""), -1);
}

TEST_F(DemoTest, TwoFreshRunsPrintTheSameLog) {
    const Played first = Play();
    engine::Runtime::reset();
    const Played second = Play();
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.lines, second.lines);
}

// A subsystem's error fails the run: here the database file, cut short, cannot be read.
TEST_F(DemoTest, AnErrorLoggedByASubsystemFailsTheRun) {
    const std::filesystem::path broken = dataFolder() / "outpost-database.json";
    std::ifstream in(DEMO_DATA_DIR "/outpost-database.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(broken) << text.substr(0, text.size() / 2);
    const Played p = Play(broken);
    EXPECT_EQ(p.status, 1);
    ASSERT_FALSE(p.errors.empty());
    EXPECT_NE(p.errors.front().find(broken.string()), std::string::npos) << p.errors.front();
}

}  // namespace
}  // namespace demo

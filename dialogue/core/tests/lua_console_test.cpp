/*
 * Drives a LuaConsole through injected key presses and engine frames, then reads its public state.
 * Input takes effect when Runtime::step runs a frame, so the helpers step after each press and
 * release. Where the keys themselves are not under test, the cases set the input and call the
 * console's methods directly.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tools/LuaConsole.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIHooks.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class LuaConsoleTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::detail::EnsureGUIHooks();
        // The resolution is fixed because the expected window rectangle follows from it.
        engine::Screen::SetResolution(1024, 768, false);
        console = engine::GameObject::Create("Console")->AddComponent<LuaConsole>();
        engine::Runtime::step();
    }
    // Press and release fall in separate frames, so the key is up again afterwards and the next
    // Tap of the same key counts as a new press.
    void Tap(engine::KeyCode key) {
        engine::InputInjection::PressKey(key);
        engine::Runtime::step();
        engine::InputInjection::ReleaseKey(key);
        engine::Runtime::step();
    }
    // The first key stays down for the whole tap of the second; releasing it earlier would leave
    // two single presses instead of a combination.
    void Combination() {
        engine::InputInjection::PressKey(console->firstKey);
        engine::Runtime::step();
        Tap(console->secondKey);
        engine::InputInjection::ReleaseKey(console->firstKey);
        engine::Runtime::step();
    }
    void Enter(const std::string& command) {
        console->input = command;
        Tap(engine::KeyCode::Return);
    }
    LuaConsole* console = nullptr;
};

TEST_F(LuaConsoleTest, TheCombinationOpensAndClosesAndPausesTime) {
    console->pauseWhileOpen = true;
    Tap(console->secondKey);
    EXPECT_FALSE(console->visible);
    Combination();
    EXPECT_TRUE(console->visible);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The window sits in the top right corner: 768 + 256 reaches the screen width of 1024.
    EXPECT_EQ(console->windowRect.x, 768.0f);
    EXPECT_EQ(console->windowRect.y, 0.0f);
    EXPECT_EQ(console->windowRect.width, 256.0f);
    EXPECT_EQ(console->windowRect.height, 256.0f);
    Combination();
    EXPECT_FALSE(console->visible);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Combination();
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(console->visible);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LuaConsoleTest, CommandsRunAndTheHistoryKeepsAllButTheOldest) {
    console->setVisible(true);
    engine::Runtime::step();
    Enter("");
    EXPECT_TRUE(console->history.empty());
    Enter("return 1 + 1");
    EXPECT_EQ(console->output, "Result: 2");
    Enter("x = 3");
    EXPECT_EQ(console->output, "Result: (no value)");
    Enter("return {a = 1}");
    EXPECT_EQ(console->output, "Result: Table:\n[a]: 1\n");
    // History is walked from the newest command backwards, and stepping down past the newest one
    // empties the input.
    Tap(engine::KeyCode::UpArrow);
    EXPECT_EQ(console->input, "return {a = 1}");
    Tap(engine::KeyCode::UpArrow);
    EXPECT_EQ(console->input, "x = 3");
    Tap(engine::KeyCode::DownArrow);
    EXPECT_EQ(console->input, "return {a = 1}");
    Tap(engine::KeyCode::DownArrow);
    EXPECT_EQ(console->input, "");
    for (int i = 0; i < 25; ++i) {
        console->input = "y = " + std::to_string(i);
        console->RunCommand();
    }
    // 3 earlier commands and 25 new ones make 28, of which the last 19 are kept: y = 6 up to y =
    // 24. A move of -100 therefore stops at y = 6.
    ASSERT_EQ(console->history.size(), 19u);
    EXPECT_EQ(console->history.back(), "y = 24");
    console->MoveHistory(-100);
    EXPECT_EQ(console->input, "y = 6");
}

TEST_F(LuaConsoleTest, ATableThatCannotBeShownGivesTheErrorText) {
    engine::LogCapture quiet;
    console->input = "return {1, b = 2}";
    console->RunCommand();
    // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(console->output.rfind(LuaConsole::ErrorPrefix, 0), 0u) << console->output;
    EXPECT_EQ(console->history.size(), 1u);
}

TEST_F(LuaConsoleTest, ItRefusesToOpenInAReleaseBuild) {
    engine::Debug::setIsDebugBuild(false);
    Combination();
    EXPECT_FALSE(console->visible);
    console->setVisible(true);
    EXPECT_FALSE(console->visible);
    LuaConsole::allowInReleaseBuilds = true;
    console->setVisible(true);
    EXPECT_TRUE(console->visible);
    // The flag is static and would carry over into later tests if it stayed set.
    LuaConsole::allowInReleaseBuilds = false;
}

}  // namespace
}  // namespace dialogue

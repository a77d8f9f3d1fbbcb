// The on-screen keyboard: open, close through active, one showing at a time, the log, reset.

#include <gtest/gtest.h>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using TouchScreenKeyboardTest = testing::EngineTest;
using Kind = TouchScreenKeyboard::Record::Kind;

TEST_F(TouchScreenKeyboardTest, OpensWithTheTextAndActiveFalseClosesItOnce) {
    auto keyboard = TouchScreenKeyboard::Open("Ann");
    EXPECT_EQ(keyboard->text(), "Ann");
    EXPECT_TRUE(keyboard->active());
    EXPECT_FALSE(keyboard->done());
    EXPECT_TRUE(TouchScreenKeyboard::visible());

    // The Closed record carries the text at the time of closing, while the Opened record keeps the
    // text given to Open: "Anna" against "Ann".
    keyboard->setText("Anna");
    keyboard->setActive(false);
    // Only the first setActive(false) is logged; after this repeat and the attempt to reopen, the
    // log still holds two records.
    keyboard->setActive(false);
    keyboard->setActive(true);  // a closed keyboard stays closed
    EXPECT_FALSE(keyboard->active());
    // Closing through active does not count as finishing, so done stays false; the next test
    // reaches done through Finish.
    EXPECT_FALSE(keyboard->done());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    ASSERT_EQ(TouchScreenKeyboard::Log().size(), 2u);
    EXPECT_EQ(TouchScreenKeyboard::Log()[0].kind, Kind::Opened);
    EXPECT_EQ(TouchScreenKeyboard::Log()[0].text, "Ann");
    EXPECT_EQ(TouchScreenKeyboard::Log()[1].kind, Kind::Closed);
    EXPECT_EQ(TouchScreenKeyboard::Log()[1].text, "Anna");
}

TEST_F(TouchScreenKeyboardTest, OpeningAnotherClosesTheOneShowingAndFinishIsDone) {
    auto first = TouchScreenKeyboard::Open("a");
    auto second = TouchScreenKeyboard::Open("b");
    EXPECT_FALSE(first->active());
    EXPECT_TRUE(second->active());
    EXPECT_EQ(TouchScreenKeyboard::OpenCount(), 2);
    // The test has closed nothing itself yet: this one close comes from Open, replacing the
    // keyboard that was showing.
    EXPECT_EQ(TouchScreenKeyboard::CloseCount(), 1);

    second->Finish();
    EXPECT_TRUE(second->done());
    EXPECT_FALSE(second->active());
    EXPECT_EQ(TouchScreenKeyboard::CloseCount(), 2);
}

TEST_F(TouchScreenKeyboardTest, ResetEmptiesTheLogAndAnOldKeyboardLeavesTheNewLogAlone) {
    auto old = TouchScreenKeyboard::Open("x");
    Runtime::reset();
    EXPECT_TRUE(TouchScreenKeyboard::Log().empty());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    // This keyboard was showing when the reset came and is still held here, so closing it could
    // write a Closed record into the emptied log; none may appear.
    old->setActive(false);
    EXPECT_TRUE(TouchScreenKeyboard::Log().empty());
}

}  // namespace
}  // namespace engine

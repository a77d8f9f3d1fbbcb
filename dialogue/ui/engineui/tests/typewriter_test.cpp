/*
 * Runs the typewriter effect on a label and checks the text during and after typing, along with
 * the events it fires. Type prepares a label and its effect, and stepping the runtime then moves
 * the typing on. Listeners are added before the first step so that the counts take in the whole
 * run. The last test is about components instead: duplicates on one object shrink to one.
 */
#include <gtest/gtest.h>

#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/runtime/Runtime.h"

namespace dialogue {
namespace {

using Typewriter = testing::EngineUIFixture;

// Every opened tag of the kinds the typewriter balances is closed again.
bool Balanced(const std::string& text) {
    // Each search resumes one character past the last match until nothing is found. For
    // "<b>Go</b>" the opening and closing tags both count 1.
    auto count = [&text](const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    return count("<b>") == count("</b>") && count("<i>") == count("</i>") && count("<color=") == count("</color>") &&
           count("<size=") == count("</size>");
}

// The speed is set before any frame runs, so it holds from the first character. At the default of
// 50, a character takes 0.02 seconds.
UnityUITypewriterEffect* Type(engine::Text* label, const std::string& text, float cps = 50.0f) {
    label->setText(text);
    auto* effect = label->gameObject()->AddComponent<UnityUITypewriterEffect>();
    effect->charactersPerSecond = cps;
    return effect;
}

TEST_F(Typewriter, KeepsTagsBalancedPausesOnCodesAndNeverShowsThem) {
    engine::Text* label = TextAt("Line");
    UnityUITypewriterEffect* effect = Type(label, "<b>Go</b> <color=#ff0000ff>on\\.</color><size=20>, <i>then</i></size>.");
    int characters = 0, ends = 0;
    effect->onCharacter.AddListener(engine::UnityEvent<>::Action::Lambda([&] { ++characters; }));
    effect->onEnd.AddListener(engine::UnityEvent<>::Action::Lambda([&] { ++ends; }));
    float pausedFor = 0.0f;
    std::string last;
    // Frame 0 runs even if typing has not begun yet, and the limit of 300 ends the loop if it
    // never finishes.
    for (int frame = 0; frame < 300 && (effect->IsPlaying() || frame == 0); ++frame) {
        engine::Runtime::step();
        ASSERT_TRUE(Balanced(label->text())) << label->text();
        const std::string shown = label->visibleText();
        ASSERT_EQ(shown.find('\\'), std::string::npos) << shown;
        // Adds time only when the text is the same as one frame earlier, so the frame that first
        // shows "Go on" is not counted.
        if (shown == last && shown == "Go on") pausedFor += engine::Runtime::frameDelta();
        last = shown;
    }
    EXPECT_EQ(label->text(), "<b>Go</b> <color=#ff0000ff>on</color><size=20>, <i>then</i></size>.");
    // The visible text "Go on, then." has 12 characters, spaces and punctuation included. Tags and
    // the pause code add none.
    EXPECT_EQ(characters, 12);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(pausedFor, 1.0f, 0.1f);
}

TEST_F(Typewriter, QuarterPauseAndInstantSpans) {
    engine::Text* label = TextAt("Line");
    UnityUITypewriterEffect* effect = Type(label, "a\\,b\\>instant text\\<c");
    int characters = 0;
    effect->onCharacter.AddListener(engine::UnityEvent<>::Action::Lambda([&] { ++characters; }));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        engine::Runtime::step();
        // Stores a text only when it differs from the last one, which leaves the sequence of
        // distinct screens.
        if (shown.empty() || shown.back() != label->visibleText()) shown.push_back(label->visibleText());
    }
    // The instant span comes in one step, without its characters counting.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "abinstant text"), shown.end());
    // A half-shown span would mean that its words were typed one by one.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "abinstant"), shown.end());
    // Only a, b and c are typed.
    EXPECT_EQ(characters, 3);
    EXPECT_EQ(label->text(), "abinstant textc");
    // The five known codes are removed, while the unknown \x stays as written.
    EXPECT_EQ(UnityUITypewriterEffect::StripRPGMakerCodes("\\.a\\,b\\^c\\>d\\<e\\x"), "abcde\\x");
}

TEST_F(Typewriter, StopWritesTheWholeTextOnceAndNothingWhenIdle) {
    engine::Text* label = TextAt("Line");
    UnityUITypewriterEffect* effect = Type(label, "Hello\\. there");
    int ends = 0;
    effect->onEnd.AddListener(engine::UnityEvent<>::Action::Lambda([&] { ++ends; }));
    engine::Runtime::step(3);
    ASSERT_TRUE(effect->IsPlaying());
    // No frame runs between this call and the checks, so Stop itself must write the text and fire
    // the end event.
    effect->Stop();
    EXPECT_EQ(label->text(), "Hello there");
    EXPECT_EQ(ends, 1);
    effect->Stop();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text(), "Hello there");
}

TEST_F(Typewriter, AtZeroSpeedTheControlKeepsItsTextWithoutCodes) {
    engine::Text* label = TextAt("Line");
    UnityUITypewriterEffect* effect = Type(label, "Wait\\. here", 0.0f);
    int begins = 0;
    effect->onBegin.AddListener(engine::UnityEvent<>::Action::Lambda([&] { ++begins; }));
    engine::Runtime::step(2);
    EXPECT_EQ(label->text(), "Wait here");
    // At zero speed typing never starts, so no begin event is due even though the codes are
    // removed.
    EXPECT_EQ(begins, 0);
}

TEST_F(Typewriter, OnlyTheLowestIdDuplicateSurvives) {
    engine::Text* label = TextAt("Line");
    engine::GameObject* go = label->gameObject();
    // While the object is inactive none of the three effects wakes, so all exist before the first
    // one looks for duplicates.
    go->SetActive(false);
    auto* first = go->AddComponent<UnityUITypewriterEffect>();
    go->AddComponent<UnityUITypewriterEffect>();
    go->AddComponent<UnityUITypewriterEffect>();
    go->SetActive(true);
    engine::Runtime::step();
    std::vector<UnityUITypewriterEffect*> left = go->GetComponents<UnityUITypewriterEffect>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], first);
}

}  // namespace
}  // namespace dialogue

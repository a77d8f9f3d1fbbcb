#include <gtest/gtest.h>

#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/ui/engineui/UnityUIColorText.h"
#include "dialogue/ui/engineui/UnityUIContinueButtonFastForward.h"
#include "dialogue/ui/engineui/UnityUIIgnorePauseCodes.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::Runtime;

class TextEffects : public testing::EngineUIFixture {
protected:
    // A white label and a colour swap of `highlight` on it.
    UnityUIColorText* Highlighter(const std::string& name, engine::Color highlight) {
        label = TextAt(name);
        label->setColor(engine::Color::white);
        auto* colour = label->gameObject()->AddComponent<UnityUIColorText>();
        colour->color = highlight;
        return colour;
    }
    engine::Text* label = nullptr;
};

TEST_F(TextEffects, RestoringGivesTheColourFromBeforeTheFirstHighlight) {
    UnityUIColorText* colour = Highlighter("Label", engine::Color::red);
    colour->ApplyColor();
    EXPECT_EQ(label->color(), engine::Color::red);
    colour->color = engine::Color::blue;
    colour->ApplyColor();  // hover over a button already selected
    EXPECT_EQ(label->color(), engine::Color::blue);
    colour->RestoreColor();
    EXPECT_EQ(label->color(), engine::Color::white);
    // A colour set between highlights is the one the next highlight comes back to.
    label->setColor(engine::Color::green);
    colour->ApplyColor();
    colour->RestoreColor();
    EXPECT_EQ(label->color(), engine::Color::green);
}

// A highlight never restored (its button hidden under the pointer, no exit heard) is over once
// the label shows another colour: the next menu greys the reused button, the pointer highlights
// it again, and the restore gives that grey. A copy made mid-highlight restores the label's own
// colour, not the highlight it copied.
TEST_F(TextEffects, ARestoreGivesTheColourTheLabelHadWhenItsHighlightBegan) {
    UnityUIColorText* colour = Highlighter("Response", engine::Color::yellow);
    colour->ApplyColor();
    label->setColor(engine::Color::gray);  // the next menu's greyed-out response
    colour->ApplyColor();
    EXPECT_EQ(label->color(), engine::Color::yellow);
    colour->RestoreColor();
    EXPECT_EQ(label->color(), engine::Color::gray);

    label->setColor(engine::Color::white);
    colour->ApplyColor();
    engine::GameObject* copy = engine::Object::Instantiate(label->gameObject());
    auto* copied = copy->GetComponent<UnityUIColorText>();
    ASSERT_EQ(copy->GetComponent<engine::Text>()->color(), engine::Color::yellow);
    copied->RestoreColor();
    EXPECT_EQ(copy->GetComponent<engine::Text>()->color(), engine::Color::white);
    copied->ApplyColor();
    copied->RestoreColor();
    EXPECT_EQ(copy->GetComponent<engine::Text>()->color(), engine::Color::white);
    colour->RestoreColor();
    EXPECT_EQ(label->color(), engine::Color::white) << "the original keeps its own";
}

class ContinuingUI : public testing::TestDialogueUI {
public:
    int continues = 0;
    void OnContinue() override { ++continues; }
};

TEST_F(TextEffects, AFastForwardCompletesTheTypingLineAndTheNextClickContinues) {
    auto* ui = Element("Dialogue UI", {400, 300}, {800, 600})->gameObject()->AddComponent<ContinuingUI>();
    engine::Text* line = TextAt("Line", ui->transform());
    line->setText("A long line that takes a while to type.");
    auto* typewriter = line->gameObject()->AddComponent<UnityUITypewriterEffect>();
    typewriter->charactersPerSecond = 10.0f;
    engine::Button* button = MakeButton("Continue", {400, 100}, {100, 30}, ui->transform());
    auto* fastForward = button->gameObject()->AddComponent<UnityUIContinueButtonFastForward>();
    fastForward->typewriterEffect = engine::Ref<UnityUITypewriterEffect>(typewriter);
    button->onClick().AddPersistentListener(fastForward, "OnFastForward");
    Runtime::step(5);
    ASSERT_TRUE(typewriter->IsPlaying());

    ASSERT_TRUE(engine::UIDriver::ClickButton("Continue"));
    EXPECT_FALSE(typewriter->IsPlaying());
    EXPECT_EQ(line->text(), "A long line that takes a while to type.");
    EXPECT_EQ(ui->continues, 0) << "the dialogue UI was found above the button but not asked";
    ASSERT_TRUE(engine::UIDriver::ClickButton("Continue"));
    EXPECT_EQ(ui->continues, 1);
}

TEST_F(TextEffects, PauseCodesAreTakenOutAlsoWhenWrittenLaterInTheFrameAndPlainTextIsLeftAlone) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"Wait\\. for it\\, now\\>!\\<", "Wait for it now!"}, Case{"<b>Plain</b> text", "<b>Plain</b> text"}}) {
        engine::Text* label = TextAt("Label");
        label->setText(c.text);
        label->gameObject()->AddComponent<UnityUIIgnorePauseCodes>();
        EXPECT_EQ(label->text(), c.shown);
    }
    engine::Text* later = TextAt("Later");
    later->setText("\\.");
    later->gameObject()->AddComponent<UnityUIIgnorePauseCodes>();
    later->setText("Then\\. more");  // written after the enable, in the same frame
    Runtime::step(2);
    EXPECT_EQ(later->text(), "Then more");
}

}  // namespace
}  // namespace dialogue

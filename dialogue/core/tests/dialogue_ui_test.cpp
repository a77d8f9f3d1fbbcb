/*
 * Drives a test double of the dialogue UI through opening, alerts, subtitles, response menus,
 * clicks and the continue message, then checks what its root and panels show. The fixture puts
 * dialogue time in custom mode and creates the UI without stepping the runtime. A test that needs
 * a started UI therefore calls Runtime::step() first, because that step runs Start, which hides
 * everything. Faults are provoked through flags on the double and read back from a LogCapture,
 * while the continue message is observed by a listener component on the manager's object.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using testing::TestDialogueUI;

// Stands in for the conversation view: takes the continue message on the manager's object.
class ContinueListener : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ContinueListener, engine::MonoBehaviour>& c) {
        // Binds the message name to the handler, so a message sent by name to the game object can
        // reach this component.
        c.method(ContinueMessage, &ContinueListener::OnConversationContinue);
    }
    void OnConversationContinue(AbstractDialogueUI* ui) { senders.push_back(ui); }
    // Kept in order of arrival, so a test can check both how often the message came and which UI
    // sent it.
    std::vector<AbstractDialogueUI*> senders;
};

class DialogueUIBase : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Custom mode lets a test place the clock at exact seconds with setTime instead of waiting
        // for real time.
        DialogueTime::setMode(TimeMode::Custom);
        // No step runs here, so Start is still pending when the test body begins. The first test
        // relies on that to call Open() ahead of Start.
        ui = engine::GameObject::Create("UI")->AddComponent<TestDialogueUI>();
    }

    // Only the character type and the text differ between the lines built here. The type is what
    // picks the subtitle area.
    Subtitle Line(CharacterType type, const char* text) {
        return Subtitle(CharacterInfo(1, "", nullptr, type, nullptr), CharacterInfo(), FormattedText(text), "", "",
                        nullptr);
    }

    TestDialogueUI* ui = nullptr;
};

TEST_F(DialogueUIBase, OpenBeforeStartEndsOpen) {
    ui->Open();
    engine::Runtime::step();  // Start hides everything, then opens again
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_TRUE(ui->root.visible);
    EXPECT_TRUE(ui->dialogue.panelShown);
}

TEST_F(DialogueUIBase, StartHidesAllAndAMissingGroupDisablesTheUI) {
    engine::Runtime::step();
    EXPECT_FALSE(ui->root.visible);
    EXPECT_FALSE(ui->dialogue.npc.active);
    EXPECT_TRUE(ui->enabled());

    auto* broken = engine::GameObject::Create("Broken")->AddComponent<TestDialogueUI>();
    // Must be set before the step below, since Start is where the missing controls are noticed.
    broken->noDialogueControls = true;
    engine::LogCapture log;
    engine::Runtime::step();
    EXPECT_FALSE(broken->enabled());
    // Start disables the UI without logging anything. The missing controls are reported only
    // later, when ShowResponses is called.
    EXPECT_EQ(log.count(), 0);
}

TEST_F(DialogueUIBase, AnAlertWhileNeverOpenedShowsTheRootAndExpiresAlone) {
    engine::Runtime::step();
    // Marked as shown by hand, so the check after ShowAlert proves that the alert itself hides the
    // dialogue panel while turning the root on.
    ui->dialogue.panelShown = true;
    ui->ShowAlert("Quest updated", 2.0f);
    EXPECT_FALSE(ui->dialogue.panelShown);
    EXPECT_TRUE(ui->root.visible);
    EXPECT_TRUE(ui->alert.active);
    EXPECT_EQ(ui->alert.message, "Quest updated");

    // The alert lasts 2 seconds: it survives the step at 1.0 and is gone after the step at 2.5.
    // Each setTime is followed by a step, which gives the UI a frame to notice the new time.
    DialogueTime::setTime(1.0f);
    engine::Runtime::step();
    EXPECT_TRUE(ui->alert.active);
    DialogueTime::setTime(2.5f);
    engine::Runtime::step();
    EXPECT_FALSE(ui->alert.active);
    EXPECT_TRUE(ui->root.visible);  // only the alert panel goes

    ui->ShowAlert("", 5.0f);  // an empty message hides the panel
    EXPECT_FALSE(ui->alert.active);
}

TEST_F(DialogueUIBase, CloseAndHideAlertKeepTheRootWhileSomethingElseShows) {
    engine::Runtime::step();
    ui->Open();
    ui->ShowAlert("Careful", 10.0f);
    // The alert is still up, so closing takes away the conversation panels but leaves the root
    // that the alert needs.
    ui->Close();
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_TRUE(ui->root.visible);
    EXPECT_FALSE(ui->dialogue.npc.active);

    // The mirror case: the alert goes while the conversation is open, so the root stays. It is
    // hidden only by the last Close(), when neither of the two is left.
    ui->Open();
    ui->HideAlert();
    EXPECT_FALSE(ui->alert.active);
    EXPECT_TRUE(ui->root.visible);
    ui->Close();
    EXPECT_FALSE(ui->root.visible);
}

TEST_F(DialogueUIBase, ResponseMenusAndTheirTimers) {
    engine::Runtime::step();
    const Subtitle reminder = Line(CharacterType::NPC, "Well?");
    const std::vector<Response> two{Response(FormattedText("Yes"), nullptr, true),
                                    Response(FormattedText("No"), nullptr, false)};
    ui->ShowResponses(&reminder, two, 0.0f);
    EXPECT_TRUE(ui->dialogue.menu.active);
    // Both responses get a button, including the one built with false as its last argument.
    EXPECT_EQ(ui->dialogue.menu.buttons.size(), 2u);
    EXPECT_EQ(ui->dialogue.menu.reminder.text, "Well?");
    // A timeout of 0 starts no timer.
    EXPECT_TRUE(ui->dialogue.menu.timers.empty());

    ui->ShowResponses(&reminder, {}, 3.0f);  // an empty menu hides, and still starts its timer
    EXPECT_FALSE(ui->dialogue.menu.active);
    EXPECT_EQ(ui->dialogue.menu.timers, std::vector<float>{3.0f});

    ui->ShowResponses(&reminder, two, 4.0f);
    ui->HideResponses();
    EXPECT_FALSE(ui->dialogue.menu.active);
}

TEST_F(DialogueUIBase, ResponseMenuFaultsAreLoggedInEveryBuild) {
    engine::Runtime::step();
    // Switched off first, to prove that these errors do not depend on a debug build.
    engine::Debug::setIsDebugBuild(false);
    const std::vector<Response> one{Response(FormattedText("Yes"), nullptr, true)};
    engine::LogCapture log;
    ui->dialogue.noMenu = true;
    ui->ShowResponses(nullptr, one, 0.0f);
    EXPECT_TRUE(log.contains(engine::LogType::Error, AbstractDialogueUI::MissingResponseMenuMessage));
    // Each fault flag is cleared before the next is set, so each logged error has exactly one
    // cause.
    ui->dialogue.noMenu = false;

    ui->noDialogueControls = true;
    ui->ShowResponses(nullptr, one, 0.0f);
    EXPECT_TRUE(log.contains(engine::LogType::Error, AbstractDialogueUI::MissingDialogueControlsMessage));
    ui->noDialogueControls = false;

    ui->dialogue.menu.throwNullReference = true;
    ui->ShowResponses(nullptr, one, 2.0f);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "failed to show responses: no button template"));
    // The timeout was 2, yet no timer started: the failure in showing the menu comes first and
    // skips that step.
    EXPECT_TRUE(ui->dialogue.menu.timers.empty());
    // The capture is not cleared in between, so this counts one error for each of the three
    // faults.
    EXPECT_EQ(log.count(engine::LogType::Error), 3);

    // Only null references are caught.
    ui->dialogue.menu.throwNullReference = false;
    ui->dialogue.menu.throwOther = true;
    EXPECT_THROW(ui->ShowResponses(nullptr, one, 0.0f), std::logic_error);
}

TEST_F(DialogueUIBase, SubtitlesGoToTheSpeakersArea) {
    engine::Runtime::step();
    ui->ShowSubtitle(Line(CharacterType::PC, "I go."));
    EXPECT_TRUE(ui->dialogue.pc.active);
    EXPECT_EQ(ui->dialogue.pc.text, "I go.");
    EXPECT_FALSE(ui->dialogue.npc.active);
    ui->ShowSubtitle(Line(static_cast<CharacterType>(7), "Odd type"));
    EXPECT_EQ(ui->dialogue.pc.text, "Odd type");
    ui->ShowSubtitle(Line(CharacterType::NPC, "Hello."));
    EXPECT_EQ(ui->dialogue.npc.text, "Hello.");
    ui->ShowContinueButton(Line(CharacterType::NPC, "x"));
    EXPECT_TRUE(ui->dialogue.npc.continueButton);

    ui->ShowSubtitle(Line(CharacterType::NPC, ""));  // an empty line clears and hides its area
    EXPECT_FALSE(ui->dialogue.npc.active);
    EXPECT_EQ(ui->dialogue.npc.text, "");
    EXPECT_FALSE(ui->dialogue.npc.currentSubtitle);
    // Hiding goes by the character type, not the text: the area shows "Odd type" and is hidden by
    // a line saying "x".
    ui->HideSubtitle(Line(CharacterType::PC, "x"));
    EXPECT_FALSE(ui->dialogue.pc.active);
}

TEST_F(DialogueUIBase, ClicksNotifySubscribersInOrder) {
    std::vector<std::string> calls;
    const Response chosen(FormattedText("Yes"), nullptr, true);
    auto first = SelectedResponseHandler::Lambda([&](engine::Object* sender, const SelectedResponseEventArgs& e) {
        calls.push_back(std::string("first:") + (e.response ? e.response->formattedText.text : "none"));
        EXPECT_EQ(sender, ui);
    });
    auto second = SelectedResponseHandler::Lambda(
        [&](engine::Object*, const SelectedResponseEventArgs&) { calls.push_back("second"); });
    // Leaves no entry in calls; a click without subscribers must simply pass.
    ui->OnClick(&chosen);  // nobody listens yet
    ui->AddSelectedResponseHandler(first);
    ui->AddSelectedResponseHandler(second);
    ui->OnClick(&chosen);
    // A null response still raises the event, so a handler has to check e.response before reading
    // it, as the first one does.
    ui->OnClick(nullptr);
    ui->RemoveSelectedResponseHandler(first);
    ui->OnClick(&chosen);
    // The first click gives "first:Yes" and "second", the null click "first:none" and "second",
    // and the click after the removal only "second".
    EXPECT_EQ(calls, (std::vector<std::string>{"first:Yes", "second", "first:none", "second", "second"}));
}

TEST_F(DialogueUIBase, ContinueReachesTheManagerOnlyWhileOpen) {
    engine::LogCapture quiet;
    // The listener has to sit on the manager's own object, because that is where the continue
    // message is delivered.
    auto* listener = DialogueManager::Instance()->gameObject()->AddComponent<ContinueListener>();
    engine::Runtime::step();
    // The UI is started but was never opened, so nothing is sent.
    ui->OnContinue();
    EXPECT_TRUE(listener->senders.empty());

    ui->ShowAlert("Note", 10.0f);
    ui->Open();
    ui->OnContinue();  // hides the alert, then continues
    EXPECT_FALSE(ui->alert.active);
    ASSERT_EQ(listener->senders.size(), 1u);
    EXPECT_EQ(listener->senders[0], ui);
}

TEST_F(DialogueUIBase, PortraitsReachEveryArea) {
    engine::Runtime::step();
    // The actor's name reaches both areas even though the texture is null.
    ui->SetActorPortraitTexture("Bob", nullptr);
    EXPECT_EQ(ui->dialogue.npc.portraitsSet, std::vector<std::string>{"Bob"});
    EXPECT_EQ(ui->dialogue.pc.portraitsSet, std::vector<std::string>{"Bob"});
    engine::LogCapture quiet;
    EXPECT_EQ(AbstractDialogueUI::GetActorTexture("Nobody", nullptr), nullptr);
}

}  // namespace
}  // namespace dialogue

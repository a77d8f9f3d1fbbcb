// The widget-kit dialogue UI: a conversation through the kit, the empty opening panel, continue
// buttons, the alert's fade, and the bark variant.

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/quests/IBarkUI.h"
#include "dialogue/ui/widgetkit/NGUIDialogueUI.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/UISlider.h"

namespace dialogue {

// A bark UI that keeps what it was given.
class RecordingBarkUI : public engine::MonoBehaviour, public IBarkUI {
public:
    // Keeps only the text, in order of arrival, so a test can check both how often and with what
    // it was called.
    void Bark(const Subtitle& subtitle) override { lines.push_back(subtitle.formattedText.text); }
    void Hide() override {}
    bool IsPlaying() const override { return false; }
    std::vector<std::string> lines;
};

namespace {

using engine::Runtime;
using engine::UIDriver;
using engine::Vector3;

// Holds the widgets of the UI built last: BuildUI overwrites these pointers each time, so a test
// that builds twice must not use the earlier ones. The player and guard are set only by
// BothOnOneUI.
class WidgetKitDialogue : public testing::WidgetKitUIFixture {
protected:
    // Conversation panel with NPC and PC subtitle panels and a menu of positioned buttons, an
    // alert panel; the UI's own object stays outside the root, inactive until wired.
    template <class UI = NGUIDialogueUI>
    UI* BuildUI(int buttons, bool deactivateRoot = true) {
        engine::GameObject* go = engine::GameObject::Create("Dialogue UI");
        // Kept inactive while it is wired, because Awake runs on activation and already needs the
        // continue button in place.
        go->SetActive(false);
        auto* ui = go->template AddComponent<UI>();
        ui->uiRoot = engine::Ref<engine::UIRoot>(root->GetComponent<engine::UIRoot>());
        ui->deactivateUIRootWhenHidden = deactivateRoot;
        NGUIDialogueControls& d = ui->dialogue;
        d.panel = engine::Ref<engine::UIPanel>(Panel("Dialogue Panel"));
        engine::GameObject* panelObject = d.panel->gameObject();
        d.npcSubtitle.panel = engine::Ref<engine::UIPanel>(Panel("NPC Panel", panelObject));
        npcName = Label("NPC Name", d.npcSubtitle.panel->gameObject(), Vector3(0, 250, 0));
        npcLine = Label("NPC Line", d.npcSubtitle.panel->gameObject(), Vector3(0, 200, 0));
        d.npcSubtitle.portraitName = engine::Ref<engine::UILabel>(npcName);
        d.npcSubtitle.line = engine::Ref<engine::UILabel>(npcLine);
        npcContinue = KitButton("NPC Continue", Vector3(300, 200, 0), d.npcSubtitle.panel->gameObject());
        d.npcSubtitle.continueButton = engine::Ref<engine::UIButton>(npcContinue);
        d.pcSubtitle.panel = engine::Ref<engine::UIPanel>(Panel("PC Panel", panelObject));
        // The PC panel gets a line only; its name, portrait and continue button stay unassigned.
        pcLine = Label("PC Line", d.pcSubtitle.panel->gameObject(), Vector3(0, 150, 0));
        d.pcSubtitle.line = engine::Ref<engine::UILabel>(pcLine);
        d.responseMenu.panel = engine::Ref<engine::UIPanel>(Panel("Menu Panel", panelObject));
        // Buttons go downwards in steps of 50: three of them stand at y = 50, 0 and -50.
        for (int i = 0; i < buttons; ++i)
            d.responseMenu.buttons.emplace_back(ResponseButton("Button " + std::to_string(i),
                                                               Vector3(0.0f, 50.0f - 50.0f * i, 0.0f),
                                                               d.responseMenu.panel->gameObject()));
        // Placed under the root, beside the dialogue panel, so an alert can show while no
        // conversation is open.
        ui->alert.panel = engine::Ref<engine::UIPanel>(Panel("Alert Panel"));
        alertLine = Label("Alert Line", ui->alert.panel->gameObject(), Vector3(0, 280, 0));
        ui->alert.line = engine::Ref<engine::UILabel>(alertLine);
        {
            // Keeps start-up warnings, such as the one for a menu without buttons, out of the
            // test's log. The step gives the new UI its first frame.
            engine::LogCapture quiet;
            go->SetActive(true);
            Runtime::step();
        }
        // Conversations started through the manager show on this UI from here on.
        DialogueManager::setDialogueUI(ui);
        return ui;
    }

    // A UI of three buttons on which the database's conversations may run together between the
    // player and the guard.
    NGUIDialogueUI* BothOnOneUI(DialogueDatabase* database) {
        NGUIDialogueUI* ui = BuildUI(3);
        player = engine::GameObject::Create("Player")->transform();
        guard = engine::GameObject::Create("Guard")->transform();
        // The manager does not take ownership here: the caller holds the database and removes it
        // before letting it go.
        DialogueManager::AddDatabase(database);
        // Lets a second StartConversation run beside the first instead of having the UI to itself.
        manager->allowSimultaneousConversations = true;
        return ui;
    }

    // Counts only delegates that call OnContinue on this very UI, so anything else on the button
    // does not disturb the number.
    static int ContinueDelegates(const engine::UIButton* button, const NGUIDialogueUI* ui) {
        int n = 0;
        for (const engine::EventDelegate& d : button->onClick)
            if (d.target() == ui && d.methodName() == "OnContinue") ++n;
        return n;
    }

    engine::UILabel* npcName = nullptr;
    engine::UILabel* npcLine = nullptr;
    engine::UILabel* pcLine = nullptr;
    engine::UILabel* alertLine = nullptr;
    engine::UIButton* npcContinue = nullptr;
    engine::Transform* player = nullptr;
    engine::Transform* guard = nullptr;
};

// All three answers at one priority, so the menu offers them together; the guard's first line
// has no sequence of its own (the default camera commands have no scene here).
std::unique_ptr<DialogueDatabase> Greeting() {
    auto database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
    // A failed load is handed on as null; the tests assert on it before going further.
    if (!database) return database;
    database->GetConversation("Greeting")->GetDialogueEntry(1)->SetDefaultSequence("");
    // Both the entries and the links between them carry a priority, so both are levelled. The
    // changes touch only this freshly loaded copy.
    for (auto& entry : database->GetConversation("Greeting")->dialogueEntries) {
        entry->conditionPriority = ConditionPriority::Normal;
        for (Link& link : entry->outgoingLinks) link.priority = ConditionPriority::Normal;
    }
    return database;
}

TEST_F(WidgetKitDialogue, TheGreetingRunsThroughTheKitAndTheRootFollowsTheSetting) {
    for (const bool deactivateRoot : {true, false}) {
        SCOPED_TRACE(deactivateRoot ? "root hidden with the UI" : "root kept");
        // The first pass ends with the root hidden, and a UI built under it would show nothing.
        root->SetActive(true);
        auto database = Greeting();
        ASSERT_TRUE(database);
        NGUIDialogueUI* ui = BuildUI(3, deactivateRoot);
        engine::LogCapture quiet;
        DialogueManager::AddDatabase(database.get());
        DialogueManager::StartConversation("Greeting", engine::GameObject::Create("Player")->transform(),
                                           engine::GameObject::Create("Guard")->transform());
        ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Where to, stranger?"); }, 2.0f));
        EXPECT_TRUE(UIDriver::IsTextVisible("Guard"));
        // The menu follows the guard's line only after the line has had its time, hence the longer
        // limit.
        ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 4.0f));
        // All three must be up at once, which rests on the equal priorities set by Greeting.
        for (const char* answer : {"I can pay.", "To the market.", "Never mind."})
            EXPECT_TRUE(UIDriver::IsTextVisible(answer)) << answer;
        ASSERT_TRUE(UIDriver::ClickButton("To the market."));
        ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Go on, then."); }, 4.0f));
        EXPECT_FALSE(UIDriver::IsTextVisible("I can pay.")) << "a new line hides the menu";
        ASSERT_TRUE(RunUntil([] { return !DialogueManager::IsConversationActive(); }, 6.0f));
        // Leaves two frames for the closing to settle before the panels are checked.
        Runtime::step(2);
        EXPECT_FALSE(ui->IsOpen());
        EXPECT_FALSE(ui->dialogue.panel->gameObject()->activeSelf());
        // The setting decides: true must leave the root hidden, false must leave it on.
        EXPECT_EQ(root->activeSelf(), !deactivateRoot);
        // Cleared before the next pass: the database while it is still owned here, and the UI
        // object by a step that lets the destruction take effect.
        DialogueManager::RemoveDatabase(database.get());
        engine::Object::Destroy(ui->gameObject());
        Runtime::step();
    }
}

// The Greeting waits at its menu while the Toll, on the same UI, opens it, shows its line and is
// stopped. The kit takes the menu off at Open and at every line; the Greeting's comes back with
// its own answers.
TEST_F(WidgetKitDialogue, AMenuAnotherConversationTookOffComesBack) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    engine::LogCapture quiet;
    BothOnOneUI(database.get());
    DialogueManager::StartConversation("Greeting", player, guard);
    // The limit covers the guard's line and the wait for the menu after it.
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 6.0f));
    DialogueManager::StartConversation("Toll", player, guard);
    // Checked without a step in between, so it is the start of the Toll itself that hid the menu.
    EXPECT_FALSE(UIDriver::IsTextVisible("To the market.")) << "the open took the menu off";
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("The toll is ten gold."); }, 2.0f));
    // Called without an argument while two conversations run; the checks below show that it ended
    // the Toll and left the Greeting.
    DialogueManager::StopConversation();
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 0.5f));
    EXPECT_TRUE(UIDriver::IsTextVisible("I can pay."));
    // This answer belongs to the Toll; seeing it would mean the menu came back with the wrong
    // responses.
    EXPECT_FALSE(UIDriver::IsTextVisible("Pay ten gold."));
    // Seeing the answers is not enough: the click must still reach the Greeting and carry it to
    // its next line.
    ASSERT_TRUE(UIDriver::ClickButton("To the market."));
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Go on, then."); }, 4.0f));
    DialogueManager::RemoveDatabase(database.get());
}

// The text of the state a running conversation shows; "(ended)" once it has ended.
std::string StateOf(const std::shared_ptr<ConversationController>& c) {
    // Asked first, so an ended conversation reads "(ended)" whatever state it still holds. One
    // that is running but has no state yet reads "(none)".
    if (!c->IsActive()) return "(ended)";
    return c->CurrentState() ? c->CurrentState()->subtitle.formattedText.text : "(none)";
}

// The Greeting's menu comes up with its countdown over the Toll's line: when the countdown runs
// out, the Greeting answers its menu and the Toll goes on with its line.
TEST_F(WidgetKitDialogue, ATimeoutAnswersTheMenuOnScreenNotTheOtherConversation) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    // Holds the Toll on its line for six seconds, so that it does not bring up a menu of its own
    // while the Greeting's countdown runs.
    database->GetConversation("Toll")->GetDialogueEntry(1)->SetSequence("Delay(6)");
    engine::LogCapture quiet;
    NGUIDialogueUI* ui = BothOnOneUI(database.get());
    engine::GameObject* timer = Child("Timer", ui->dialogue.responseMenu.panel->gameObject());
    // The slider is what makes a countdown possible: the timer works on the slider of its own
    // object and without one never reports a timeout.
    ui->dialogue.responseMenu.timer = engine::Ref<engine::UISlider>(timer->AddComponent<engine::UISlider>());
    manager->displaySettings->inputSettings->responseTimeout = 1.0f;
    // Makes the result predictable: running out of time picks the first answer.
    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::ChooseFirstResponse;
    DialogueManager::StartConversation("Greeting", player, guard);
    DialogueManager::StartConversation("Toll", player, guard);
    // Entries stand in the order the conversations were started. The shared pointers let the test
    // question each one separately, whatever the screen shows.
    const std::shared_ptr<ConversationController> greeting = manager->activeConversations[0].conversationController;
    const std::shared_ptr<ConversationController> toll = manager->activeConversations[1].conversationController;
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 4.0f));
    // While the menu waits, the Greeting's state is still the guard's line, so any other state
    // means the menu has been answered. The limit of 2 s leaves room for the 1 s countdown.
    ASSERT_TRUE(RunUntil([&] { return StateOf(greeting) != "Where to, stranger?"; }, 2.0f)) << "no timeout";
    EXPECT_EQ(StateOf(greeting), "I have gold to pay with.");
    // A timeout sent to the wrong conversation would have moved the Toll on as well.
    EXPECT_EQ(StateOf(toll), "The toll is ten gold.");
    EXPECT_TRUE(UIDriver::IsTextVisible("The toll is ten gold."));
    DialogueManager::RemoveDatabase(database.get());
}

// The Greeting waits at its menu and the Toll's line takes it off: the cancel key cancels the
// Toll's line, then the Toll's menu over the Greeting's; the Greeting's menu comes back and only
// the next press cancels it.
TEST_F(WidgetKitDialogue, TheCancelKeyCancelsWhatThePlayerSees) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    engine::LogCapture quiet;
    BothOnOneUI(database.get());
    DialogueManager::StartConversation("Greeting", player, guard);
    // Kept as a shared pointer so that StateOf can still ask the conversation after it has ended.
    const std::shared_ptr<ConversationController> greeting = manager->activeConversations[0].conversationController;
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 6.0f));
    DialogueManager::StartConversation("Toll", player, guard);
    const std::shared_ptr<ConversationController> toll = manager->activeConversations[1].conversationController;
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("The toll is ten gold."); }, 1.0f));
    EXPECT_FALSE(UIDriver::IsTextVisible("To the market."));
    // First press: only the Toll's line is on screen, so only that may go.
    UIDriver::PressKey(engine::KeyCode::Escape);
    // Still at its menu. The state of a waiting menu is the line before it, so an unchanged text
    // means the press did not touch the Greeting.
    EXPECT_EQ(StateOf(greeting), "Where to, stranger?");
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Pay ten gold."); }, 0.5f)) << "the Toll's line went";
    // Second press: the Toll's menu is up, and cancelling a menu ends its conversation.
    UIDriver::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(StateOf(toll), "(ended)");
    EXPECT_EQ(StateOf(greeting), "Where to, stranger?");
    // The Greeting's menu must return by itself, with no key pressed and no line replayed first.
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 0.5f));
    // Third press: nothing lies over the Greeting now, so this one ends it.
    UIDriver::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(StateOf(greeting), "(ended)");
    DialogueManager::RemoveDatabase(database.get());
}

TEST_F(WidgetKitDialogue, OpenShowsAnEmptyPanelAndContinueButtonsAreWiredOnce) {
    NGUIDialogueUI* ui = BuildUI(2);
    // Left over from an earlier conversation.
    ui->dialogue.npcSubtitle.panel->gameObject()->SetActive(true);
    // Together with the NPC panel this is the state Open has to clear: both must be off
    // afterwards, though the dialogue panel around them comes on.
    ui->dialogue.responseMenu.panel->gameObject()->SetActive(true);
    ui->Open();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(ui->dialogue.panel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->dialogue.npcSubtitle.panel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->dialogue.pcSubtitle.panel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->dialogue.responseMenu.panel->gameObject()->activeSelf());

    EXPECT_EQ(ContinueDelegates(npcContinue, ui), 1) << "Awake wired it";
    // Wiring again must add nothing, and a null button must be accepted; the count stays at the
    // one that Awake made.
    ui->SetupContinueButton(npcContinue);
    ui->SetupContinueButton(npcContinue);
    ui->SetupContinueButton(nullptr);
    EXPECT_EQ(ContinueDelegates(npcContinue, ui), 1);
}

TEST_F(WidgetKitDialogue, IndicatorsCountOnceAndKeepTheRootAfterClose) {
    engine::GameObject* indicator = Child("QTE 0");
    indicator->SetActive(false);
    // Built by hand rather than with BuildUI, as the indicator has to be in the list before the UI
    // is activated.
    engine::GameObject* go = engine::GameObject::Create("Dialogue UI");
    go->SetActive(false);
    auto* ui = go->AddComponent<NGUIDialogueUI>();
    ui->qteIndicators.emplace_back(indicator->AddComponent<engine::UIPanel>());
    ui->uiRoot = engine::Ref<engine::UIRoot>(root->GetComponent<engine::UIRoot>());
    {
        engine::LogCapture quiet;  // no panels: warnings only
        go->SetActive(true);
        Runtime::step();
    }
    ui->Open();
    ui->ShowQTEIndicator(0);
    // The same indicator shown twice counts as one, and index 3 lies outside a list of one and is
    // ignored.
    ui->ShowQTEIndicator(0);
    ui->ShowQTEIndicator(3);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_TRUE(ui->QTEControls()->IsVisible());
    ui->Close();
    EXPECT_TRUE(root->activeSelf()) << "a visible indicator keeps the root";
    // One hide is enough after two shows. Had each show counted, one would be left here and
    // IsVisible would still be true.
    ui->HideQTEIndicator(0);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(ui->QTEControls()->IsVisible());
}

TEST_F(WidgetKitDialogue, AContinueClickAdvancesTheConversation) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    BuildUI(3);
    manager->displaySettings->subtitleSettings->continueButton = 2;  // shown, never waited for
    engine::LogCapture quiet;
    DialogueManager::AddDatabase(database.get());
    DialogueManager::StartConversation("Greeting", engine::GameObject::Create("Player")->transform(),
                                       engine::GameObject::Create("Guard")->transform());
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Where to, stranger?"); }, 2.0f));
    // One frame later the menu is still missing, so its coming up below is the work of the click
    // and not of the line running out.
    Runtime::step();
    EXPECT_FALSE(UIDriver::IsTextVisible("To the market.")) << "the line stays its minimum time";
    // ClickButton finds its target by visible text, and a new label has none. The argument true
    // also finds labels on inactive objects.
    npcContinue->GetComponentInChildren<engine::UILabel>(true)->setText("Continue");
    ASSERT_TRUE(UIDriver::ClickButton("Continue"));
    // A tight limit on purpose: the menu has to follow the click at once.
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 0.2f));
    DialogueManager::RemoveDatabase(database.get());
}

TEST_F(WidgetKitDialogue, AnAlertFadesInThenOutAndHidesAfterTheFade) {
    NGUIDialogueUI* ui = BuildUI(0);
    // Starts from transparent, so that full alpha at the first check proves the fade-in ran.
    alertLine->setAlpha(0.0f);
    ui->ShowAlert("Cold front!", 3.0f);
    EXPECT_EQ(alertLine->text(), "Cold front!");
    EXPECT_TRUE(root->activeSelf());
    struct Check {
        float at;
        int state;
        bool shown;
        float minAlpha, maxAlpha;
    };
    // Times count from ShowAlert. A fade that starts at 2 s and takes one second stands near 0.45
    // at 2.55 s, inside the 0.3 to 0.6 allowed.
    const Check checks[] = {
        {0.25f, NGUIAlertControls::Visible, true, 0.999f, 1.0f},    // faded in after 0.2 s
        {1.95f, NGUIAlertControls::Visible, true, 0.999f, 1.0f},
        {2.55f, NGUIAlertControls::FadingOut, true, 0.3f, 0.6f},    // fading from 2 s
        {3.05f, NGUIAlertControls::FadingOut, true, 0.0f, 0.001f},  // the base's done time does not cut it
        {3.2f, NGUIAlertControls::Hidden, false, 0.0f, 0.001f},     // hidden at 3.1 s
    };
    float now = 0.0f;
    for (const Check& c : checks) {
        // Runs only the difference to the previous check: from 0.25 s to 1.95 s that is 1.7 s.
        Runtime::runFor(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(ui->alert.state(), c.state);
        EXPECT_EQ(alertLine->gameObject()->activeSelf(), c.shown);
        EXPECT_GE(alertLine->alpha(), c.minAlpha);
        EXPECT_LE(alertLine->alpha(), c.maxAlpha);
    }

    // Shorter than the fade: fading at once.
    ui->ShowAlert("Brief", 0.5f);
    // A single frame is enough: with half a second asked for, no time is left before the fade has
    // to begin.
    Runtime::step();
    EXPECT_EQ(ui->alert.state(), NGUIAlertControls::FadingOut);
    Runtime::runFor(1.2f);
    EXPECT_EQ(ui->alert.state(), NGUIAlertControls::Hidden);
}

TEST_F(WidgetKitDialogue, AContinueCancelsTheScheduledFadeAndANewAlertKeepsItsOwn) {
    NGUIDialogueUI* ui = BuildUI(0);
    ui->ShowAlert("One", 3.0f);
    Runtime::runFor(1.0f);
    // One second in, ahead of the fade due at 2 s; the alert must go at once, without fading.
    ui->OnContinue();
    EXPECT_EQ(ui->alert.state(), NGUIAlertControls::Hidden);
    EXPECT_FALSE(alertLine->gameObject()->activeSelf());
    EXPECT_FALSE(root->activeSelf()) << "a dismissed alert no longer holds the root";
    // Now 3.5 s after the alert began, well past the moment its fade was due. A fade still
    // scheduled would have changed the state.
    Runtime::runFor(2.5f);
    EXPECT_EQ(ui->alert.state(), NGUIAlertControls::Hidden) << "no fade comes later";

    ui->ShowAlert("First", 3.0f);
    Runtime::runFor(1.0f);
    ui->ShowAlert("Second", 3.0f);
    // 2.2 s after the first alert and 1.2 s after the second. The first's fade was due at 2 s, the
    // second's is due at 3 s, so the label must still be fully visible.
    Runtime::runFor(1.2f);
    EXPECT_EQ(ui->alert.state(), NGUIAlertControls::Visible) << "the first alert's fade was replaced";
    // At 3.2 s the second alert's own fade has begun and is not yet over.
    Runtime::runFor(1.0f);
    EXPECT_EQ(ui->alert.state(), NGUIAlertControls::FadingOut);
}

TEST_F(WidgetKitDialogue, TheBarkVariantBarksOnTheSpeakerAndLeavesThePanelsAlone) {
    auto* ui = BuildUI<NGUIDialogueBarkUI>(1);
    engine::GameObject* guard = engine::GameObject::Create("Guard");
    // The bark UI sits on the speaker's own object, which is where the variant has to look for it.
    auto* bark = guard->AddComponent<RecordingBarkUI>();
    ui->Open();
    const CharacterInfo info(2, "Guard", guard->transform(), CharacterType::NPC, nullptr);
    engine::LogCapture log;
    // The guard is both speaker and listener, so the bark cannot land on anyone else.
    ui->ShowSubtitle(Subtitle(info, info, FormattedText("Halt there!"), "", "", nullptr));
    Runtime::step(2);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(bark->lines.size(), 1u);
    EXPECT_EQ(bark->lines[0], "Halt there!");
    EXPECT_FALSE(ui->dialogue.npcSubtitle.panel->gameObject()->activeSelf());
    // Not merely hidden: the line was never written at all.
    EXPECT_EQ(npcLine->text(), "");

    // A speaker without a bark UI: only logged.
    engine::GameObject* mute = engine::GameObject::Create("Mute");
    const CharacterInfo muteInfo(3, "Mute", mute->transform(), CharacterType::NPC, nullptr);
    ui->ShowSubtitle(Subtitle(muteInfo, muteInfo, FormattedText("..."), "", "", nullptr));
    Runtime::step(2);
    // The warning has to name the speaker, so that the object lacking a bark UI can be found from
    // the log.
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Mute"));
    // The missing bark must not fall back to the ordinary subtitle panel.
    EXPECT_FALSE(ui->dialogue.npcSubtitle.panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dialogue

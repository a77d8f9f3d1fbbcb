// The legacy dialogue UI over a conversation, its groups, the response menu and the text field UI.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/ui/legacy/GUITextField.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "dialogue/ui/legacy/UnityTextFieldUI.h"
#include "dialogue/ui/legacy/tests/LegacyDialogueUIFixture.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUISkin.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::GUIDrawKind;
using engine::GUIDrawList;
using engine::Runtime;
using testing::ClickReceiver;
using testing::LegacyDialogueUITest;

// Takes the response menu's timeout on the Dialogue Manager's object.
class TimeoutReceiver : public engine::MonoBehaviour {
public:
    // Ties OnTimeout to the timeout message's name. The menu knows nothing of this class: the
    // message is sent by name to the Dialogue Manager's object, so without the registration the
    // count would stay at 0.
    static void Describe(engine::reflection::ClassBuilder<TimeoutReceiver, engine::MonoBehaviour>& c) {
        c.method(LegacyGUITexts::ConversationTimeoutMessage, &TimeoutReceiver::OnTimeout);
    }
    void OnTimeout() { ++timeouts; }
    // Counts calls instead of setting a flag, so that a timeout sent twice shows up.
    int timeouts = 0;
};

// Adds clock stepping, conversation data and menu readers to the shared UI fixture. The tests
// either run a whole conversation by time or hand subtitles and responses straight to the UI.
class LegacyDialogueUI : public LegacyDialogueUITest {
protected:
    // Steps the dialogue clock and the frames on by `seconds`, a tenth at a time.
    void Run(float seconds) {
        // Run(0.1f) makes exactly one step and Run(0) none. A length that is no multiple of a
        // tenth is rounded up: 0.25 takes three steps.
        for (float t = 0; t < seconds; t += 0.1f) {
            now += 0.1f;
            At(now);
        }
    }
    // Looks only at what the last frame drew, so a change to the UI shows here after the next
    // step.
    bool Drawn(const char* text) { return GUIDrawList::FindText(text) != nullptr; }

    // The fixture database with the Greeting's three answers on one priority, so the menu offers
    // them all, and the gold they ask for.
    static std::unique_ptr<DialogueDatabase> GreetingWithEveryAnswer() {
        auto database =
            DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
        // Hands the null pointer back, so the caller's ASSERT_TRUE ends the test before anything
        // reads the database.
        if (!database) return database;
        Conversation* greeting = database->GetConversation("Greeting");
        for (Link& link : greeting->GetDialogueEntry(1)->outgoingLinks) {
            // An answer has one priority on its link and another on the entry it leads to. Both
            // are levelled, since a difference in either could keep an answer out of the menu.
            link.priority = ConditionPriority::Normal;
            greeting->GetDialogueEntry(link.destinationDialogueID)->conditionPriority = ConditionPriority::Normal;
        }
        // Written to the Lua environment and not to the returned database, so calling this helper
        // also changes state outside its result.
        Lua::Run("Variable['Gold'] = 20");
        return database;
    }

    // Builds a subtitle with a speaker, an empty listener and no dialogue entry behind it, enough
    // to show a line without a conversation.
    Subtitle Line(CharacterType type, const char* speaker, const char* text) {
        CharacterInfo info(1, speaker, nullptr, type, nullptr);
        info.setName(speaker);
        return Subtitle(info, CharacterInfo(), FormattedText(text), "", "", nullptr);
    }
    // Position -1 leaves the place to the menu, while 0 and up ask for a certain button. There is
    // no destination entry, so these responses serve layout and clicks only.
    static Response Choice(const char* text, int position = -1, bool enabled = true) {
        return Response(FormattedText(text, {}, false, position), nullptr, enabled);
    }
    // Reads the response stored in each of the four buttons and not the text on it, so "-" means
    // that no response was assigned, whatever the button displays.
    std::vector<std::string> ButtonTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < 4; ++i)
            texts.push_back(Button(i)->data.isNone() ? "-" : Button(i)->data.get<Response>().formattedText.text);
        return texts;
    }

    // The absolute time that Run adds to. Tests that call At with times of their own set the clock
    // directly and do not depend on Run.
    float now = 0.0f;
};

TEST_F(LegacyDialogueUI, RunsAConversationFromLineToMenuToTheEnd) {
    auto database = GreetingWithEveryAnswer();
    ASSERT_TRUE(database);
    // Gets a plain pointer. The local unique_ptr stays the owner and has to outlive the
    // conversation.
    manager->AddDatabase(database.get());
    engine::Transform* player = engine::GameObject::Create("Player")->transform();
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    // Model, view and controller are put together by hand here, so that the end callback can be
    // counted; the next test goes through DialogueManager instead.
    auto model = std::make_unique<ConversationModel>(manager->MergedDatabase(), "Greeting", player, guard, false,
                                                     EntryValidityCallback());
    auto* view = manager->gameObject()->AddComponent<ConversationView>();
    view->Initialize(ui, manager->CreateSequencer(), manager->displaySettings, {});
    int ended = 0;
    auto controller = std::make_shared<ConversationController>(
        std::move(model), view, manager->displaySettings->inputSettings->alwaysForceResponseMenu,
        [&](ConversationController&) { ++ended; });
    // Starting by hand bypasses DialogueManager::StartConversation, so the manager is told of the
    // running conversation here. The local shared_ptr keeps the controller alive.
    manager->conversationController = controller.get();

    // Each frame until the menu: the guard's line with his name.
    bool lineWithName = false;
    // "Never mind." exists as a button only once the menu is up. The limit of 50 steps, five
    // seconds of dialogue time, turns a menu that never comes into failed checks and not an
    // endless loop.
    for (int frame = 0; frame < 50 && !GUIDrawList::Find(GUIDrawKind::Button, "Never mind."); ++frame) {
        Run(0.1f);
        // Remembers a hit from any frame, because the loop goes on after it. Text and name must be
        // drawn in the same frame to count.
        lineWithName = lineWithName || (Drawn("Where to, stranger?") && Drawn("Guard"));
    }
    EXPECT_TRUE(lineWithName);
    for (const char* choice : {"I can pay.", "To the market.", "Never mind."})
        EXPECT_NE(GUIDrawList::Find(GUIDrawKind::Button, choice), nullptr) << choice;
    EXPECT_TRUE(Drawn("Where to, stranger?")) << "the reminder";

    // The click is asserted: if the button was not there, the checks below would only fail for a
    // misleading reason.
    ASSERT_TRUE(engine::UIDriver::ClickButton("To the market."));
    Run(0.5f);
    EXPECT_TRUE(Drawn("Go on, then."));
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Button, "I can pay."), nullptr);
    // Ten seconds are ample for the last line to run out. The end callback must then have run
    // exactly once, with the UI closed and nothing left on screen.
    Run(10.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_TRUE(GUIDrawList::commands().empty());
}

// The Greeting waits at its timed menu while the Toll, on the same UI, shows its line and is
// stopped: the menu, which this UI keeps through lines, is shown again with the Greeting's own
// answers and a new countdown, and answers the Greeting.
TEST_F(LegacyDialogueUI, AMenuWaitingThroughAnotherConversationIsShownAgain) {
    auto database = GreetingWithEveryAnswer();
    ASSERT_TRUE(database);
    manager->AddDatabase(database.get());
    // Lets the Toll start while the Greeting is still waiting at its menu.
    manager->allowSimultaneousConversations = true;
    // Set before the conversation starts, so that the Greeting's menu opens with a countdown of
    // eight seconds.
    manager->displaySettings->inputSettings->responseTimeout = 8.0f;
    engine::Transform* player = engine::GameObject::Create("Player")->transform();
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    engine::LogCapture quiet;
    DialogueManager::StartConversation("Greeting", player, guard);
    for (int frame = 0; frame < 50 && !GUIDrawList::Find(GUIDrawKind::Button, "Never mind."); ++frame) Run(0.1f);
    Run(2.0f);
    // Two of eight seconds are gone, which leaves 1 - 2/8 = 0.75. One step is worth 0.0125, so the
    // tolerance allows for about two steps between the opening of the menu and its being noticed.
    EXPECT_NEAR(timer->progress, 0.75f, 0.03f);
    DialogueManager::StartConversation("Toll", player, guard);
    Run(0.5f);
    EXPECT_TRUE(Drawn("The toll is ten gold."));
    // Ends the Toll, the conversation started last; the Greeting is still there to take its menu
    // back.
    DialogueManager::StopConversation();
    Run(0.2f);
    // After 0.2 of eight seconds a new countdown stands near 0.975. One that had merely gone on
    // would be below 0.75.
    EXPECT_GT(timer->progress, 0.95f) << "the countdown starts again";
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"I can pay.", "To the market.", "Never mind.", "-"}));
    // The reply drawn afterwards belongs to the Greeting, which shows that the click reached that
    // conversation and not the stopped one.
    ASSERT_TRUE(engine::UIDriver::ClickButton("To the market."));
    Run(0.5f);
    EXPECT_TRUE(Drawn("Go on, then."));
}

TEST_F(LegacyDialogueUI, DefaultContinueButtonsAreRewiredOthersKeepTheirs) {
    // The fixture's button was left on its defaults, so it was given both the UI's message and the
    // UI as target.
    EXPECT_EQ(continueButton->message, "OnContinue");
    EXPECT_EQ(continueButton->target.get(), ui->transform());

    auto* object = engine::GameObject::Create("Second UI");
    // Inactive while it is being set up: the component wakes at SetActive(true) below, when both
    // continue buttons are in place to be rewired.
    object->SetActive(false);
    auto* second = object->AddComponent<UnityDialogueUI>();
    auto* custom = engine::GameObject::Create("Custom")->AddComponent<GUIButton>();
    custom->message = "OnFastForward";
    auto* aimed = engine::GameObject::Create("Aimed")->AddComponent<GUIButton>();
    aimed->target = custom->transform();
    second->dialogue.npcSubtitle.continueButton = custom;
    second->dialogue.pcSubtitle.continueButton = aimed;
    engine::LogCapture log;
    object->SetActive(true);
    // Message and target are judged apart. The first button keeps its own message and gains the
    // missing target; the second keeps its target and gets the default message replaced.
    EXPECT_EQ(custom->message, "OnFastForward");
    EXPECT_EQ(custom->target.get(), second->transform());
    EXPECT_EQ(aimed->message, "OnContinue");
    EXPECT_EQ(aimed->target.get(), custom->transform());
    EXPECT_GE(log.count(), 4) << "no root, no lines, no buttons";
}

TEST_F(LegacyDialogueUI, AnAlertLastsAsLongAsItsFadeAndShowsWhileFading) {
    now = 10.0f;
    // Sets the clock before the alert is shown, since the end time is reckoned from the current
    // dialogue time.
    DialogueTime::setTime(now);
    ui->ShowAlert("Quest updated", 2.0f);
    // Start 10, plus 2 seconds asked for, plus 1 second that the fade adds, gives 13.
    EXPECT_FLOAT_EQ(ui->alert.doneTime, 13.0f);
    At(10.1f);
    // A tenth of a second in, the fade has hardly begun, yet the alert already counts as visible
    // and is drawn.
    EXPECT_TRUE(alert->visible);
    EXPECT_TRUE(Drawn("Quest updated"));
    At(11.0f);
    ui->ShowAlert("Quest done", 2.0f);  // restarts the fade
    EXPECT_FLOAT_EQ(alert->Alpha(), 0.0f);
    // The second alert replaces the first one's end time and is not queued behind it: 11 + 2 + 1 =
    // 14.
    EXPECT_FLOAT_EQ(ui->alert.doneTime, 14.0f);
    At(13.9f);
    EXPECT_TRUE(ui->alert.IsVisible());
    At(14.1f);
    EXPECT_FALSE(ui->alert.IsVisible());
    EXPECT_TRUE(GUIDrawList::commands().empty()) << "the root hides with the alert";

    // Destroyed at once and not at the end of the frame, so the next ShowAlert finds no fade. The
    // extra second goes with it: 20 + 2 = 22.
    engine::Object::DestroyImmediate(alertFade);
    now = 20.0f;
    DialogueTime::setTime(now);
    ui->ShowAlert("Plain", 2.0f);
    EXPECT_FLOAT_EQ(ui->alert.doneTime, 22.0f);
}

TEST_F(LegacyDialogueUI, IndicatorsCountOnceAndBadIndexesChangeNothing) {
    // The UI hands out its QTE controls by their base type, but the counter belongs to the legacy
    // class.
    auto* qte = dynamic_cast<UnityQTEControls*>(ui->QTEControls());
    ui->Open();
    ui->ShowQTEIndicator(1);
    // Showing an indicator that is already visible must not count again, or the single hide below
    // would leave the counter at 1.
    ui->ShowQTEIndicator(1);
    EXPECT_EQ(qte->numVisibleQTEIndicators, 1);
    // One index past the end and one below zero: both calls return without touching the counter.
    ui->HideQTEIndicator(9);
    ui->ShowQTEIndicator(-1);
    EXPECT_EQ(qte->numVisibleQTEIndicators, 1);
    Runtime::step();
    EXPECT_TRUE(Drawn("QTE 1"));
    ui->HideQTEIndicator(1);
    EXPECT_EQ(qte->numVisibleQTEIndicators, 0);

    ui->qteIndicators[0] = nullptr;  // an empty entry is reported and skipped
    engine::LogCapture log;
    ui->ShowQTEIndicator(0);
    // Switching the group off goes through the indicators as well and meets the empty entry a
    // second time, hence two reports in all.
    qte->SetActive(false);
    EXPECT_EQ(log.count(), 2);
    EXPECT_EQ(qte->numVisibleQTEIndicators, 0);
}

TEST_F(LegacyDialogueUI, ABlankSubtitleHidesItsGroup) {
    ui->Open();
    ui->ShowSubtitle(Line(CharacterType::NPC, "Guard", "Halt."));
    // A reference, so the checks see the group as each ShowSubtitle leaves it.
    auto& npc = ui->dialogue.npcSubtitle;
    EXPECT_TRUE(npc.HasText());
    EXPECT_TRUE(npc.line->gameObject()->activeSelf());
    EXPECT_EQ(npc.portraitName->text, "Guard");
    ui->ShowSubtitle(Line(CharacterType::NPC, "Guard", ""));
    EXPECT_FALSE(npc.HasText());
    EXPECT_FALSE(npc.line->gameObject()->activeSelf());
    // The stored subtitle is cleared too, so the group does not hold on to the line it no longer
    // shows.
    EXPECT_FALSE(npc.currentSubtitle.has_value());
}

TEST_F(LegacyDialogueUI, ResponsesFillTheButtonsByAlignmentAndPosition) {
    auto& menu = ui->dialogue.responseMenu;
    const Subtitle line = Line(CharacterType::NPC, "Guard", "Well?");
    struct Case {
        // Alignment 0 fills from the first button, 1 packs the responses against the last. With
        // three responses on four buttons, alignment 1 starts at 4 - 3 = 1. Position 7 lies beyond
        // the last button and lands on it, index 3, while position 0 is a real request and not
        // "unset".
        int alignment;
        std::vector<Response> responses;
        std::vector<std::string> buttons;
    } cases[] = {
        {0, {Choice("A"), Choice("B")}, {"A", "B", "-", "-"}},
        {1, {Choice("A"), Choice("B")}, {"-", "-", "A", "B"}},
        {0, {Choice("Far", 7), Choice("A")}, {"A", "-", "-", "Far"}},
        {0, {Choice("Zero", 0), Choice("A")}, {"Zero", "A", "-", "-"}},
        {1, {Choice("A"), Choice("B"), Choice("C")}, {"-", "A", "B", "C"}},
    };
    for (const Case& c : cases) {
        menu.buttonAlignment = c.alignment;
        // The same menu serves every row, so each call must also clear what the row before left in
        // the buttons.
        ui->ShowResponses(&line, c.responses, 0.0f);
        EXPECT_EQ(ButtonTexts(), c.buttons) << c.alignment << " " << c.responses[0].formattedText.text;
    }
}

TEST_F(LegacyDialogueUI, NoResponseReplacesAnother) {
    const Subtitle line = Line(CharacterType::NPC, "Guard", "Well?");
    engine::LogCapture log;
    // A positioned response holds button 0 first; D then finds no free button.
    ui->ShowResponses(&line, {Choice("A"), Choice("B"), Choice("C"), Choice("D"), Choice("P", 0)}, 0.0f);
    // P comes last in the list but is placed first because it names its button. A, B and C take
    // buttons 1 to 3, and D is reported instead of overwriting one of them.
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"P", "A", "B", "C"}));
    EXPECT_EQ(log.count(), 1);
    ui->ShowResponses(&line, {Choice("Taken", 1), Choice("Also 1", 1), Choice("A")}, 0.0f);
    // Of two responses asking for button 1 the earlier keeps it. The later is reported and left
    // out, although buttons 2 and 3 are free; A takes the first free button, 0.
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"A", "Taken", "-", "-"}));
    EXPECT_EQ(log.count(), 2);
}

TEST_F(LegacyDialogueUI, AnEmptyButtonEntryIsReportedAndSkipped) {
    const Subtitle line = Line(CharacterType::NPC, "Guard", "Well?");
    ui->dialogue.responseMenu.buttons[1] = nullptr;
    ui->Open();
    engine::LogCapture log;
    ui->ShowResponses(&line, {Choice("A"), Choice("B")}, 0.0f);
    EXPECT_GT(log.count(), 0);
    EXPECT_EQ(Button(0)->data.get<Response>().formattedText.text, "A");
    // B moves on to the button after the gap, so an empty entry costs a place but not a response.
    EXPECT_EQ(Button(2)->data.get<Response>().formattedText.text, "B");
    EXPECT_TRUE(ui->dialogue.responseMenu.panel->gameObject()->activeSelf());
}

TEST_F(LegacyDialogueUI, ADisabledResponseShowsUnclickableAndKeepsItsSlot) {
    auto& menu = ui->dialogue.responseMenu;
    const Subtitle line = Line(CharacterType::NPC, "Guard", "Well?");
    ui->Open();
    ui->ShowResponses(&line, {Choice("Locked", -1, false), Choice("Open")}, 0.0f);
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"Locked", "Open", "-", "-"}));
    // The response is still assigned and its button stays active; only the click is taken away.
    EXPECT_FALSE(Button(0)->clickable);
    EXPECT_TRUE(Button(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Button(2)->gameObject()->activeSelf()) << "unused buttons hide";
    // Draws a frame, since the draw list knows nothing of the new responses until then.
    Runtime::step();
    const auto* locked = GUIDrawList::Find(GUIDrawKind::Button, "Locked");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->enabled);

    menu.showUnusedButtons = true;
    // One response leaves buttons 1 to 3 unused. With the option on they stay visible with the
    // placeholder text, but cannot be clicked.
    ui->ShowResponses(&line, {Choice("Open")}, 0.0f);
    EXPECT_TRUE(Button(3)->gameObject()->activeSelf());
    EXPECT_FALSE(Button(3)->clickable);
    EXPECT_EQ(Button(3)->text, LegacyGUITexts::UnusedButtonPlaceholder);
}

TEST_F(LegacyDialogueUI, AClickSendsTheResponseToTheUI) {
    const Subtitle line = Line(CharacterType::NPC, "Guard", "Well?");
    std::vector<std::string> chosen;
    // The handler copies the text during the call and keeps no pointer to the response.
    ui->AddSelectedResponseHandler(SelectedResponseHandler::Lambda(
        [&](engine::Object*, const SelectedResponseEventArgs& e) { chosen.push_back(e.response->formattedText.text); }));
    ui->Open();
    ui->ShowResponses(&line, {Choice("Yes"), Choice("No")}, 0.0f);
    // The buttons must be drawn once before the driver can click one by its text.
    Runtime::step();
    ASSERT_TRUE(engine::UIDriver::ClickButton("No"));
    EXPECT_THAT(chosen, ::testing::ElementsAre("No"));
}

TEST_F(LegacyDialogueUI, TheTimerRunsDownAndTimesOutOnce) {
    auto* receiver = manager->gameObject()->AddComponent<TimeoutReceiver>();
    const Subtitle line = Line(CharacterType::NPC, "Guard", "Quick!");
    now = 1.0f;
    DialogueTime::setTime(now);
    ui->Open();
    ui->ShowResponses(&line, {Choice("Run")}, 2.0f);
    ui->dialogue.responseMenu.StartTimer(2.0f);  // a second start subscribes nothing more
    EXPECT_FLOAT_EQ(timer->progress, 1.0f);
    EXPECT_TRUE(timer->gameObject()->activeSelf());
    // True only if every parent is active too, so this also shows that the menu around the timer
    // is on.
    EXPECT_TRUE(timer->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(timer->GetComponent<TimerEffect>()->duration, 2.0f);
    At(2.0f);
    // One of two seconds has passed since the start at 1.0, so half is left.
    EXPECT_FLOAT_EQ(timer->progress, 0.5f);
    At(3.0f);
    At(4.0f);
    // Time runs out at 3.0, and the frame at 4.0 must not report it again. A second subscription
    // from the repeated StartTimer would also push the count above one.
    EXPECT_EQ(receiver->timeouts, 1);

    ui->dialogue.responseMenu.SetActive(true);
    EXPECT_FALSE(timer->gameObject()->activeSelf()) << "showing the menu never shows the timer";
}

TEST_F(LegacyDialogueUI, TheRootSkinIsTheDialogueUISkin) {
    auto* skin = engine::GUISkin::Create("Legacy");
    root->guiSkin = skin;
    EXPECT_EQ(UnityGUITools::GetDialogueUISkin(), skin);
    // With no skin passed in, the lookup falls back to the dialogue UI's skin, here the one set on
    // the root.
    EXPECT_EQ(UnityGUITools::GetValidGUISkin(nullptr), skin);
}

// Sets up a text prompt alone under the GUI root, with no dialogue manager or conversation: the
// prompt takes its text, keys and callback directly.
class TextFieldUI : public testing::LegacyGUITest {
protected:
    void SetUp() override {
        LegacyGUITest::SetUp();
        auto* object = engine::GameObject::Create("Text Field UI");
        object->transform()->SetParent(root->transform(), false);
        prompt = object->AddComponent<UnityTextFieldUI>();
        prompt->label = Add<GUILabel>("Prompt", Pixels(100, 100, 300, 30), object);
        // The prompt and the fixture share one field, and tests may clear the prompt's pointer
        // without destroying the control.
        prompt->textField = field = Add<GUITextField>("Field", Pixels(100, 140, 300, 30), object);
        Runtime::step();
    }
    // Appends each accepted text, so the list shows how often the callback ran as well as what it
    // was given.
    AcceptedTextDelegate Record() {
        return AcceptedTextDelegate::Lambda([this](const std::string& text) { accepted.push_back(text); });
    }
    void Open(const char* text = "Ann") {
        prompt->StartTextInput("Your name?", text, 0, Record());
        // Lets the prompt go through a frame before a test sends keys to it.
        Runtime::step();
    }

    UnityTextFieldUI* prompt = nullptr;
    GUITextField* field = nullptr;
    std::vector<std::string> accepted;
};

TEST_F(TextFieldUI, KeypadEnterAcceptsUnderReturnWithoutALineBreak) {
    Open();
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_NE(GUIDrawList::FindText("Your name?"), nullptr);
    engine::UIDriver::Type("na");
    engine::UIDriver::PressKey(engine::KeyCode::KeypadEnter);
    // The typed letters go behind the starting text: "Ann" and "na" make "Annna". The exact match
    // would also fail on a line break added by the key.
    EXPECT_THAT(accepted, ::testing::ElementsAre("Annna"));
    EXPECT_FALSE(prompt->IsVisible());
}

TEST_F(TextFieldUI, OnlyTheChosenKeyAcceptsAndByDefaultNoKeyCancels) {
    prompt->acceptKey = engine::KeyCode::F1;
    Open();
    // Keypad Enter stands in for Return only while Return is the accept key; with F1 chosen,
    // neither accepts. Escape does nothing, as cancelKey is left at its default.
    for (auto key : {engine::KeyCode::Return, engine::KeyCode::KeypadEnter, engine::KeyCode::Escape})
        engine::UIDriver::PressKey(key);
    EXPECT_TRUE(accepted.empty());
    EXPECT_TRUE(prompt->IsVisible());
    engine::UIDriver::PressKey(engine::KeyCode::F1);
    EXPECT_THAT(accepted, ::testing::ElementsAre("Ann"));
}

TEST_F(TextFieldUI, APromptOpenedByReturnIgnoresThatPressAndAcceptsTheNext) {
    // Press and release are sent apart so that the key is still down when the prompt opens. The
    // line break character is sent too, as a real press of Return delivers both.
    engine::InputInjection::PressKey(engine::KeyCode::Return);
    engine::InputInjection::TypeText("\n");
    Runtime::step();
    prompt->StartTextInput("Your name?", "Ann", 0, Record());
    Runtime::step();
    engine::InputInjection::ReleaseKey(engine::KeyCode::Return);
    // Two frames give a leftover press time to act. Only the fresh press below may accept.
    Runtime::step(2);
    EXPECT_TRUE(accepted.empty());
    EXPECT_TRUE(prompt->IsVisible());
    engine::UIDriver::PressKey(engine::KeyCode::Return);
    EXPECT_THAT(accepted, ::testing::ElementsAre("Ann"));
}

TEST_F(TextFieldUI, ACancelKeepsTheCallbackForOneLaterAccept) {
    prompt->cancelKey = engine::KeyCode::Escape;
    Open();
    engine::UIDriver::PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(prompt->IsVisible());
    EXPECT_TRUE(accepted.empty());
    // Cancelling hid the prompt without calling back, but kept callback and text. The first accept
    // uses the callback up, so the second one adds nothing.
    prompt->AcceptTextInput();
    prompt->AcceptTextInput();
    EXPECT_THAT(accepted, ::testing::ElementsAre("Ann"));

    Open();
    prompt->CancelTextInput();
    EXPECT_FALSE(prompt->IsVisible());
}

TEST_F(TextFieldUI, WithoutATextFieldAnAcceptDropsTheCallback) {
    prompt->textField = nullptr;
    Open();
    // There is no field to read a text from, so the callback is not called, but the prompt still
    // closes.
    prompt->AcceptTextInput();
    EXPECT_TRUE(accepted.empty());
    EXPECT_FALSE(prompt->IsVisible());
}

}  // namespace
}  // namespace dialogue

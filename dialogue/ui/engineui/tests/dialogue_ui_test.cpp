/*
 * Drives the canvas dialogue UI through a stepped engine runtime and judges conversations, menus,
 * alerts and barks by what the canvas shows. The conversation and alert tests call BuildUI first,
 * which wires a UI and hands it to the manager. They then assemble one conversation by hand with
 * Start, run several through DialogueManager after BothOnOneUI, or call the UI directly; the bark
 * test builds its own small canvas. Text, menus and hides change as frames pass, so RunUntil steps
 * the runtime until a condition holds or its time is up. The element pointers and counters on the
 * fixture are the state that the helpers and assertions share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/ui/engineui/UnityUIBarkUI.h"
#include "dialogue/ui/engineui/UnityUIDialogueUI.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::Runtime;
using engine::UIDriver;

// Holds the scene one test works in. The raw pointers refer to engine objects that the fixture
// does not delete itself, while the controller made by Start is kept alive here by a shared_ptr.
class EngineUIDialogue : public testing::EngineUIFixture {
protected:
    void SetUp() override {
        EngineUIFixture::SetUp();
        // The camera is in the scene before a test creates its UI or starts a conversation.
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }

    // The conversation panel with NPC and PC subtitle panels, a menu of positioned buttons and an
    // alert line; built inactive so that Awake sees the wiring.
    UnityUIDialogueUI* BuildUI(int buttons) {
        // Each call overwrites the element pointers of the fixture, so after a second call in one
        // test they refer to the newer UI. Passing 0 leaves the menu with a panel but no
        // positioned buttons, for tests that use a button template, bring their own menus or show
        // no menu.
        engine::GameObject* go = engine::GameObject::Create("Dialogue UI");
        go->SetActive(false);
        auto* ui = go->AddComponent<UnityUIDialogueUI>();
        // The NPC panel, the PC line and the menu panel are placed under this panel, so
        // deactivating it takes them off the canvas together. The alert line is created without
        // that parent and can therefore show while no conversation is open.
        engine::RectTransform* panel = Element("Dialogue Panel", {400, 300}, {800, 600});
        ui->dialogue.panel = engine::Ref<engine::Graphic>(panel->gameObject()->AddComponent<engine::Image>());
        engine::RectTransform* npcPanel = Element("NPC Panel", {400, 500}, {800, 200}, panel->transform());
        ui->dialogue.npcSubtitle->panel =
            engine::Ref<engine::Graphic>(npcPanel->gameObject()->AddComponent<engine::Image>());
        npcName = TextAt("NPC Name", npcPanel->transform());
        npcLine = TextAt("NPC Line", npcPanel->transform());
        npcName->rectTransform()->setAnchoredPosition({400, 150});
        npcLine->rectTransform()->setAnchoredPosition({400, 50});
        typewriter = npcLine->gameObject()->AddComponent<UnityUITypewriterEffect>();
        // Counts finished typings over the whole test, not for one line, so an assertion has to
        // compare against a value it read beforehand. The lambda captures the fixture, which must
        // outlive the effect's last call.
        typewriter->onEnd.AddListener(engine::UnityEvent<>::Action::Lambda([this] { ++typingEnds; }));
        ui->dialogue.npcSubtitle->portraitName = engine::Ref<engine::Text>(npcName);
        ui->dialogue.npcSubtitle->line = engine::Ref<engine::Text>(npcLine);
        pcLine = TextAt("PC Line", panel->transform());
        pcLine->rectTransform()->setAnchoredPosition({400, 350});
        ui->dialogue.pcSubtitle->line = engine::Ref<engine::Text>(pcLine);
        engine::RectTransform* menuPanel = Element("Menu Panel", {400, 150}, {800, 300}, panel->transform());
        ui->dialogue.responseMenu->panel =
            engine::Ref<engine::Graphic>(menuPanel->gameObject()->AddComponent<engine::Image>());
        // Buttons go down the panel in steps of 50: with three of them the heights are 250, 200
        // and 150. Their order in the list matters, since answers are expected in it from the
        // first button on.
        for (int i = 0; i < buttons; ++i)
            ui->dialogue.responseMenu->buttons.emplace_back(
                ResponseButton("Button " + std::to_string(i), {400.0f, 250.0f - 50.0f * i}, menuPanel->transform()));
        alertLine = TextAt("Alert Line");
        alertLine->rectTransform()->setAnchoredPosition({400, 580});
        ui->alert.line = engine::Ref<engine::Text>(alertLine);
        // A test that wants an alert panel has to set alertPanel before calling BuildUI, because
        // the reference must be in place when the UI is activated below.
        if (alertPanel) ui->alert.panel = engine::Ref<engine::Graphic>(alertPanel);
        {
            // Limits the log capture to the activation and the first frame; what is logged after
            // this block is no longer caught by it.
            engine::LogCapture quiet;
            go->SetActive(true);
            // One frame passes before the UI is handed out, so callers get it after its first
            // update rather than straight from activation.
            Runtime::step();
        }
        manager->setDialogueUI(ui);
        return ui;
    }

    // Model, view, sequencer and controller for the conversation, as the dialogue manager puts
    // them together.
    void Start(DialogueDatabase* database, const std::string& title, engine::Transform* actor,
               engine::Transform* conversant) {
        // The database has to be added before the model is made, because the model looks up the
        // title in the merged database.
        manager->AddDatabase(database);
        auto model = std::make_unique<ConversationModel>(manager->MergedDatabase(), title, actor, conversant, false,
                                                         EntryValidityCallback());
        // The view is a component of the manager's own object, so it goes when that object is
        // destroyed.
        view = manager->gameObject()->AddComponent<ConversationView>();
        view->Initialize(manager->DialogueUI(), manager->CreateSequencer(), manager->displaySettings, {});
        // The controller takes over the model but gets only a pointer to the view. Its end
        // callback raises ended, which is how a test sees that the conversation finished, and how
        // often.
        controller = std::make_shared<ConversationController>(
            std::move(model), view, manager->displaySettings->inputSettings->alwaysForceResponseMenu,
            [this](ConversationController&) { ++ended; });
        // The manager is given a plain pointer; the fixture's shared_ptr remains the owner that
        // keeps the controller alive.
        manager->conversationController = controller.get();
    }

    // A UI of three buttons on which the database's conversations may run together between the
    // player and the guard.
    UnityUIDialogueUI* BothOnOneUI(DialogueDatabase* database) {
        // Fills the player and guard members for the test. No conversation is started here, and
        // view, controller and ended stay untouched, because these tests start theirs through
        // DialogueManager and read the controllers from its activeConversations.
        UnityUIDialogueUI* ui = BuildUI(3);
        player = engine::GameObject::Create("Player")->transform();
        guard = engine::GameObject::Create("Guard")->transform();
        manager->AddDatabase(database);
        // Must be set before the second StartConversation, as the tests rely on the Greeting
        // staying alive while the Toll runs.
        manager->allowSimultaneousConversations = true;
        return ui;
    }

    // The condition is checked before each step, so one that already holds costs no frame, and
    // once more after the last step, so a change in that frame still counts. With seconds at 0
    // nothing is stepped and the condition is checked once. The limit is in runtime time, added up
    // from frame deltas, not in wall-clock time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += Runtime::frameDelta()) {
            if (done()) return true;
            Runtime::step();
        }
        return done();
    }

    // These are null until BuildUI has run.
    engine::Text* npcName = nullptr;
    engine::Text* npcLine = nullptr;
    engine::Text* pcLine = nullptr;
    engine::Text* alertLine = nullptr;
    engine::Graphic* alertPanel = nullptr;  // wired by BuildUI when set
    UnityUITypewriterEffect* typewriter = nullptr;
    int typingEnds = 0;
    ConversationView* view = nullptr;
    std::shared_ptr<ConversationController> controller;
    // Raised only by a controller made in Start; conversations started through DialogueManager do
    // not change it.
    int ended = 0;
    engine::Transform* player = nullptr;
    engine::Transform* guard = nullptr;
};

// All three answers at one priority, so the menu offers them together; the guard's first line
// keeps the default sequence (its camera commands have no scene here).
std::unique_ptr<DialogueDatabase> Greeting() {
    // A failed load comes back as null, which is why the tests assert on the database before they
    // go on.
    auto database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
    if (!database) return database;
    database->GetConversation("Greeting")->GetDialogueEntry(1)->SetDefaultSequence("");
    // Priorities sit both on the entries and on the links between them, so both are levelled; a
    // difference left in either could keep an answer out of the menu.
    for (auto& entry : database->GetConversation("Greeting")->dialogueEntries) {
        entry->conditionPriority = ConditionPriority::Normal;
        for (Link& link : entry->outgoingLinks) link.priority = ConditionPriority::Normal;
    }
    return database;
}

TEST_F(EngineUIDialogue, TheGreetingRunsThroughTheCanvas) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    UnityUIDialogueUI* ui = BuildUI(3);
    // These locals hide the fixture's members of the same names, which stay null in this test
    // because BothOnOneUI is not used.
    engine::Transform* player = engine::GameObject::Create("Player")->transform();
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    engine::LogCapture quiet;
    Start(database.get(), "Greeting", player, guard);
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Where to, stranger?"); }, 2.0f));
    EXPECT_TRUE(UIDriver::IsTextVisible("Guard"));
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 4.0f));
    // The answers are looked up by text, so this proves that the three are shown together but says
    // nothing of their order.
    for (const char* answer : {"I can pay.", "To the market.", "Never mind."})
        EXPECT_TRUE(UIDriver::IsTextVisible(answer)) << answer;
    ASSERT_TRUE(UIDriver::ClickButton("To the market."));
    // Searches the text instead of comparing it, because the line is still being typed at this
    // moment; visibleText below gives the part the player can read.
    ASSERT_TRUE(RunUntil([this] { return npcLine->text().find("Go on, then.") != std::string::npos; }, 4.0f));
    // The guard's first line may already have raised the counter, so the typing of this line is
    // measured as a difference.
    const int endsBefore = typingEnds;
    // Six frames after the line was set, five of its twelve characters are out: "Go on". The other
    // seven have to follow within the next 0.16 seconds, and the end event has to fire exactly
    // once.
    Runtime::step(6);
    EXPECT_EQ(npcLine->visibleText(), "Go on");
    Runtime::runFor(0.16f);
    EXPECT_EQ(npcLine->visibleText(), "Go on, then.");
    EXPECT_EQ(typingEnds, endsBefore + 1);
    // By now the line has been up for six frames plus 0.16 and 1.4 seconds, still short of its two
    // seconds although the typing is long done. An end reported here would mean that the line left
    // as soon as it was typed.
    Runtime::runFor(1.4f);
    EXPECT_EQ(ended, 0) << "the line stays its two-second minimum";
    ASSERT_TRUE(RunUntil([this] { return ended == 1; }, 2.0f));
    // The end callback comes before the panel is gone, so the UI gets two frames to carry out its
    // hide.
    Runtime::step(2);
    EXPECT_FALSE(ui->dialogue.panel->gameObject()->activeSelf());
}

// The Greeting waits at its menu while the Toll, on the same UI, shows its line and is stopped.
// The UI takes the menu off at every line; the Greeting's comes back with its own answers.
TEST_F(EngineUIDialogue, AMenuAnotherConversationsLineTookOffComesBack) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    engine::LogCapture quiet;
    BothOnOneUI(database.get());
    DialogueManager::StartConversation("Greeting", player, guard);
    // Waiting for an answer, not for the guard's line, makes sure that the Greeting is at its menu
    // before the Toll starts.
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 6.0f));
    DialogueManager::StartConversation("Toll", player, guard);
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("The toll is ten gold."); }, 2.0f));
    EXPECT_FALSE(UIDriver::IsTextVisible("To the market.")) << "the line took the menu off";
    // The call names no conversation, and it is expected to end the Toll, the one started last,
    // leaving the Greeting to go on.
    DialogueManager::StopConversation();
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 0.5f));
    EXPECT_TRUE(UIDriver::IsTextVisible("I can pay."));
    // "Pay ten gold." belongs to the Toll's menu, so seeing it would mean that the returning menu
    // was filled from the wrong conversation.
    EXPECT_FALSE(UIDriver::IsTextVisible("Pay ten gold."));
    // Visible buttons are not enough: the click has to reach the Greeting, which shows by the
    // guard's reply coming up.
    ASSERT_TRUE(UIDriver::ClickButton("To the market."));
    ASSERT_TRUE(RunUntil([this] { return npcLine->text().find("Go on, then.") != std::string::npos; }, 4.0f));
}

// The text of the state a running conversation shows; "(ended)" once it has ended.
std::string StateOf(const std::shared_ptr<ConversationController>& c) {
    // Whether it is active is asked first, so a state left over from an ended conversation is not
    // reported as current. The state may also be null while the conversation is active, which
    // gives "(none)".
    if (!c->IsActive()) return "(ended)";
    return c->CurrentState() ? c->CurrentState()->subtitle.formattedText.text : "(none)";
}

// The Greeting's menu comes up with its countdown over the Toll's line: when the countdown runs
// out, the Greeting answers its menu and the Toll goes on with its line.
TEST_F(EngineUIDialogue, ATimeoutAnswersTheMenuOnScreenNotTheOtherConversation) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    // Keeps the Toll on its line for the whole test: the two waits below allow 4 + 2 = 6 seconds
    // at most, so the Toll should not move on by itself before the timeout has been seen.
    database->GetConversation("Toll")->GetDialogueEntry(1)->SetSequence("Delay(6)");
    engine::LogCapture quiet;
    UnityUIDialogueUI* ui = BothOnOneUI(database.get());
    engine::RectTransform* timer =
        Element("Timer", {400, 20}, {200, 20}, ui->dialogue.responseMenu->panel->transform());
    // The slider is wired before the first conversation starts, so the menu has its countdown when
    // it comes up.
    ui->dialogue.responseMenu->timer = engine::Ref<engine::Component>(timer->gameObject()->AddComponent<engine::Slider>());
    // One second is well inside the two-second wait for the answer below. The action makes the
    // outcome predictable, since running out picks the first answer of the menu.
    manager->displaySettings->inputSettings->responseTimeout = 1.0f;
    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::ChooseFirstResponse;
    DialogueManager::StartConversation("Greeting", player, guard);
    DialogueManager::StartConversation("Toll", player, guard);
    // Conversations are listed in the order they were started, so index 0 is the Greeting and
    // index 1 the Toll. The shared_ptr copies keep both controllers readable even after their
    // conversations have ended.
    const std::shared_ptr<ConversationController> greeting = manager->activeConversations[0].conversationController;
    const std::shared_ptr<ConversationController> toll = manager->activeConversations[1].conversationController;
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 4.0f));
    // While a menu is up the state is still the guard's line that led to it, so a changed text
    // means that an answer was taken.
    ASSERT_TRUE(RunUntil([&] { return StateOf(greeting) != "Where to, stranger?"; }, 2.0f)) << "no timeout";
    EXPECT_EQ(StateOf(greeting), "I have gold to pay with.");
    EXPECT_EQ(StateOf(toll), "The toll is ten gold.");
    EXPECT_TRUE(UIDriver::IsTextVisible("The toll is ten gold."));
}

// The Greeting waits at its menu and the Toll's line takes it off: the cancel key cancels the
// Toll's line, then the Toll's menu over the Greeting's; the Greeting's menu comes back and only
// the next press cancels it.
TEST_F(EngineUIDialogue, TheCancelKeyCancelsWhatThePlayerSees) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    engine::LogCapture quiet;
    BothOnOneUI(database.get());
    DialogueManager::StartConversation("Greeting", player, guard);
    // Taken while the Greeting is the only conversation; the copy lets StateOf go on reading it
    // after it was cancelled.
    const std::shared_ptr<ConversationController> greeting = manager->activeConversations[0].conversationController;
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 6.0f));
    DialogueManager::StartConversation("Toll", player, guard);
    const std::shared_ptr<ConversationController> toll = manager->activeConversations[1].conversationController;
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("The toll is ten gold."); }, 1.0f));
    EXPECT_FALSE(UIDriver::IsTextVisible("To the market."));
    // Cancelling a line moves its conversation on instead of ending it: the Toll goes to its menu,
    // while the Greeting, whose menu is hidden, must not react.
    UIDriver::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(StateOf(greeting), "Where to, stranger?");
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("Pay ten gold."); }, 0.5f)) << "the Toll's line went";
    // Cancelling a menu ends its conversation. The same key press must not reach the Greeting as
    // well, whose menu was taken off earlier.
    UIDriver::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(StateOf(toll), "(ended)");
    EXPECT_EQ(StateOf(greeting), "Where to, stranger?");
    // The Greeting's menu has to be back on the canvas before the last press, because the key acts
    // on what is shown.
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 0.5f));
    UIDriver::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(StateOf(greeting), "(ended)");
}

// The Dialogue Manager goes while the Greeting waits at its menu, and the UI, kept, closes with
// the conversation: its panels go although no manager is left to run their hide.
TEST_F(EngineUIDialogue, AConversationWhoseManagerGoesLeavesNothingOnTheCanvas) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    engine::LogCapture quiet;
    UnityUIDialogueUI* ui = BothOnOneUI(database.get());
    DialogueManager::StartConversation("Greeting", player, guard);
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 6.0f));
    // The UI sits on an object of its own, so it survives this and ui can still be read below.
    engine::Object::Destroy(manager->gameObject());
    // Gives the destruction and the closing of the UI that follows from it two frames to take
    // effect.
    Runtime::step(2);
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_FALSE(ui->dialogue.panel->gameObject()->activeSelf());
    EXPECT_FALSE(UIDriver::IsTextVisible("To the market."));
}

TEST_F(EngineUIDialogue, TheGreetingMenuFromTemplateButtons) {
    auto database = Greeting();
    ASSERT_TRUE(database);
    // With no positioned buttons, the answers can only be shown on copies of the template.
    UnityUIDialogueUI* ui = BuildUI(0);
    UnityUIResponseMenuControls& menu = *ui->dialogue.responseMenu;
    // The menu panel serves as holder for the copies and as parent of the template itself.
    menu.buttonTemplateHolder = engine::Ref<engine::Component>(menu.panel.get());
    menu.buttonTemplate =
        engine::Ref<UnityUIResponseButton>(ResponseButton("Template", {400, 100}, menu.panel->transform()));
    engine::LogCapture quiet;
    Start(database.get(), "Greeting", engine::GameObject::Create("Player")->transform(),
          engine::GameObject::Create("Guard")->transform());
    ASSERT_TRUE(RunUntil([] { return UIDriver::IsTextVisible("To the market."); }, 6.0f));
    // One copy for each answer, in menu order and named after the answer's text, so index 1 below
    // is "To the market."
    ASSERT_EQ(menu.instantiatedButtons().size(), 3u);
    EXPECT_EQ(menu.instantiatedButtons()[0]->name(), "Response: I can pay.");
    // The copy's own response reaches the dialogue UI.
    menu.instantiatedButtons()[1]->GetComponent<UnityUIResponseButton>()->OnClick();
    Runtime::step();
    // menu is a reference to the UI's own controls, so the emptied list is seen here without
    // fetching it again.
    EXPECT_TRUE(menu.instantiatedButtons().empty()) << "the chosen response's line removes the copies";
    ASSERT_TRUE(RunUntil([this] { return npcLine->visibleText() == "Go on, then."; }, 5.0f));
    ASSERT_TRUE(RunUntil([this] { return ended == 1; }, 4.0f));
}

TEST_F(EngineUIDialogue, SubtitlesHideOnAnEmptyLineAndTakeTheEmphasisColour) {
    UnityUIDialogueUI* ui = BuildUI(0);
    // Without the typewriter the line's text and colour are what ShowSubtitle set, and can be
    // checked at once with no frames in between.
    typewriter->setEnabled(false);
    ui->Open();
    Runtime::step();
    CharacterInfo npc(2, "Guard", nullptr, CharacterType::NPC, nullptr);
    // Sets the line's own colour before the first subtitle, so that a return to it can be told
    // from a leftover emphasis.
    npcLine->setColor(engine::Color::gray);
    // The emphasis covers the five characters of "Halt!", the whole line, so its red is expected
    // on the text component itself.
    FormattedText red("Halt!", {FormattedText::Emphasis(0, 5, engine::Color::red, false, false, false)});
    ui->ShowSubtitle(Subtitle(npc, npc, red, "", "", nullptr));
    EXPECT_EQ(npcLine->color(), engine::Color::red);
    ui->ShowSubtitle(Subtitle(npc, npc, FormattedText("Plain."), "", "", nullptr));
    // The red must not carry over: a line without emphasis goes back to the colour the text had
    // before.
    EXPECT_EQ(npcLine->color(), engine::Color::gray);
    EXPECT_TRUE(npcLine->gameObject()->activeInHierarchy());
    ui->ShowSubtitle(Subtitle(npc, npc, FormattedText(""), "", "", nullptr));
    EXPECT_EQ(npcLine->text(), "");
    Runtime::step();
    // The UI may hide the panel or the line for an empty subtitle; the check fails only if both
    // are still active.
    EXPECT_FALSE(ui->dialogue.npcSubtitle->panel->gameObject()->activeSelf() &&
                 npcLine->gameObject()->activeSelf());
}

TEST_F(EngineUIDialogue, QueuedAlertsShowInTurnAndAContinueHidesOne) {
    UnityUIDialogueUI* ui = BuildUI(0);
    ui->alert.queueAlerts = true;
    ui->ShowAlert("One", 1.0f);
    ui->ShowAlert("Two", 1.0f);
    ui->ShowAlert("Three", 1.0f);
    Runtime::step();
    EXPECT_EQ(alertLine->text(), "One");
    // The alert on screen is not counted: of three, "One" is showing and two are waiting.
    EXPECT_EQ(ui->queuedAlertCount(), 2u);
    ASSERT_TRUE(RunUntil([this] { return alertLine->text() == "Two"; }, 2.0f));
    EXPECT_TRUE(ui->alert.IsVisible());
    // Hides "Two" well before its second is over. The queue has to go on from there, so "Three"
    // follows within half a second.
    ui->OnContinue();
    EXPECT_FALSE(ui->alert.IsVisible());
    ASSERT_TRUE(RunUntil([this] { return alertLine->text() == "Three"; }, 0.5f));
    // Half a second longer than the alert lasts, so the last one is gone and nothing is left to
    // follow it.
    Runtime::runFor(1.5f);
    EXPECT_FALSE(ui->alert.IsVisible());
    EXPECT_EQ(ui->queuedAlertCount(), 0u);
}

// The next queued alert waits for the hide animation only when asked to; a new alert during the
// hide waits as well.
TEST_F(EngineUIDialogue, QueuedAlertsWaitForTheHideAnimationWhenAsked) {
    // Both settings run in one test, each with a new panel and a new UI; the trace tells which one
    // failed.
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "waiting for the hide" : "not waiting");
        engine::RectTransform* panel = Element("Alert Panel", {400, 580}, {800, 40});
        panel->gameObject()->AddComponent<engine::Animator>()->setRuntimeAnimatorController(
            ShowHideAnimatorController("Alert"));
        // Set before BuildUI, which wires it as the alert's panel.
        alertPanel = panel->gameObject()->AddComponent<engine::Image>();
        UnityUIDialogueUI* ui = BuildUI(0);
        ui->alert.queueAlerts = true;
        ui->alert.waitForHideAnimation = wait;
        Runtime::step();
        ui->ShowAlert("One", 1.0f);
        ui->ShowAlert("Two", 1.0f);
        // The negative value means "Two" was not seen yet; it ends the loop below and is also what
        // the assertion after it catches.
        float twoAt = -1.0f;
        bool hiddenBeforeTwo = false;
        // Steps by hand instead of using RunUntil, because each frame before "Two" also has to be
        // looked at for a hidden panel. The time is taken before it is advanced for the step, so
        // twoAt reads one frame less than what has passed.
        for (float t = 0; t < 3.0f && twoAt < 0; t += Runtime::frameDelta()) {
            Runtime::step();
            if (alertLine->text() == "Two") twoAt = t;
            else if (!panel->gameObject()->activeSelf()) hiddenBeforeTwo = true;
        }
        ASSERT_GE(twoAt, 0.0f);
        if (wait) {
            EXPECT_TRUE(hiddenBeforeTwo);
            // One second on screen and half a second of hiding make about 1.5; the limit of 1.4
            // leaves room for frame rounding. Without the wait, "Two" is due after about 1.0,
            // hence the limit of 1.1 below.
            EXPECT_GT(twoAt, 1.4f) << "one second shown, then half a second hiding";
        } else {
            EXPECT_FALSE(hiddenBeforeTwo);
            EXPECT_LT(twoAt, 1.1f);
        }
        // The rest needs a hide that new alerts wait for, so it is run for that setting alone.
        if (!wait) continue;
        // A new alert during the hide of the last one comes after that hide.
        ASSERT_TRUE(RunUntil([ui] { return ui->alert.IsHiding(); }, 1.5f));
        ui->ShowAlert("Three", 1.0f);
        Runtime::step();
        EXPECT_EQ(alertLine->text(), "Two");
        EXPECT_TRUE(RunUntil([this] { return alertLine->text() == "Three"; }, 1.0f));
        // The hide that just ended must not take the new alert with it: the panel has to be active
        // again and no longer hiding.
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(ui->alert.IsHiding());
    }
}

// A menu involving actors with overrides: the speaker's menu if it has a panel, else the
// listener's, else the saved one; the reminder is the speaker's whenever the speaker has an override.
TEST_F(EngineUIDialogue, ActorOverridesFallBackSpeakerListenerSaved) {
    UnityUIDialogueUI* ui = BuildUI(1);
    ui->findActorOverrides = true;
    // Taken before the first ShowResponses, because that call swaps dialogue.responseMenu for an
    // override's menu and the reminder along with it.
    const std::shared_ptr<UnityUIResponseMenuControls> saved = ui->dialogue.responseMenu;
    const std::shared_ptr<UnityUISubtitleControls> savedReminder = saved->subtitleReminder;
    // Builds the three kinds of actor the cases need: an override with a menu panel, an override
    // without one, and no override at all.
    auto actor = [this](const std::string& name, bool withOverride, bool withPanel) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (withOverride) {
            auto* controls = go->AddComponent<OverrideUnityUIDialogueControls>();
            if (withPanel)
                controls->responseMenu->panel = engine::Ref<engine::Graphic>(
                    Element(name + " Menu", {400, 150}, {800, 300})->gameObject()->AddComponent<engine::Image>());
        }
        return go->transform();
    };
    engine::Transform* guard = actor("Guard", true, true);
    engine::Transform* smith = actor("Smith", true, true);
    engine::Transform* bare = actor("Bare", true, false);
    engine::Transform* plain = actor("Plain", false, false);
    // Both helpers read the override component and must not be called for "Plain", which has none.
    auto menuOf = [](engine::Transform* t) { return t->GetComponent<OverrideUnityUIDialogueControls>()->responseMenu; };
    auto reminderOf = [](engine::Transform* t) {
        return t->GetComponent<OverrideUnityUIDialogueControls>()->subtitleReminder;
    };
    struct Case {
        engine::Transform* speaker;
        engine::Transform* listener;
        std::shared_ptr<UnityUIResponseMenuControls> menu;
        std::shared_ptr<UnityUISubtitleControls> reminder;
    };
    // The menu and the reminder are chosen separately. In the second row the speaker "Bare" has an
    // override without a panel, so the menu is the smith's while the reminder is still Bare's. The
    // last two rows expect the saved menu after overrides were used, so no override may stick.
    const std::vector<Case> cases = {
        {guard, smith, menuOf(guard), reminderOf(guard)},
        {bare, smith, menuOf(smith), reminderOf(bare)},
        {plain, smith, menuOf(smith), savedReminder},
        {bare, plain, saved, reminderOf(bare)},
        {plain, plain, saved, savedReminder},
    };
    engine::LogCapture quiet;
    ui->Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Case& c = cases[i];
        CharacterInfo speaker(2, c.speaker->gameObject()->name(), c.speaker, CharacterType::NPC, nullptr);
        CharacterInfo listener(1, c.listener->gameObject()->name(), c.listener, CharacterType::PC, nullptr);
        const Subtitle line(speaker, listener, FormattedText("Well?"), "", "", nullptr);
        ui->ShowResponses(&line, {Response(FormattedText("Yes."), nullptr, true)}, 0.0f);
        // Compares shared pointers, so it has to be the very same controls object and not one with
        // equal content.
        EXPECT_EQ(ui->dialogue.responseMenu, c.menu);
        EXPECT_EQ(ui->dialogue.responseMenu->subtitleReminder, c.reminder);
        ui->HideResponses();
    }
}

TEST_F(EngineUIDialogue, BarksStayForTheirDurationTheSequenceOrTheContinue) {
    engine::GameObject* speaker = engine::GameObject::Create("Guard");
    // Kept inactive until the text and duration are set, so the component does not wake up with
    // its fields unset.
    speaker->SetActive(false);
    auto* bark = speaker->AddComponent<UnityUIBarkUI>();
    engine::GameObject* canvasObject = engine::GameObject::Create("Bark Canvas");
    canvasObject->transform()->SetParent(speaker->transform(), false);
    canvasObject->AddComponent<engine::Canvas>();
    engine::Text* text = TextAt("Bark Text", canvasObject->transform());
    bark->barkText = engine::Ref<engine::Text>(text);
    // At 0 the time on screen is worked out from the text instead of being fixed.
    bark->duration = 0.0f;
    speaker->SetActive(true);
    Runtime::step();
    // The bark engine finds this UI on its speaker.
    EXPECT_EQ(BarkController::FindBarkUI(speaker->transform()), static_cast<IBarkUI*>(bark));
    CharacterInfo info(2, "Guard", speaker->transform(), CharacterType::NPC, nullptr);
    bark->Bark(Subtitle(info, info, FormattedText("Halt there!"), "", "", nullptr));
    EXPECT_EQ(text->text(), "Halt there!");
    EXPECT_TRUE(bark->IsPlaying());
    // 1.9 seconds is just before the two-second end and 1.9 + 0.3 = 2.2 just after it, so the two
    // checks enclose the moment the canvas goes off.
    Runtime::runFor(1.9f);
    EXPECT_TRUE(bark->canvas()->enabled()) << "two seconds: the minimum text duration";
    Runtime::runFor(0.3f);
    EXPECT_FALSE(bark->canvas()->enabled());
    // A long line stays for the dialogue manager's duration of it, past the minimum.
    const std::string longLine(90, 'a');
    bark->Bark(Subtitle(info, info, FormattedText(longLine), "", "", nullptr));
    // doneTime is a point on the DialogueTime clock, so the current time is taken off to get the
    // duration. No frame may be stepped between the bark and this check.
    EXPECT_NEAR(bark->doneTime - DialogueTime::Time(), DialogueManager::GetTextDuration(longLine), 1e-4f);
    EXPECT_NEAR(bark->doneTime - DialogueTime::Time(), 3.0f, 1e-4f);

    // Until the bark ends; a setting that never shows text leaves the bark as it is.
    bark->waitUntilSequenceEnds = true;
    bark->Bark(Subtitle(info, info, FormattedText("Move along."), "", "", nullptr));
    // Changed only after "Move along." is up, so the next bark is the first that this setting
    // turns away.
    bark->textDisplaySetting = 2;
    bark->Bark(Subtitle(info, info, FormattedText("Ignored."), "", "", nullptr));
    EXPECT_EQ(text->text(), "Move along.");
    // Three seconds is past this short text's time, so the bark no longer counts as playing. The
    // canvas stays on nevertheless, as hiding is now left to OnBarkEnd.
    Runtime::runFor(3.0f);
    EXPECT_TRUE(bark->canvas()->enabled());
    EXPECT_FALSE(bark->IsPlaying());
    bark->OnBarkEnd(speaker->transform());
    EXPECT_FALSE(bark->canvas()->enabled());

    // With a continue button only OnContinue hides it.
    bark->textDisplaySetting = 1;
    // waitUntilSequenceEnds is still true from above, so this also shows that the continue button
    // takes precedence over the end of the bark.
    bark->waitForContinueButton = true;
    bark->Bark(Subtitle(info, info, FormattedText("Well?"), "", "", nullptr));
    bark->OnBarkEnd(speaker->transform());
    Runtime::runFor(5.0f);
    EXPECT_TRUE(bark->canvas()->enabled());
    bark->OnContinue();
    EXPECT_FALSE(bark->canvas()->enabled());
}

}  // namespace
}  // namespace dialogue

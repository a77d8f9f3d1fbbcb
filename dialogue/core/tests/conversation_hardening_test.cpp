#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/database/LinkTools.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/OverrideUIBase.h"
#include "engine/input/InputInjection.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

// Notes every line that starts, and can stop the conversation when a line is prepared.
class LineWatch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LineWatch, engine::MonoBehaviour>& c) {
        c.method(ConversationView::LineStartMessage, &LineWatch::OnLine);
        c.method(ConversationModel::PrepareLineMessage, &LineWatch::OnPrepare);
        c.method(ConversationView::ResponseMenuMessage, &LineWatch::OnMenu);
    }
    void OnLine(Subtitle s) {
        if (s.dialogueEntry && s.dialogueEntry->id == stopOnLine) return DialogueManager::StopConversation();
        if (s.dialogueEntry && s.dialogueEntry == closeOwnOn) return CloseOwnerOf(s.dialogueEntry);
        if (!s.formattedText.text.empty()) lines.push_back(s.formattedText.text);
    }
    // Closes the conversation whose line this is, active or not.
    static void CloseOwnerOf(const DialogueEntry* entry) {
        std::shared_ptr<ConversationController> owner;
        for (const ActiveConversationRecord& r : DialogueManager::Instance()->activeConversations)
            if (r.conversationController->CurrentState() &&
                r.conversationController->CurrentState()->subtitle.dialogueEntry == entry)
                owner = r.conversationController;
        if (owner) owner->Close();
    }
    void OnPrepare(DialogueEntry* entry) {
        if (entry && entry->id == stopAt) DialogueManager::StopConversation();
    }
    void OnMenu(std::vector<Response>) {
        if (stopOnMenu) DialogueManager::StopConversation();
    }
    std::vector<std::string> lines;
    int stopAt = -1;
    int stopOnLine = -1;  // stops at the line-start message of this entry
    const DialogueEntry* closeOwnOn = nullptr;  // its line's start closes its own conversation
    bool stopOnMenu = false;
};

void StopTalk() { DialogueManager::StopConversation(); }

std::string LuaText(const std::string& expression) { return Lua::Run("return " + expression).AsString(); }

// The text of the state the dialogue manager shows; "(none)" without one.
std::string Shown() {
    const auto& state = DialogueManager::CurrentConversationState();
    return state ? state->subtitle.formattedText.text : "(none)";
}

class Hardening : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        watch = manager->gameObject()->AddComponent<LineWatch>();
    }
    DialogueDatabase* Load() {
        DialogueDatabase* db = b.Finish();
        manager->AddDatabase(db);
        return db;
    }
    // "Talk" (Hello, then More) and "Other" (one line), loaded; Talk is returned.
    Conversation* TalkAndOther() {
        Conversation* talk = b.Conv(1, "Talk");
        DialogueEntry* hello = b.Entry(talk, 1, 2, "Hello");
        DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), hello);
        DatabaseBuilder::Link(hello, b.Entry(talk, 2, 2, "More"));
        Conversation* other = b.Conv(2, "Other");
        DatabaseBuilder::Link(b.Entry(other, 0, 1, ""), b.Entry(other, 1, 2, "Other line"));
        Load();
        return talk;
    }
    // Both at once on the one UI, Other 0.3 s after Talk.
    void StartBoth() {
        manager->allowSimultaneousConversations = true;
        DialogueManager::StartConversation("Talk", actor, conversant);
        Run(0.3f);
        DialogueManager::StartConversation("Other", actor, conversant);
    }
    // A second UI, one that takes its menu off at every line and at Open.
    static testing::TestDialogueUI* MenuHidingUI() {
        testing::TestDialogueUI* hiding =
            engine::GameObject::Create("Menu-hiding UI")->AddComponent<testing::MenuHidingTestDialogueUI>();
        engine::Runtime::step();
        return hiding;
    }
    std::vector<std::string> Buttons() const {
        std::vector<std::string> texts;
        for (const Response& r : ui->dialogue.menu.buttons)
            texts.push_back(r.formattedText.text + (r.enabled ? "" : " (disabled)"));
        return texts;
    }

    DatabaseBuilder b;
    LineWatch* watch = nullptr;
    engine::LogCapture log;
};

// A script, the execute event, a prepare-line or line-start handler or a condition of the next
// line stops the conversation at "Stopper": that line is never shown, its sequence does not play,
// nothing after it runs, and nothing freed is read (the sanitizer).
TEST_F(Hardening, StoppingFromInsideALineEndsItThere) {
    Lua::RegisterFunction("StopTalk", {}, ExpressionTools::GetMethodInfo(&StopTalk));
    enum class Way { Script, Event, PrepareHandler, LineStartHandler, NextCondition };
    for (Way way : {Way::Script, Way::Event, Way::PrepareHandler, Way::LineStartHandler, Way::NextCondition}) {
        SCOPED_TRACE(static_cast<int>(way));
        b = DatabaseBuilder();
        Conversation* c = b.Conv(1, "Stop");
        DialogueEntry* start = b.Entry(c, 0, 1, "");
        DialogueEntry* hello = b.Entry(c, 1, 2, "Hello");
        DialogueEntry* stopper = b.Entry(c, 2, 2, "Stopper");
        DialogueEntry* after = b.Entry(c, 3, 2, "After");
        DatabaseBuilder::Link(start, hello);
        DatabaseBuilder::Link(hello, stopper);
        DatabaseBuilder::Link(stopper, after);
        after->script = "Variable['After'] = true";
        stopper->SetSequence("SetVariable(Played, true)");
        Lua::Run("Variable['Played'] = false");
        watch->stopAt = watch->stopOnLine = -1;
        if (way == Way::Script) stopper->script = "StopTalk()";
        if (way == Way::Event)
            stopper->executeEvent.AddListener(EntryEvent::Listener::Lambda([] { DialogueManager::StopConversation(); }));
        if (way == Way::PrepareHandler) watch->stopAt = 2;
        if (way == Way::LineStartHandler) watch->stopOnLine = 2;
        if (way == Way::NextCondition) after->condition = "StopTalk() == nil";
        DialogueDatabase* db = Load();
        watch->lines.clear();
        DialogueManager::StartConversation("Stop", actor, conversant);
        Run(8.0f);
        EXPECT_FALSE(DialogueManager::IsConversationActive());
        EXPECT_EQ(watch->lines, std::vector<std::string>{"Hello"});
        EXPECT_NE(ui->dialogue.npc.text, "Stopper");
        EXPECT_FALSE(ui->dialogue.npc.active);
        EXPECT_NE(LuaText("Variable['After']"), "true");
        EXPECT_NE(LuaText("Variable['Played']"), "true");
        manager->RemoveDatabase(db);
    }
}

// A response-menu handler that stops the conversation leaves no menu on the closed UI.
TEST_F(Hardening, StoppingAtTheResponseMenuShowsNoMenu) {
    Conversation* c = b.Conv(1, "Ask");
    DialogueEntry* question = b.Entry(c, 1, 2, "Which?");
    DatabaseBuilder::Link(b.Entry(c, 0, 1, ""), question);
    DatabaseBuilder::Link(question, b.Entry(c, 2, 1, "This", "This"));
    DatabaseBuilder::Link(question, b.Entry(c, 3, 1, "That", "That"));
    Load();
    watch->stopOnMenu = true;
    DialogueManager::StartConversation("Ask", actor, conversant);
    Run(5.0f);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_FALSE(ui->dialogue.menu.active);
    EXPECT_TRUE(Buttons().empty());
}

// Conditions and scripts that never end or fail stop with an error naming the conversation and
// the entry; a condition then counts as false and the conversation goes on.
TEST_F(Hardening, HostileLuaIsStoppedAndNamedAndTheConversationGoesOn) {
    struct Case {
        const char* name;
        const char* hubScript;
        const char* guardCondition;
        int namedEntry;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"endless condition", "", "Spin()", 2, {"Plain"}},
        {"endless loop in a condition's own text", "", "(function() while true do end end)()", 2, {"Plain"}},
        {"failing condition", "", "Nope(", 2, {"Plain"}},
        {"endless script", "while true do end", "", 1, {"Guarded", "Plain"}},
        {"failing script", "error('broken')", "", 1, {"Guarded", "Plain"}},
    };
    manager->luaStepBudget = 5000;
    Lua::Run("function Spin() while true do end return true end");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        b = DatabaseBuilder();
        Conversation* c = b.Conv(1, "Loops");
        DialogueEntry* start = b.Entry(c, 0, 1, "");
        DialogueEntry* hub = b.Entry(c, 1, 2, "Hub");
        DialogueEntry* guarded = b.Entry(c, 2, 1, "Guarded");
        DialogueEntry* plain = b.Entry(c, 3, 1, "Plain");
        DatabaseBuilder::Link(start, hub);
        DatabaseBuilder::Link(hub, guarded);
        DatabaseBuilder::Link(hub, plain);
        hub->script = k.hubScript;
        guarded->condition = k.guardCondition;
        DialogueDatabase* db = Load();
        log.clear();
        DialogueManager::StartConversation("Loops", actor, conversant);
        Run(3.0f);
        EXPECT_TRUE(DialogueManager::IsConversationActive());
        EXPECT_EQ(Buttons(), k.buttons);
        EXPECT_TRUE(log.contains(engine::LogType::Error, "conversation 'Loops' entry " + std::to_string(k.namedEntry)));
        DialogueManager::StopConversation();
        manager->RemoveDatabase(db);
    }
}

// Long chains of entries passed through on false, nested groups and a pass-through cycle are
// walked without the host's stack and end; the line at the far end is found.
TEST_F(Hardening, DeepChainsOfEachKindEnd) {
    enum class Kind { Passthrough, Groups, Cycle };
    for (Kind kind : {Kind::Passthrough, Kind::Groups, Kind::Cycle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        b = DatabaseBuilder();
        Conversation* c = b.Conv(1, "Deep");
        DialogueEntry* previous = b.Entry(c, 0, 1, "");
        const int depth = kind == Kind::Groups ? 30000 : kind == Kind::Passthrough ? 10000 : 3;
        for (int i = 1; i <= depth; ++i) {
            DialogueEntry* e = b.Entry(c, i, 2, "");
            if (kind == Kind::Groups) {
                e->isGroup = true;
            } else {
                e->condition = "false";
                e->falseConditionAction = std::string(PassthroughAction);
            }
            DatabaseBuilder::Link(previous, e);
            previous = e;
        }
        DatabaseBuilder::Link(previous, b.Entry(c, depth + 1, 2, "Far end"));
        if (kind == Kind::Cycle) DatabaseBuilder::Link(previous, c->dialogueEntries[1].get());
        DialogueDatabase* db = Load();
        ConversationModel model(manager->MergedDatabase(), "Deep", actor, conversant, false, {});
        ASSERT_TRUE(model.FirstState());
        ASSERT_EQ(model.FirstState()->npcResponses.size(), 1u);
        EXPECT_EQ(model.FirstState()->npcResponses[0].formattedText.text, "Far end");
        manager->RemoveDatabase(db);
    }
}

// A bark or a check for valid entries builds a model of its own; the running conversation's
// participant variables are back afterwards, so its writer's condition takes the right branch.
TEST_F(Hardening, OtherModelsLeaveTheRunningConversationsVariables) {
    b.db->actors.push_back(b.t.CreateActor(3, "Guard", false));
    Conversation* talk = b.Conv(1, "Talk");
    DialogueEntry* start = b.Entry(talk, 0, 1, "");
    DialogueEntry* hello = b.Entry(talk, 1, 2, "Hello");
    DialogueEntry* toNPC = b.Entry(talk, 2, 2, "For the NPC");
    DialogueEntry* toGuard = b.Entry(talk, 3, 2, "For the guard");
    DatabaseBuilder::Link(start, hello);
    DatabaseBuilder::Link(hello, toNPC);
    DatabaseBuilder::Link(hello, toGuard);
    toNPC->condition = "Variable['Conversant'] == 'NPC'";
    toGuard->condition = "Variable['Conversant'] == 'Guard'";
    Conversation* bark = b.Conv(2, "Bark");
    bark->SetActorID(3);
    bark->SetConversantID(3);
    DatabaseBuilder::Link(b.Entry(bark, 0, 3, ""), b.Entry(bark, 1, 3, "Halt!"));
    Load();
    engine::Transform* guard = engine::GameObject::Create("Guard")->transform();
    const auto variables = [] {
        return LuaText("Variable['Actor']") + "/" + LuaText("Variable['Conversant']") + "/" +
               LuaText("Variable['ConversationID']");
    };
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        DialogueManager::StartConversation("Talk", actor, conversant);
        EXPECT_EQ(variables(), "Player/NPC/1");
        if (way == 0) {
            const ConversationModel barkModel(manager->MergedDatabase(), "Bark", guard, guard, false, {});
            EXPECT_TRUE(barkModel.HasValidEntry());
        } else {
            EXPECT_TRUE(DialogueManager::ConversationHasValidEntry("Bark", guard, guard));
        }
        EXPECT_EQ(variables(), "Player/NPC/1");
        Run(3.0f);
        EXPECT_EQ(watch->lines.back(), "For the NPC");
        DialogueManager::StopConversation();
        watch->lines.clear();
    }
}

// With invalid entries shown, a failed group's children are shown as invalid too, and a timeout
// chooses only among the responses the player could choose.
TEST_F(Hardening, InvalidEntriesStayUnchoosable) {
    manager->displaySettings->inputSettings->includeInvalidEntries = true;
    Conversation* c = b.Conv(1, "Menu");
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueEntry* hub = b.Entry(c, 1, 2, "Choose");
    DialogueEntry* locked = b.Entry(c, 2, 1, "Locked");
    DialogueEntry* group = b.Entry(c, 3, 1, "");
    DialogueEntry* grouped = b.Entry(c, 4, 1, "Grouped");
    DialogueEntry* open = b.Entry(c, 5, 1, "Open");
    DialogueEntry* reply = b.Entry(c, 6, 2, "Reply");
    DatabaseBuilder::Link(start, hub);
    DatabaseBuilder::Link(hub, locked);
    DatabaseBuilder::Link(hub, group);
    DatabaseBuilder::Link(hub, open);
    DatabaseBuilder::Link(group, grouped);
    DatabaseBuilder::Link(open, reply);
    locked->condition = "false";
    group->isGroup = true;
    group->condition = "false";
    Load();
    for (ResponseTimeoutAction action :
         {ResponseTimeoutAction::ChooseFirstResponse, ResponseTimeoutAction::ChooseRandomResponse}) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(static_cast<int>(action) * 10 + round);
            manager->displaySettings->inputSettings->responseTimeoutAction = action;
            DialogueManager::StartConversation("Menu", actor, conversant);
            Run(3.0f);
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"Locked (disabled)", "Grouped (disabled)", "Open"}));
            manager->gameObject()->SendMessage(ConversationTimeoutMessage);
            engine::Runtime::step();
            EXPECT_EQ(Shown(), "Open");
            DialogueManager::StopConversation();
        }
    }
}

// Two conversations on one UI: the first to end leaves the UI open for the other, which still
// answers the player's continue, and each keeps its own override record.
TEST_F(Hardening, SimultaneousConversationsShareOneUI) {
    Conversation* talk = TalkAndOther();
    talk->overrideSettings.useOverrides = true;
    talk->overrideSettings.overrideSubtitleSettings = true;
    talk->overrideSettings.continueButton = 1;  // always wait for the continue
    StartBoth();
    EXPECT_EQ(manager->activeConversations.size(), 2u);
    Run(5.0f);  // "Other line" ends by itself: Other takes no override of Talk's
    ASSERT_EQ(manager->activeConversations.size(), 1u);
    EXPECT_TRUE(ui->IsOpen());
    Run(3.0f);  // Talk keeps its own override: it still waits
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_EQ(manager->displaySettings->conversationOverrideSettings, &talk->overrideSettings);
    ui->OnContinue();
    Run(0.3f);
    EXPECT_EQ(Shown(), "More");
    ui->OnContinue();
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(manager->displaySettings->conversationOverrideSettings, nullptr);
}

// Two conversations on one UI, each line waiting for the continue: the one continue ends the
// second conversation's only line after the first has shown its next one, which stays on its
// panel; the panel goes when the last conversation's line does.
TEST_F(Hardening, AConversationEndingLeavesTheSharedPanelsToTheOther) {
    manager->displaySettings->subtitleSettings->continueButton = 1;  // always wait for the continue
    TalkAndOther();
    StartBoth();
    Run(0.3f);
    ASSERT_EQ(manager->activeConversations.size(), 2u);
    ui->OnContinue();
    Run(0.3f);
    ASSERT_EQ(manager->activeConversations.size(), 1u);
    EXPECT_EQ(Shown(), "More");
    EXPECT_EQ(ui->dialogue.npc.text, "More");
    EXPECT_TRUE(ui->dialogue.npc.active);
    EXPECT_TRUE(ui->IsOpen());
    ui->OnContinue();
    Run(0.3f);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_FALSE(ui->dialogue.npc.active);
    EXPECT_FALSE(ui->IsOpen());
}

// One UI, two conversations: Ask waits at its menu while the other ends in each way it can. The
// one ending takes off only what it put up (its line, its menu, what its sequence's commands set),
// so Ask's menu stays shown, its continue button as Ask left it, and a choice advances Ask. On a
// UI that takes its menu off at every line and at Open, Ask's menu comes back once the other's
// lines are gone.
TEST_F(Hardening, ClosingOneConversationLeavesTheOthersMenuShownAndAnswerable) {
    Conversation* ask = b.Conv(1, "Ask");
    DialogueEntry* question = b.Entry(ask, 1, 2, "Question?");
    question->SetSequence("Delay(3)");
    DatabaseBuilder::Link(b.Entry(ask, 0, 1, ""), question);
    DialogueEntry* yes = b.Entry(ask, 2, 1, "Yes");
    DialogueEntry* no = b.Entry(ask, 3, 1, "No");
    DatabaseBuilder::Link(question, yes);
    DatabaseBuilder::Link(question, no);
    DatabaseBuilder::Link(yes, b.Entry(ask, 4, 2, "Fine"));
    DatabaseBuilder::Link(no, b.Entry(ask, 5, 2, "Pity"));
    Conversation* brief = b.Conv(2, "Brief");
    DialogueEntry* ready = b.Entry(brief, 1, 2, "Ready?");
    DatabaseBuilder::Link(b.Entry(brief, 0, 1, ""), ready);
    DatabaseBuilder::Link(ready, b.Entry(brief, 2, 1, "Go"));
    DatabaseBuilder::Link(ready, b.Entry(brief, 3, 1, "Wait"));
    Conversation* farewell = b.Conv(3, "Farewell");
    DialogueEntry* bye = b.Entry(farewell, 1, 2, "Farewell");
    bye->SetSequence("Delay(20); required SetContinueMode(true)@100");
    DatabaseBuilder::Link(b.Entry(farewell, 0, 1, ""), bye);
    Conversation* parting = b.Conv(4, "Parting");
    DialogueEntry* last = b.Entry(parting, 1, 2, "Parting");
    last->SetSequence("SetContinueMode(false)@3.5; Delay(4)");
    DatabaseBuilder::Link(b.Entry(parting, 0, 1, ""), last);
    Load();
    manager->allowSimultaneousConversations = true;
    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::ChooseFirstResponse;

    struct Case {
        const char* how;
        std::function<void()> play;  // leaves Ask at its menu and the other conversation ended
        int continueMode = 0;
        bool askButton = false;  // as Ask's line left its panel
    } cases[] = {
        {"its last line ends, its sequence setting the continue mode on the way",
         [] {
             DialogueManager::StartConversation("Parting");
             DialogueManager::StartConversation("Ask");
         },
         2, true},
        {"the older one closed, its sequence's required command setting the continue mode",
         [this] {
             DialogueManager::StartConversation("Farewell");
             DialogueManager::StartConversation("Ask");
             Run(4.0f);
             manager->activeConversations.front().conversationController->Close();
         }},
        {"a timeout chooses in its menu that covers Ask's",
         [this] {
             DialogueManager::StartConversation("Ask");
             Run(3.5f);
             DialogueManager::StartConversation("Brief");
             Run(2.5f);
             ASSERT_EQ(Buttons(), (std::vector<std::string>{"Go", "Wait"}));
             manager->gameObject()->SendMessage(ConversationTimeoutMessage);
         }},
        {"stopped while its line is up",
         [this] {
             DialogueManager::StartConversation("Ask");
             Run(3.5f);
             DialogueManager::StartConversation("Brief");
             Run(0.5f);
             DialogueManager::StopConversation();
         }},
        {"stopped while its menu covers Ask's",
         [this] {
             DialogueManager::StartConversation("Ask");
             Run(3.5f);
             DialogueManager::StartConversation("Brief");
             Run(2.5f);
             EXPECT_EQ(Buttons(), (std::vector<std::string>{"Go", "Wait"}));
             DialogueManager::StopConversation();
         }},
    };
    testing::TestDialogueUI* keeping = ui;
    testing::TestDialogueUI* hiding = MenuHidingUI();
    for (testing::TestDialogueUI* family : {keeping, hiding})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(family == hiding ? "menu hidden at each line: " : "") + c.how);
            ui = family;
            manager->setDialogueUI(ui);
            manager->displaySettings->subtitleSettings->continueButton = c.continueMode;
            c.play();
            Run(6.0f);
            ASSERT_EQ(manager->activeConversations.size(), 1u);
            EXPECT_TRUE(ui->IsOpen());
            EXPECT_TRUE(ui->dialogue.menu.active);
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
            EXPECT_FALSE(ui->dialogue.npc.active) << "a line left up: " << ui->dialogue.npc.text;
            EXPECT_FALSE(ui->dialogue.pc.active) << "a line left up: " << ui->dialogue.pc.text;
            EXPECT_EQ(ui->dialogue.npc.continueButton, c.askButton);
            const Response chosen = ui->dialogue.menu.buttons.front();
            ui->OnClick(&chosen);
            Run(0.3f);
            EXPECT_EQ(Shown(), "Fine") << "Ask took the choice";
            DialogueManager::StopConversation();
            Run(1.0f);
        }

    // While both run, a choice on the shared menu is the conversation's that showed it, and the
    // menu it covered comes back.
    ui = keeping;
    manager->setDialogueUI(ui);
    manager->displaySettings->subtitleSettings->continueButton = 0;
    DialogueManager::StartConversation("Brief");
    DialogueManager::StartConversation("Ask");
    Run(3.5f);  // Brief's menu at 2 s, Ask's over it at 3 s
    ASSERT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
    ConversationController* briefTalk = manager->activeConversations.front().conversationController.get();
    const Response yesChoice = ui->dialogue.menu.buttons.front();
    ui->OnClick(&yesChoice);
    Run(0.3f);
    EXPECT_EQ(Shown(), "Fine");
    ASSERT_TRUE(briefTalk->CurrentState());
    EXPECT_EQ(briefTalk->CurrentState()->subtitle.formattedText.text, "Ready?") << "Brief took Ask's choice";
    EXPECT_TRUE(ui->dialogue.menu.active);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Go", "Wait"}));
    const Response goChoice = ui->dialogue.menu.buttons.front();
    ui->OnClick(&goChoice);
    EXPECT_EQ(briefTalk->CurrentState()->subtitle.formattedText.text, "Go");
    Run(3.0f);
    ASSERT_TRUE(manager->activeConversations.empty());

    // Ask ends inside its own choice (its chosen line's start closes it), though the UI still has
    // Brief's choice handler to call: Brief keeps its place and gets its menu back.
    watch->closeOwnOn = yes;
    for (testing::TestDialogueUI* family : {keeping, hiding}) {
        SCOPED_TRACE(family == hiding ? "menu hidden at each line" : "menu kept at lines");
        ui = family;
        manager->setDialogueUI(ui);
        DialogueManager::StartConversation("Ask");
        DialogueManager::StartConversation("Brief");
        Run(3.5f);  // Brief's menu at 2 s, Ask's over it at 3 s
        ASSERT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
        ConversationController* briefRun = manager->activeConversations.back().conversationController.get();
        const Response answer = ui->dialogue.menu.buttons.front();
        ui->OnClick(&answer);
        ASSERT_EQ(manager->activeConversations.size(), 1u) << "Brief took Ask's choice and ended with it";
        Run(0.3f);
        ASSERT_TRUE(briefRun->CurrentState());
        EXPECT_EQ(briefRun->CurrentState()->subtitle.formattedText.text, "Ready?") << "Brief took Ask's choice";
        EXPECT_TRUE(ui->dialogue.menu.active);
        EXPECT_EQ(Buttons(), (std::vector<std::string>{"Go", "Wait"}));
        DialogueManager::StopConversation();
        Run(1.0f);
    }
}

// Ask, then Tale on one UI: Ask's menu (at 3 s) is on screen when its time runs out, and Ask
// takes the timeout's action; Tale goes on where it was, whether mid-line or at a menu of its
// own under Ask's. On a UI that takes its menu off at every line and on one that does not.
class TwoOnOneUI : public Hardening {
protected:
    // Ask: Question? (3 s), then Yes or No. Tale: its line for `taleLine`, then Go on or Stop.
    void Build(const std::string& taleLine) {
        Conversation* ask = b.Conv(1, "Ask");
        DialogueEntry* question = b.Entry(ask, 1, 2, "Question?");
        question->SetSequence("Delay(3)");
        DatabaseBuilder::Link(b.Entry(ask, 0, 1, ""), question);
        DialogueEntry* yes = b.Entry(ask, 2, 1, "Yes");
        DatabaseBuilder::Link(question, yes);
        DatabaseBuilder::Link(question, b.Entry(ask, 3, 1, "No"));
        DatabaseBuilder::Link(yes, b.Entry(ask, 4, 2, "Fine"));
        Conversation* tale = b.Conv(2, "Tale");
        DialogueEntry* once = b.Entry(tale, 1, 2, "Once upon a time");
        once->SetSequence(taleLine);
        DatabaseBuilder::Link(b.Entry(tale, 0, 1, ""), once);
        DatabaseBuilder::Link(once, b.Entry(tale, 2, 1, "Go on"));
        DatabaseBuilder::Link(once, b.Entry(tale, 3, 1, "Stop"));
        database = Load();
        manager->allowSimultaneousConversations = true;
    }
    void Use(testing::TestDialogueUI* family) {
        ui = family;
        manager->setDialogueUI(ui);
    }
    static std::string TextOf(const ConversationController& c) {
        return c.CurrentState() ? c.CurrentState()->subtitle.formattedText.text : "(none)";
    }
    void Press(engine::KeyCode key) {
        engine::InputInjection::PressKey(key);
        Run(0.1f);
        engine::InputInjection::ReleaseAll();
        Run(0.1f);
    }
    void Clear() {
        while (DialogueManager::IsConversationActive()) DialogueManager::StopConversation();
        manager->RemoveDatabase(database);
        b = DatabaseBuilder();
        Run(0.5f);
    }

    DialogueDatabase* database = nullptr;
};

TEST_F(TwoOnOneUI, ATimeoutIsTakenByTheConversationWhoseMenuRanOut) {
    struct Case {
        const char* how;
        const char* taleLine;
        ResponseTimeoutAction action;
    } cases[] = {
        {"Tale mid-line", "Delay(8)", ResponseTimeoutAction::ChooseFirstResponse},
        {"Tale's menu under Ask's", "Delay(1)", ResponseTimeoutAction::ChooseFirstResponse},
        {"the end-conversation action, Tale mid-line", "Delay(8)", ResponseTimeoutAction::EndConversation},
    };
    testing::TestDialogueUI* keeping = ui;
    testing::TestDialogueUI* hiding = MenuHidingUI();
    for (testing::TestDialogueUI* family : {keeping, hiding})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(family == hiding ? "menu hidden at each line: " : "") + c.how);
            Use(family);
            Build(c.taleLine);
            manager->displaySettings->inputSettings->responseTimeoutAction = c.action;
            DialogueManager::StartConversation("Ask");
            DialogueManager::StartConversation("Tale");
            const std::shared_ptr<ConversationController> askRun =
                manager->activeConversations[0].conversationController;
            const std::shared_ptr<ConversationController> taleRun =
                manager->activeConversations[1].conversationController;
            Run(3.5f);
            ASSERT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
            const std::string taleWas = TextOf(*taleRun);
            manager->gameObject()->SendMessage(ConversationTimeoutMessage);
            Run(0.3f);
            if (c.action == ResponseTimeoutAction::EndConversation) {
                EXPECT_FALSE(askRun->IsActive());
            } else {
                EXPECT_EQ(TextOf(*askRun), "Fine") << "Ask answered its own menu";
            }
            EXPECT_TRUE(taleRun->IsActive());
            EXPECT_EQ(TextOf(*taleRun), taleWas) << "Tale goes on where it was";
            Run(8.0f);
            EXPECT_FALSE(askRun->IsActive());
            EXPECT_TRUE(ui->dialogue.menu.active);
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"Go on", "Stop"})) << "Tale's own menu";
            if (taleRun->IsActive() && !ui->dialogue.menu.buttons.empty()) {
                const Response goOn = ui->dialogue.menu.buttons.front();
                ui->OnClick(&goOn);
                EXPECT_EQ(TextOf(*taleRun), "Go on");
            }
            Clear();
        }

    // Across two UIs the timeout is the menu's whose countdown ran out, not the newest menu's.
    Use(keeping);
    Build("Delay(4)");
    manager->displaySettings->inputSettings->responseTimeout = 2.0f;
    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::ChooseFirstResponse;
    engine::Transform* teller = engine::GameObject::Create("Teller")->transform();
    auto* own = teller->gameObject()->AddComponent<OverrideDialogueUI>();
    own->ui = hiding->gameObject();
    DialogueManager::StartConversation("Ask", actor, conversant);
    DialogueManager::StartConversation("Tale", actor, teller);
    const std::shared_ptr<ConversationController> askRun = manager->activeConversations[0].conversationController;
    const std::shared_ptr<ConversationController> taleRun = manager->activeConversations[1].conversationController;
    Run(4.6f);  // Ask's menu from 3 s to 5 s; Tale's, on the other UI, from 4 s to 6 s
    ASSERT_EQ(hiding->dialogue.menu.buttons.size(), 2u);
    Run(0.8f);
    manager->gameObject()->SendMessage(ConversationTimeoutMessage);
    Run(0.3f);
    EXPECT_EQ(TextOf(*askRun), "Fine");
    EXPECT_EQ(TextOf(*taleRun), "Once upon a time");
}

// Ask and Tale on one UI, Tale's line over Ask's menu or Ask's menu over Tale's line: the cancel
// key is for what the player sees. Tale's line goes first (its menu then covers Ask's), then
// Tale's menu, and Ask's menu comes back, not cancelled by that same press whichever view hears
// the key first. A copy of the Dialogue Manager's object made at a menu holds no view that
// answers for the conversation.
TEST_F(TwoOnOneUI, TheCancelKeyCancelsWhatThePlayerSees) {
    testing::TestDialogueUI* keeping = ui;
    testing::TestDialogueUI* hiding = MenuHidingUI();
    for (testing::TestDialogueUI* family : {keeping, hiding})
        for (bool askFirst : {true, false}) {
            SCOPED_TRACE(std::string(family == hiding ? "menu hidden at each line, " : "menu kept at lines, ") +
                         (askFirst ? "Tale's line over Ask's menu" : "Ask's menu over Tale's line"));
            Use(family);
            Build("Delay(8)");
            if (askFirst) {
                DialogueManager::StartConversation("Ask");
                Run(3.5f);
                DialogueManager::StartConversation("Tale");
                Run(0.3f);
            } else {
                DialogueManager::StartConversation("Tale");
                DialogueManager::StartConversation("Ask");
                Run(3.5f);
            }
            const std::shared_ptr<ConversationController> askRun =
                manager->activeConversations[askFirst ? 0 : 1].conversationController;
            const std::shared_ptr<ConversationController> taleRun =
                manager->activeConversations[askFirst ? 1 : 0].conversationController;
            Press(engine::KeyCode::Escape);
            EXPECT_TRUE(askRun->IsActive());
            EXPECT_EQ(TextOf(*askRun), "Question?");
            EXPECT_TRUE(taleRun->IsActive());
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"Go on", "Stop"})) << "Tale's line was cancelled";
            Press(engine::KeyCode::Escape);
            EXPECT_FALSE(taleRun->IsActive());
            EXPECT_TRUE(askRun->IsActive()) << "Ask's menu was under Tale's";
            EXPECT_TRUE(ui->dialogue.menu.active);
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"Yes", "No"}));
            Press(engine::KeyCode::Escape);
            EXPECT_FALSE(askRun->IsActive());
            EXPECT_FALSE(ui->IsOpen());
            Clear();
        }

    Use(keeping);
    Build("Delay(8)");
    DialogueManager::StartConversation("Ask");
    Run(3.5f);
    engine::GameObject* copy = engine::Object::Instantiate(manager->gameObject());
    EXPECT_EQ(copy->GetComponent<ConversationView>(), nullptr);
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_FALSE(ui->IsOpen());
    engine::Object::Destroy(copy);
    Run(0.3f);
}

// A line whose sequence does not parse or names no command plays the default sequence after the
// warning, so it stays up for the default duration instead of a frame.
TEST_F(Hardening, ASequenceThatPlaysNothingGivesWayToTheDefault) {
    for (const char* sequence : {"Delay(1", "NoSuchCommand(2)", "NoSuchCommand(); AlsoMissing()@1"}) {
        SCOPED_TRACE(sequence);
        b = DatabaseBuilder();
        Conversation* c = b.Conv(1, "Flash");
        DialogueEntry* start = b.Entry(c, 0, 1, "");
        DialogueEntry* line = b.Entry(c, 1, 2, "Read me");
        DatabaseBuilder::Link(start, line);
        DatabaseBuilder::Link(line, b.Entry(c, 2, 2, "Next"));
        line->SetSequence(sequence);
        DialogueDatabase* db = Load();
        log.clear();
        DialogueManager::StartConversation("Flash", actor, conversant);
        Run(1.0f);
        EXPECT_EQ(Shown(), "Read me");
        EXPECT_TRUE(log.contains(engine::LogType::Warning, "instead"));
        Run(2.0f);  // the default: the text's duration, at least two seconds
        EXPECT_EQ(Shown(), "Next");
        DialogueManager::StopConversation();
        manager->RemoveDatabase(db);
    }
}

// Long lines, valid and not, go through the markup whole (their time is the benchmark's).
TEST(LongLines, MarkupKeepsEveryLetter) {
    for (std::size_t size : {std::size_t{16} << 10, std::size_t{256} << 10, std::size_t{1} << 20}) {
        for (bool valid : {true, false}) {
            SCOPED_TRACE(std::to_string(size) + (valid ? " valid" : " invalid"));
            const std::string letter = valid ? "\xc3\xa9" : "\xff";  // é, or a byte that is no UTF-8
            std::string body;
            while (body.size() < size) body += letter + "[em1]x[/em1]|";
            const FormattedText parsed = FormattedText::Parse(body, EmphasisSettings{});
            std::size_t letters = 0, pipes = 0, xs = 0;
            for (std::size_t at = 0; (at = parsed.text.find(letter, at)) != std::string::npos; at += letter.size())
                ++letters;
            for (char ch : parsed.text) {
                pipes += ch == '\n';
                xs += ch == 'x';
            }
            const std::size_t units = body.size() / (letter.size() + 13);
            EXPECT_EQ(letters, units);
            EXPECT_EQ(pipes, units);
            EXPECT_EQ(xs, units);
            EXPECT_EQ(parsed.text.find("[em"), std::string::npos);
        }
    }
}

// The entry index answers as the list does, whatever is added, removed or renumbered.
TEST(ConversationEntryIndex, FollowsTheEntryList) {
    Template t = Template::WithDefaultFields();
    auto c = t.CreateConversation(1, "C");
    for (int id = 0; id < 4; ++id) c->dialogueEntries.push_back(t.CreateDialogueEntry(id, 1, ""));
    EXPECT_EQ(c->GetDialogueEntry(2), c->dialogueEntries[2].get());
    c->dialogueEntries.push_back(t.CreateDialogueEntry(9, 1, ""));
    EXPECT_EQ(c->GetDialogueEntry(9), c->dialogueEntries[4].get());
    c->dialogueEntries.erase(c->dialogueEntries.begin() + 1);
    EXPECT_EQ(c->GetDialogueEntry(1), nullptr);
    EXPECT_EQ(c->GetDialogueEntry(2), c->dialogueEntries[1].get());
    EXPECT_EQ(c->GetDialogueEntry(9), c->dialogueEntries[3].get());
    c->dialogueEntries[0]->id = 7;
    EXPECT_EQ(c->GetDialogueEntry(7), c->dialogueEntries[0].get());
    EXPECT_EQ(c->GetDialogueEntry(0), nullptr);
    c->dialogueEntries[2] = t.CreateDialogueEntry(3, 1, "");
    EXPECT_EQ(c->GetDialogueEntry(3), c->dialogueEntries[2].get());
    c->dialogueEntries.clear();
    EXPECT_EQ(c->GetDialogueEntry(2), nullptr);
}

}  // namespace
}  // namespace dialogue

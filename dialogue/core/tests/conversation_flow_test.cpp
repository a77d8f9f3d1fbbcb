/*
 * Plays small conversations on the fixture's manager and test UI and checks what was spoken, which
 * menus came up and how often a conversation ended. A typical test builds a database, adjusts the
 * display settings, calls Start and then moves time on with Run, whose argument is in seconds. The
 * Run lengths rest on the default line duration, which is visible characters divided by 30 with a
 * floor of minSubtitleSeconds, so changing either rate or floor shifts what has happened at each
 * check. Two tests drive a ConversationView directly, with no conversation behind it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/input/InputInjection.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;
using RunningConversations = testing::ConversationFixture;

// Writes down the conversation messages it gets, with what they carried.
class Listener : public engine::MonoBehaviour {
public:
    // Binds each message name to its handler. The parameter types of a handler have to match what
    // the message carries: a Transform, a Subtitle or the list of responses.
    static void Describe(engine::reflection::ClassBuilder<Listener, engine::MonoBehaviour>& c) {
        c.method(ConversationController::ConversationStartMessage, &Listener::OnStart);
        c.method(ConversationController::ConversationEndMessage, &Listener::OnEnd);
        c.method(ConversationController::LinkedConversationMessage, &Listener::OnLinked);
        c.method(ConversationView::LineStartMessage, &Listener::OnLine);
        c.method(ConversationView::LineEndMessage, &Listener::OnLineEnd);
        c.method(ConversationView::ResponseMenuMessage, &Listener::OnMenu);
    }
    // The handlers that take a Transform read it without a null check, so the conversations
    // listened to need both participants.
    void OnStart(engine::Transform* other) { log.push_back("start:" + other->gameObject()->name()); }
    void OnEnd(engine::Transform* other) { log.push_back("end:" + other->gameObject()->name()); }
    void OnLinked(engine::Transform* other) { log.push_back("linked:" + other->gameObject()->name()); }
    void OnLine(Subtitle s) { log.push_back("line:" + s.formattedText.text); }
    void OnLineEnd(Subtitle s) { log.push_back("lineEnd:" + s.formattedText.text); }
    // Logs only the number of responses, so a test that cares which answers were offered reads the
    // UI's menu buttons as well.
    void OnMenu(std::vector<Response> r) { log.push_back("menu:" + std::to_string(r.size())); }
    // One entry per message in order of arrival, as a kind and a detail, such as "menu:1". The
    // tests compare these strings exactly, so a changed prefix breaks them.
    std::vector<std::string> log;
};

// Makes a subtitle without a dialogue entry, for feeding a view by hand. The speaker's type is
// what makes it a PC or an NPC line, and the long default delay keeps its sequence from finishing
// during the checks.
Subtitle Line(CharacterType type, const std::string& text, const std::string& sequence = "Delay(100)") {
    return Subtitle(CharacterInfo(1, "", nullptr, type, nullptr), CharacterInfo(), FormattedText(text), sequence, "",
                    nullptr);
}

TEST_F(RunningConversations, ContinueModesDecideWaitingAndTheButton) {
    struct Mode {
        int mode;
        // The character at index combo is the expected result, with PC worth 4, menu next 2 and
        // auto next 1. In mode 3, "11001100" has a 1 at 0, 1, 4 and 5, so a line waits unless a
        // menu follows, whoever speaks. In mode 7, "11110000" covers 0 to 3, the NPC lines.
        const char* waits;    // by (PC, menu next, auto next) = 000, 001, 010, 011, 100, ..., 111
        const char* buttons;
    };
    // From 3 to 12 the modes come in pairs with the same waiting rule: the odd one shows the
    // button on each line, the even one only on lines that wait. Mode 2 shows the button but never
    // waits, and the unknown mode -1 acts like 13, with neither.
    const Mode modes[] = {
        {0, "00000000", "00000000"},  {1, "11111111", "11111111"},  {2, "00000000", "11111111"},
        {3, "11001100", "11111111"},  {4, "11001100", "11001100"},  {5, "10001000", "11111111"},
        {6, "10001000", "10001000"},  {7, "11110000", "11111111"},  {8, "11110000", "11110000"},
        {9, "11000000", "11111111"},  {10, "11000000", "11000000"}, {11, "10000000", "11111111"},
        {12, "10000000", "10000000"}, {13, "00000000", "00000000"}, {-1, "00000000", "00000000"},
    };
    // A view alone, as the conversation's controller drives it.
    view = manager->gameObject()->AddComponent<ConversationView>();
    view->Initialize(ui, manager->CreateSequencer(), manager->displaySettings, {});
    engine::Runtime::step();
    // A hidden line never waits, so without this the PC half of the table, combos 4 to 7, would
    // fail for modes such as 1.
    manager->displaySettings->subtitleSettings->showPCSubtitlesDuringLine = true;
    for (const Mode& m : modes) {
        manager->displaySettings->subtitleSettings->continueButton = m.mode;
        for (int combo = 0; combo < 8; ++combo) {
            const bool pc = combo & 4, menu = combo & 2, autoNext = combo & 1;
            SCOPED_TRACE("mode " + std::to_string(m.mode) + " combo " + std::to_string(combo));
            // Clears both panels first, so that a button left on by the combo before cannot pass
            // for this one's result.
            ui->dialogue.npc.continueButton = ui->dialogue.pc.continueButton = false;
            const Subtitle line = Line(pc ? CharacterType::PC : CharacterType::NPC, "Words");
            view->StartSubtitle(&line, menu, autoNext);
            EXPECT_EQ(view->WaitForContinue(), m.waits[combo] == '1');
            EXPECT_EQ((pc ? ui->dialogue.pc : ui->dialogue.npc).continueButton, m.buttons[combo] == '1');
        }
    }
    // A line that is not shown never waits.
    manager->displaySettings->subtitleSettings->continueButton = 1;
    // Mode 1 waits on every line that is shown, so only the hiding can make the result false here.
    manager->displaySettings->subtitleSettings->showNPCSubtitlesDuringLine = false;
    const Subtitle hidden = Line(CharacterType::NPC, "Unseen");
    view->StartSubtitle(&hidden, false, false);
    EXPECT_FALSE(view->WaitForContinue());
}

TEST_F(RunningConversations, TheEndKeywordIsAnInvariantNumberInEveryCulture) {
    // German writes 2.5 as "2,5", and a comma separates the arguments of a sequencer command. A
    // culture-dependent {{end}} would give Delay(2,5), which reads as a delay of 2 s and ends the
    // line too early.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Long");
    // Entry takes the conversation, the entry's id, the id of the speaking actor, the dialogue
    // text and, if wanted, a separate menu text. Actor 1 is the player and actor 2 the NPC.
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueEntry* line = b.Entry(c, 1, 2, std::string(75, 'a'));
    line->SetDefaultSequence("Delay({{end}})");
    DatabaseBuilder::Link(start, line);
    Start(b.Finish(), "Long");
    Run(0.2f);  // the blank start line ends at once
    ASSERT_EQ(spoken.size(), 2u);
    // At most 2.4 s of the line have passed after this, short of 2.5 but beyond 2, so a delay cut
    // to whole seconds would show up as an early end. The next 0.5 s carries it past the end.
    Run(2.2f);
    EXPECT_EQ(ended, 0);
    Run(0.5f);
    EXPECT_EQ(ended, 1);  // 75 / 30 = 2.5 s
}

// Menus are otherwise forced even for one answer. If the override were ignored, the conversation
// would stop at a menu holding "Yes." and never reach its end.
TEST_F(RunningConversations, AnOverrideThatStopsForcingTakesASingleAnswerWithoutAMenu) {
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Single");
    // The value of alwaysForceResponseMenu is set along with two switches, one for overrides as a
    // whole and one for the input settings.
    c->overrideSettings.useOverrides = true;
    c->overrideSettings.overrideInputSettings = true;
    c->overrideSettings.alwaysForceResponseMenu = false;
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueEntry* ask = b.Entry(c, 1, 2, "Ready?");
    DialogueEntry* answer = b.Entry(c, 2, 1, "Yes.");
    DatabaseBuilder::Link(start, ask);
    DatabaseBuilder::Link(ask, answer);
    // With the usual floor of 2 s, the two short lines could outlast the 3 s run. With 0.1 s,
    // "Ready?" takes 6 / 30 = 0.2 s.
    manager->displaySettings->subtitleSettings->minSubtitleSeconds = 0.1f;
    Start(b.Finish(), "Single");
    Run(3.0f);
    EXPECT_TRUE(ui->dialogue.menu.buttons.empty());
    EXPECT_FALSE(ui->dialogue.menu.active);
    EXPECT_EQ(spoken, (std::vector<std::string>{"", "Ready?", "Yes."}));
    EXPECT_EQ(ended, 1);
}

TEST_F(RunningConversations, ClosingFromAHandlerAndTwiceEndsOnce) {
    auto* heard = manager->gameObject()->AddComponent<Listener>();
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Short");
    b.Entry(c, 0, 2, "Only line.");
    manager->displaySettings->subtitleSettings->minSubtitleSeconds = 0.1f;
    Start(b.Finish(), "Short");
    Run(1.0f);  // no responses: the controller closes from inside the finished handler
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(controller->IsActive());
    // The conversation has already ended by itself, so both calls must do nothing: no further end
    // is counted and no second end message goes out.
    controller->Close();
    controller->Close();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(std::count(heard->log.begin(), heard->log.end(), "end:Player"), 1);
    EXPECT_EQ(manager->currentConversationState, nullptr);
}

TEST_F(RunningConversations, ContinuesFromOtherUserInterfacesAreIgnored) {
    manager->displaySettings->subtitleSettings->continueButton = 1;
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Wait");
    b.Entry(c, 0, 2, "Wait for me.");
    Start(b.Finish(), "Wait");
    // Three seconds are more than this short line's default duration, so it is the wait for the
    // continue that holds the conversation open.
    Run(3.0f);
    EXPECT_EQ(ended, 0);
    // The second UI is open and raises a continue of its own, yet the view must answer only to the
    // UI it was given.
    auto* other = engine::GameObject::Create("Other UI")->AddComponent<testing::TestDialogueUI>();
    other->Open();
    other->OnContinue();
    EXPECT_EQ(ended, 0);
    // The end is checked with no Run in between: the continue finishes the line and closes the
    // conversation within this call.
    ui->OnContinue();
    EXPECT_EQ(ended, 1);
}

TEST_F(RunningConversations, CancellingAtAMenuEndsTheConversation) {
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Menu");
    DialogueEntry* start = b.Entry(c, 0, 2, "Choose.");
    DatabaseBuilder::Link(start, b.Entry(c, 1, 1, "", "One"));
    DatabaseBuilder::Link(start, b.Entry(c, 2, 1, "", "Two"));
    manager->displaySettings->subtitleSettings->minSubtitleSeconds = 0.1f;
    Start(b.Finish(), "Menu");
    Run(1.0f);
    // The menu has to be up before the key is pressed, because cancelling during a line only ends
    // that line and moves on.
    ASSERT_EQ(ui->dialogue.menu.buttons.size(), 2u);
    // The key stays down through the short run so that a frame can see it, and is released
    // afterwards so that it does not stay held.
    engine::InputInjection::PressKey(engine::KeyCode::Escape);
    Run(0.1f);
    engine::InputInjection::ReleaseAll();
    EXPECT_EQ(ended, 1);
}

TEST_F(RunningConversations, TheFixtureDatabaseEndToEnd) {
    // The conversation runs on a raw pointer into this database, so the owner has to live until
    // the test is done.
    auto database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
    ASSERT_TRUE(database);
    // The market road is closed, so the player's only answer leads on into the toll conversation.
    database->GetConversation("Greeting")->GetDialogueEntry(2)->condition = "Variable['MarketOpen'] == true";
    DialogueLua::setIncludeSimStatus(true);
    // Both listeners are added before Start, or they would miss the start message. One sits on the
    // player and one on the manager, because each hears a different set of messages.
    auto* atPlayer = actor->gameObject()->AddComponent<Listener>();
    auto* atManager = manager->gameObject()->AddComponent<Listener>();
    // The names are set before Start because the Lua variables Actor and Conversant, and the names
    // in the logs, are checked against them.
    actor->gameObject()->setName("Player");
    conversant->gameObject()->setName("Guard");
    manager->displaySettings->subtitleSettings->minSubtitleSeconds = 0.2f;
    Start(database.get(), "Greeting");
    // Without gold the paying answer's condition fails, and the one-button menu below depends on
    // that.
    Lua::Run("Variable['Gold'] = 0");
    EXPECT_EQ(Lua::Run("return Variable['Actor']").AsString(), "Player");
    EXPECT_EQ(Lua::Run("return Variable['Conversant']").AsString(), "Guard");
    Run(1.0f);
    // The guard's line, then a menu: the paying answer (High) and the market (Normal) fail, the
    // lower "Never mind." is the one answer, forced into a menu.
    ASSERT_EQ(ui->dialogue.menu.buttons.size(), 1u);
    EXPECT_EQ(ui->dialogue.menu.buttons[0].formattedText.text, "Never mind.");
    // Entry 1 is the guard's line, already shown. Entry 4 is the answer now in the menu, offered
    // but not chosen. Entry 3 failed its condition, and being passed over must leave it unseen.
    EXPECT_EQ(Lua::Run("return Dialog[1].SimStatus[1]").AsString(), DialogueLua::DisplayedStatus);
    EXPECT_EQ(Lua::Run("return Dialog[1].SimStatus[4]").AsString(), DialogueLua::OfferedStatus);
    EXPECT_EQ(Lua::Run("return Dialog[1].SimStatus[3]").AsString(), DialogueLua::UnseenStatus);
    ui->OnClick(&ui->dialogue.menu.buttons[0]);
    Run(2.0f);
    // The link into the toll conversation reaches its blank start entry, a player entry: as the
    // one answer it is forced into a menu too.
    ASSERT_EQ(ui->dialogue.menu.buttons.size(), 1u);
    EXPECT_EQ(ui->dialogue.menu.buttons[0].formattedText.text, "");
    ui->OnClick(&ui->dialogue.menu.buttons[0]);
    Run(2.0f);
    ASSERT_EQ(ui->dialogue.menu.buttons.size(), 1u);  // a single answer, forced into a menu
    // The button carries the menu text, while choosing it speaks the entry's dialogue text, "Not
    // today.", as the spoken list below shows.
    EXPECT_EQ(ui->dialogue.menu.buttons[0].formattedText.text, "Refuse.");
    ui->OnClick(&ui->dialogue.menu.buttons[0]);
    Run(2.0f);
    EXPECT_EQ(ended, 1);
    // The two blank texts are the start entries of the greeting and of the toll conversation,
    // which count as spoken too.
    EXPECT_EQ(spoken, (std::vector<std::string>{"", "Where to, stranger?", "Never mind.", "", "The toll is ten gold.",
                                                "Not today."}));
    // The message on a participant names the other one, so the player hears "Guard".
    EXPECT_EQ(atPlayer->log.front(), "start:Guard");
    EXPECT_EQ(atPlayer->log.back(), "end:Guard");
    EXPECT_NE(std::find(atPlayer->log.begin(), atPlayer->log.end(), "linked:Guard"), atPlayer->log.end());
    // The Dialogue Manager hears the lines, the menus, the link and the end, in order.
    // No line end before a line was shown: the blank start line is the player's, and hidden.
    std::vector<std::string> expected{"line:",       "line:Where to, stranger?", "lineEnd:Where to, stranger?",
                                      "menu:1",      "line:Never mind.", "lineEnd:Never mind.",  "menu:1", "linked:Player",
                                      "line:",       "lineEnd:",     "line:The toll is ten gold.", "lineEnd:The toll is ten gold.",
                                      "menu:1",      "line:Not today.", "lineEnd:Not today.",     "end:Player"};
    // The link is announced only once the blank answer has been chosen: "linked:Player" follows
    // the menu that offered it and comes just before that entry's own line.
    EXPECT_EQ(atManager->log, expected);
    EXPECT_EQ(Lua::Run("return Variable['Visits']").AsInt(), 1);
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

using testing::DatabaseBuilder;
using ConversationViews = testing::ConversationFixture;

// The length is visible characters / 30, but at least 2 s. Sixty letters give exactly the floor,
// so it is the 90 letters (3 s) that prove the rate. Counting the 7 characters of the bold tags
// would give 97 / 30, about 3.2 s.
TEST_F(ConversationViews, DefaultDurationsCountVisibleCharacters) {
    view = manager->gameObject()->AddComponent<ConversationView>();
    view->Initialize(ui, manager->CreateSequencer(), manager->displaySettings, {});
    EXPECT_EQ(view->GetDefaultSubtitleDuration(std::string(60, 'a')), 2.0f);
    EXPECT_EQ(view->GetDefaultSubtitleDuration(std::string(90, 'a')), 3.0f);
    EXPECT_EQ(view->GetDefaultSubtitleDuration("<b>" + std::string(90, 'a') + "</b>"), 3.0f);
    EXPECT_EQ(view->GetDefaultSubtitleDuration(""), 2.0f);
    // The manager's text duration, which the bark UIs take, is the same rule: tags do not count,
    // and a character is a UTF-16 unit however many bytes it takes (90 two-byte letters: 3 s).
    std::string cyrillic;
    // The letter takes two bytes in UTF-8, so counting bytes would see 180 and give 6 s.
    for (int i = 0; i < 90; ++i) cyrillic += "\u0436";
    EXPECT_EQ(DialogueManager::GetTextDuration("<b>" + std::string(90, 'a') + "</b>"), 3.0f);
    EXPECT_EQ(DialogueManager::GetTextDuration(cyrillic), 3.0f);
    EXPECT_EQ(view->GetDefaultSubtitleDuration(cyrillic), 3.0f);
}

TEST_F(ConversationViews, ForcingAMenuAndPassingGroups) {
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Forced");
    DialogueEntry* start = b.Entry(c, 0, 2, "Question.");
    // The tag belongs to the menu text and is removed before display, so the button reads "Only
    // answer".
    DialogueEntry* tagged = b.Entry(c, 1, 1, "", "[f]Only answer");
    DatabaseBuilder::Link(start, tagged);
    Conversation* g = b.Conv(2, "Grouped");
    DialogueEntry* group = b.Entry(g, 0, 1, "");
    group->isGroup = true;
    DialogueEntry* after = b.Entry(g, 1, 2, "After the group.");
    DatabaseBuilder::Link(group, after);
    DialogueDatabase* db = b.Finish();
    // Forcing is off, which leaves the tag as the only reason for a menu with a single answer.
    manager->displaySettings->inputSettings->alwaysForceResponseMenu = false;
    manager->displaySettings->subtitleSettings->minSubtitleSeconds = 0.1f;

    // The force-menu tag gives a menu even with forcing off.
    Start(db, "Forced");
    Run(1.0f);
    ASSERT_EQ(ui->dialogue.menu.buttons.size(), 1u);
    EXPECT_EQ(ui->dialogue.menu.buttons[0].formattedText.text, "Only answer");
    controller->Close();

    // A group state is passed over at once, on to its child.
    auto* heard = manager->gameObject()->AddComponent<testing::ConversationFixture::Recorder>();
    Start(db, "Grouped");
    Run(1.0f);
    EXPECT_EQ(spoken.back(), "After the group.");
    // The recorder was added after the first conversation closed, so it holds this one's lines
    // alone. The group entry is missing from it because a group never plays as a line.
    EXPECT_EQ(heard->lineEnds, std::vector<std::string>{"After the group."});
    // One end comes from closing "Forced" by hand, the other from "Grouped" running out of
    // entries.
    EXPECT_EQ(ended, 2);
}

TEST_F(ConversationViews, ForceContinueReachesEveryViewAndMenuSequencesEndNothing) {
    manager->displaySettings->subtitleSettings->continueButton = 1;
    // The chosen answer is a PC line, and it can only wait for the continue if it is shown.
    manager->displaySettings->subtitleSettings->showPCSubtitlesDuringLine = true;
    // Short enough to finish within the 1 s run below while the menu is up. If its end were taken
    // for the end of a line, the conversation would leave the menu without a choice.
    manager->displaySettings->cameraSettings->defaultResponseMenuSequence = "Delay(0.2)";
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Held");
    DialogueEntry* start = b.Entry(c, 0, 2, "Hold on.");
    DatabaseBuilder::Link(start, b.Entry(c, 1, 1, "", "A"));
    DatabaseBuilder::Link(start, b.Entry(c, 2, 1, "", "B"));
    Start(b.Finish(), "Held");
    Run(3.0f);
    EXPECT_TRUE(view->WaitForContinue());
    // Sent to the manager's object rather than through the UI, so the view has to pick up the
    // message itself.
    manager->gameObject()->BroadcastMessage(ConversationView::ForceContinueMessage);
    Run(1.0f);  // the menu shows, its sequence plays out and ends nothing
    EXPECT_EQ(ui->dialogue.menu.buttons.size(), 2u);
    EXPECT_TRUE(ui->dialogue.menu.active);
    EXPECT_EQ(ended, 0);
    ui->OnClick(&ui->dialogue.menu.buttons[1]);
    Run(3.0f);
    EXPECT_TRUE(view->WaitForContinue());  // the chosen line waits, its sequence finished
    // The second message name must release the line just as the first did. The chosen entry has no
    // links, so letting it go ends the conversation.
    manager->gameObject()->BroadcastMessage(ConversationView::ForceContinueMessage2);
    Run(0.2f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace dialogue

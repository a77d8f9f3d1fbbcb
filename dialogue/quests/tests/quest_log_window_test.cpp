/*
 * Drives the quest log window the way its buttons would and compares the list it builds with three
 * quests in the Item table. A click changes the window's view or writes the quest through
 * QuestLog, and the window then rebuilds Quests(), which the tests read as "group/title" texts.
 * Tracking messages are heard on the manager's object, while the window stands on an object of its
 * own and gets the manager's broadcasts only once a test makes it a child. Time scale and cursor
 * are global state that opening changes and closing puts back.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/QuestLogWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// Counts list updates and holds the abandon confirmation until the test answers.
class TestQuestWindow : public QuestLogWindow {
public:
    void OnQuestListUpdated() override { ++updates; }
    // Keeps the callback and does not run it, so a test can look at the quest between the question
    // and the answer.
    void ConfirmAbandonQuest(const std::string& title, Callback confirmed) override {
        asked = title;
        pending = confirmed;
    }
    int updates = 0;
    std::string asked;
    Callback pending;
};

// Notes the tracking messages under the dialogue manager.
class TrackingEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TrackingEar, engine::MonoBehaviour>& c) {
        c.method(QuestLogWindow::QuestTrackingEnabledMessage, &TrackingEar::OnEnabled);
        c.method(QuestLogWindow::QuestTrackingDisabledMessage, &TrackingEar::OnDisabled);
    }
    void OnEnabled(std::string quest) { heard.push_back("on:" + quest); }
    void OnDisabled(std::string quest) { heard.push_back("off:" + quest); }
    std::vector<std::string> heard;
};

class QuestWindows : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        {
            // This capture ends with the block, so it takes the logs of fetching the manager and
            // adding the ear, but not those of the steps after it.
            engine::LogCapture quiet;
            ear = DialogueManager::Instance()->gameObject()->AddComponent<TrackingEar>();
        }
        // Lets the manager start, which registers the Lua functions a later test calls.
        engine::Runtime::step();
        // Key has everything: group, markup, entries and both switches. Toll has the bare minimum.
        // Old is finished yet marked trackable and abandonable, so when the completed list denies
        // both, that comes from the window and not from the record.
        Lua::Run(R"(
            Item['Key'] = { Name = 'Key', Display_Name = 'Find the [em1]Key[/em1]', State = 'active', Group = 'Gate',
                            Description = 'It is near.', Trackable = true, Abandonable = true,
                            Entry_Count = 2, Entry_1 = 'Look', Entry_1_State = 'success',
                            Entry_2 = 'Open', Entry_2_State = 'unassigned' }
            Item['Toll'] = { Name = 'Toll', State = 'active', Description = 'Pay.' }
            Item['Old'] = { Name = 'Old', State = 'success', Trackable = true, Abandonable = true }
        )");
        window = engine::GameObject::Create("Quest Log")->AddComponent<TestQuestWindow>();
    }
    // A title without a group begins with a slash, as in "/Toll". Title() is the quest's name; its
    // display name shows up in Heading().
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& q : window->Quests()) titles.push_back(q.Group() + "/" + q.Title());
        return titles;
    }
    TestQuestWindow* window = nullptr;
    TrackingEar* ear = nullptr;
};

TEST_F(QuestWindows, OpeningPausesAndUnlocksClosingRestores) {
    // Half speed, not 1, so that restoring the old value can be told from resetting to normal
    // speed.
    engine::Time::setTimeScale(0.5f);
    Tools::SetCursorVisible(false);
    window->Open();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Tools::IsCursorActive());
    // If this call saved again, it would store the paused 0 and the visible cursor, and Close
    // would then leave the game frozen.
    window->Open();  // a second open saves nothing more
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(Tools::CursorVisible());
    window->Close();  // closing a closed window changes nothing
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);

    // A cursor that was free before stays free; without the switches nothing changes.
    Tools::SetCursorVisible(true);
    window->Open();
    window->Close();
    EXPECT_TRUE(Tools::IsCursorActive());
    window->pauseWhileOpen = false;
    window->unlockCursorWhileOpen = false;
    Tools::SetCursorVisible(false);
    window->Open();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(Tools::CursorVisible());
}

TEST_F(QuestWindows, ListsActiveOrCompletedFlatOrGrouped) {
    window->Open();
    EXPECT_TRUE(window->IsShowingActiveQuests());
    // Key belongs to Gate, but its group stays empty here because useGroups is off.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"/Key", "/Toll"}));
    // A reference into the window's list, so it is used only before the next click builds a new
    // one.
    const QuestLogWindow::QuestInfo& key = window->Quests()[0];
    EXPECT_EQ(key.Heading().text, "Find the Key");  // markup parsed
    EXPECT_EQ(key.Description().text, "It is near.");
    ASSERT_EQ(key.Entries().size(), 2u);
    EXPECT_EQ(key.Entries()[1].text, "Open");
    EXPECT_EQ(key.EntryStates(), (std::vector<QuestState>{QuestState::Success, QuestState::Unassigned}));
    EXPECT_TRUE(key.Trackable());
    EXPECT_TRUE(key.Abandonable());
    EXPECT_FALSE(key.Track());

    // The completed list never offers tracking or abandoning.
    window->ClickShowCompletedQuests({});
    EXPECT_FALSE(window->IsShowingActiveQuests());
    ASSERT_EQ(Titles(), (std::vector<std::string>{"/Old"}));
    EXPECT_FALSE(window->Quests()[0].Trackable());
    EXPECT_FALSE(window->Quests()[0].Abandonable());

    window->useGroups = true;
    window->questHeadingSource = QuestHeadingSource::Description;
    // The two settings above take effect when the list is rebuilt, which this click does.
    window->ClickShowActiveQuestsButton();
    // Quests without a group come first, so Toll now stands before Key, the reverse of the flat
    // list.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"/Toll", "Gate/Key"}));
    EXPECT_EQ(window->Quests()[0].Heading().text, "Pay.");

    // An open window under the dialogue manager follows quest changes; a closed one does not rebuild.
    window->transform()->SetParent(DialogueManager::Instance()->transform());
    Lua::Run("SetQuestState('Toll', 'failure')");
    // Nobody clicked: the state change alone made the window drop Toll, since it now hears the
    // manager as its child.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Gate/Key"}));
    window->Close();
    // Neither the broadcast nor the direct call may raise this count once the window is closed.
    const int updates = window->updates;
    DialogueManager::SendUpdateTracker();
    window->UpdateTracker();
    EXPECT_EQ(window->updates, updates);
}

TEST_F(QuestWindows, SelectionTrackingAndAbandoning) {
    window->Open();
    // With nothing selected, track and abandon do nothing.
    window->ClickTrackQuestButton();
    window->ClickAbandonQuestButton();
    EXPECT_TRUE(window->asked.empty());
    EXPECT_TRUE(ear->heard.empty());

    window->ClickQuest(engine::reflection::Value(std::string("Key")));
    EXPECT_EQ(window->SelectedQuest(), "Key");
    EXPECT_TRUE(window->IsSelectedQuest(window->Quests()[0]));
    window->ClickQuest(engine::reflection::Value(42));  // not a name: ignored
    EXPECT_EQ(window->SelectedQuest(), "Key");
    // The method is found by its name, and a second click on the selected quest clears the
    // selection. That is why Key is clicked once more below.
    window->SendMessage("ClickQuest", engine::reflection::Value(std::string("Key")));  // a button's message
    EXPECT_EQ(window->SelectedQuest(), "");
    window->ClickQuest(engine::reflection::Value(std::string("Key")));

    window->ClickTrackQuestButton();
    EXPECT_TRUE(QuestLog::IsQuestTrackingEnabled("Key"));
    EXPECT_TRUE(window->Quests()[0].Track());
    // Both forms of the click toggle, so the second one turns tracking off again and the ear hears
    // on, then off.
    window->ClickTrackQuest({});
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Key"));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"on:Key", "off:Key"}));

    // Abandoning waits for the subclass's consent; by default the quest becomes Unassigned.
    window->ClickAbandonQuest({});
    EXPECT_EQ(window->asked, "Key");
    EXPECT_TRUE(QuestLog::IsQuestActive("Key"));
    // Plays the player's yes. Only now does the state change and Key leave the active list.
    window->pending();
    EXPECT_TRUE(QuestLog::IsQuestUnassigned("Key"));
    EXPECT_EQ(window->SelectedQuest(), "Key");  // the selection stays
    EXPECT_EQ(Titles(), (std::vector<std::string>{"/Toll"}));
    EXPECT_EQ(ear->heard.back(), "off:Key");

    window->abandonQuestState = QuestState::Abandoned;
    // Key is still selected although it is no longer listed; this click replaces it with Toll.
    window->ClickQuest(engine::reflection::Value(std::string("Toll")));
    window->ClickAbandonQuest({});
    window->pending();
    EXPECT_TRUE(QuestLog::IsQuestAbandoned("Toll"));
    EXPECT_TRUE(window->Quests().empty());
    window->ClickShowCompletedQuests({});
    // An abandoned quest appears in neither list: Toll has left the active one and does not count
    // as completed.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"/Old"}));

    // Closing clears the selection.
    window->Close();
    EXPECT_EQ(window->SelectedQuest(), "");
}

TEST_F(QuestWindows, EmptyListMessagesComeFromTheTableOrAreTheKeys) {
    window->Open();
    // With no table assigned the key itself is the message, and which key depends on the list
    // being shown.
    EXPECT_EQ(window->NoQuestsMessage(), "NoActiveQuests");
    auto* table = engine::ScriptableObject::CreateInstance<LocalizedTextTable>();
    // One language and one field: the completed list finds its text, while "Abandon" has no field
    // and comes back as it was given.
    table->languages = {"Default"};
    table->fields = {{"NoCompletedQuests", {"Nothing done yet."}}};
    window->localizedText = table;
    window->ClickShowCompletedQuests({});
    EXPECT_EQ(window->NoQuestsMessage(), "Nothing done yet.");
    EXPECT_EQ(window->GetLocalizedText("Abandon"), "Abandon");
}

}  // namespace
}  // namespace dialogue

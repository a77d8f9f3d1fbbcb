// The widget-kit quest log window and quest tracker over the quest log.

#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/widgetkit/NGUIQuestLogWindow.h"
#include "dialogue/ui/widgetkit/NGUIQuestTracker.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/UITable.h"

namespace dialogue {
namespace {

using engine::Runtime;
using engine::Vector3;

// Runs the quest log window and the quest tracker against quests written straight into the Lua
// Item table. BuildWindow and BuildTracker assemble the widgets and templates by hand. The tests
// then change quest state through clicks, direct handler calls or QuestLog, and read back the
// copies made from the templates. The window replaces its rows when it rebuilds its list, so row
// pointers must be fetched again after such a change. The tracker fixture derives from this one
// and uses the same quests.
class WidgetKitQuests : public testing::WidgetKitUIFixture {
protected:
    void SetUp() override {
        WidgetKitUIFixture::SetUp();
        Runtime::step();
        // The gaps between the quests matter: only Key has entries and may be abandoned, Toll is
        // active but not tracked, Old is tracked but already done, and Note has no description.
        // Changing one of them shifts the row counts and indexes the tests expect.
        Lua::Run(R"(
            Item['Key'] = { Name = 'Key', Display_Name = 'Find the [em1]Key[/em1]', State = 'active',
                            Description = 'It is near.', Trackable = true, Track = true, Abandonable = true,
                            Entry_Count = 2, Entry_1 = 'Look', Entry_1_State = 'success',
                            Entry_2 = 'Open', Entry_2_State = 'unassigned' }
            Item['Toll'] = { Name = 'Toll', State = 'active', Description = 'Pay.', Trackable = true }
            Item['Old'] = { Name = 'Old', State = 'success', Trackable = true, Track = true }
            Item['Note'] = { Name = 'Note', State = 'active', Trackable = true, Track = true }
        )");
    }

    // Window, table and a quest template whose description sits in a folded details object.
    NGUIQuestLogWindow* BuildWindow(bool withPopup) {
        engine::GameObject* main = Child("Quest Window");
        auto* table = Child("Quest Table", main, Vector3(0, 250, 0))->AddComponent<engine::UITable>();
        table->columns = 1;
        engine::GameObject* row = Child("Quest Template", table->gameObject());
        auto* questTemplate = row->AddComponent<NGUIQuestTemplate>();
        questTemplate->heading = engine::Ref<engine::UILabel>(Label("Heading", row));
        engine::GameObject* details = Child("Details", row);
        details->AddComponent<NGUIQuestDetailsFold>();
        questTemplate->description = engine::Ref<engine::UILabel>(Label("Description", details));
        questTemplate->trackButton = engine::Ref<engine::UIButton>(KitButton("Track", Vector3(200, 0, 0), row));
        questTemplate->abandonButton = engine::Ref<engine::UIButton>(KitButton("Abandon", Vector3(-200, 0, 0), row));
        engine::GameObject* go = engine::GameObject::Create("Quest Log");
        // Kept inactive until every reference is assigned, so the window component doesn't become
        // active with half its fields empty.
        go->SetActive(false);
        auto* window = go->AddComponent<NGUIQuestLogWindow>();
        // Opening the window must not pause the game here, as the tests go on running frames while
        // it is open.
        window->pauseWhileOpen = false;
        window->mainWindow = engine::Ref<engine::GameObject>(main);
        window->questTable = engine::Ref<engine::UITable>(table);
        window->questTemplate = engine::Ref<NGUIQuestTemplate>(questTemplate);
        window->activeQuestsButton = engine::Ref<engine::UIButton>(KitButton("Active", Vector3(0, 280, 0), main));
        window->completedQuestsButton = engine::Ref<engine::UIButton>(KitButton("Completed", Vector3(0, 250, 0), main));
        // Without a popup the window's field stays unset, and that is what makes an abandon click
        // act at once.
        if (withPopup) {
            popup = Child("Abandon Popup");
            window->abandonPopup = engine::Ref<engine::GameObject>(popup);
            window->abandonQuestTitle = engine::Ref<engine::UILabel>(Label("Popup Title", popup));
        }
        go->SetActive(true);
        Runtime::step();
        return window;
    }

    // The rows the table shows, front to back, as their templates.
    std::vector<NGUIQuestTemplate*> Rows(const NGUIQuestLogWindow* window) const {
        std::vector<NGUIQuestTemplate*> rows;
        engine::Transform* t = window->questTable->transform();
        // The template is itself a child of the table but switched off, so the active check keeps
        // it out of the rows.
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::GameObject* go = t->GetChild(i)->gameObject(); go->activeSelf())
                rows.push_back(go->GetComponent<NGUIQuestTemplate>());
        return rows;
    }

    // Gives a row's button a label of its own, so the driver clicks that one.
    static void Name(engine::UIButton* button, const std::string& text) {
        button->GetComponentInChildren<engine::UILabel>(true)->setText(text);
    }

    // Set only by BuildWindow(true); null in tests that build a window without a popup.
    engine::GameObject* popup = nullptr;
};

TEST_F(WidgetKitQuests, AnEmptyListShowsOneRowWithTheMessageAndNoButtons) {
    // Old is done already, so finishing the other three leaves no active quest and makes four
    // completed ones.
    Lua::Run("Item['Key'].State = 'success'; Item['Toll'].State = 'success'; Item['Note'].State = 'success'");
    NGUIQuestLogWindow* window = BuildWindow(false);
    EXPECT_FALSE(window->mainWindow->activeSelf());
    EXPECT_FALSE(window->questTemplate->gameObject()->activeSelf());
    window->Open();
    EXPECT_TRUE(window->mainWindow->activeSelf());
    const auto rows = Rows(window);
    ASSERT_EQ(rows.size(), 1u);
    // The message takes the place of a quest's heading in an ordinary row made from the same
    // template.
    EXPECT_EQ(rows[0]->heading->text(), window->NoQuestsMessage());
    EXPECT_FALSE(rows[0]->trackButton->gameObject()->activeSelf());
    EXPECT_FALSE(rows[0]->abandonButton->gameObject()->activeSelf());
    EXPECT_FALSE(window->activeQuestsButton->isEnabled()) << "the list shown has its button off";
    EXPECT_TRUE(window->completedQuestsButton->isEnabled());

    window->ClickShowCompletedQuests({});
    EXPECT_EQ(Rows(window).size(), 4u);
    EXPECT_TRUE(window->activeQuestsButton->isEnabled());
    EXPECT_FALSE(window->completedQuestsButton->isEnabled());
    window->Close();
    EXPECT_FALSE(window->mainWindow->activeSelf());
}

TEST_F(WidgetKitQuests, RowsShowHeadingDescriptionAndAssignedEntriesByTheHeadingSource) {
    NGUIQuestLogWindow* window = BuildWindow(false);
    struct Case {
        QuestHeadingSource source;
        std::string keyText;
    };
    // Key's body is its description followed by a newline and each assigned entry. When the
    // description serves as the heading, the body drops it but keeps the newline, hence the
    // leading one.
    const Case cases[] = {
        {QuestHeadingSource::Name, "It is near.\nLook"},
        {QuestHeadingSource::Description, "\nLook"},  // only the entries, each after the separator
    };
    for (const Case& c : cases) {
        window->questHeadingSource = c.source;
        // Closing and reopening builds the rows anew, which is how the changed heading source
        // takes effect. On the first pass the window isn't open yet, and Close must cope with
        // that.
        window->Close();
        window->Open();
        const auto rows = Rows(window);
        // Rows come in name order, not in the order the Lua wrote them, so Key is row 0 and Toll
        // is row 2. Old is left out because it isn't active.
        ASSERT_EQ(rows.size(), 3u);  // Key, Note, Toll
        NGUIQuestTemplate* key = rows[0];
        EXPECT_EQ(key->description->text(), c.keyText) << "an unassigned entry is left out";
        EXPECT_FALSE(key->description->transform()->parent()->gameObject()->activeSelf()) << "details start folded";
        EXPECT_TRUE(key->trackButton->gameObject()->activeSelf());
        EXPECT_TRUE(key->abandonButton->gameObject()->activeSelf());
        EXPECT_FALSE(rows[2]->abandonButton->gameObject()->activeSelf()) << "Toll cannot be abandoned";
    }
}

TEST_F(WidgetKitQuests, ATrackClickSelectsItsQuestAndTogglesIt) {
    NGUIQuestLogWindow* window = BuildWindow(false);
    window->Open();
    // Toll starts untracked, so the first click turns tracking on and the second turns it off
    // again.
    for (const bool tracked : {false, true}) {
        auto rows = Rows(window);
        ASSERT_EQ(rows.size(), 3u);
        // The label has to be set on every pass, because the rebuild after a click replaces the
        // row with a fresh copy of the template.
        Name(rows[2]->trackButton.get(), "Track Toll");
        Runtime::step();
        ASSERT_TRUE(engine::UIDriver::ClickButton("Track Toll"));
        EXPECT_EQ(window->SelectedQuest(), "Toll");
        EXPECT_EQ(QuestLog::IsQuestTrackingEnabled("Toll"), !tracked);
        // The old row is only compared by address here, never read, since the rebuild has replaced
        // it.
        EXPECT_NE(Rows(window)[2], rows[2]) << "the base rebuilt the list";
    }
}

TEST_F(WidgetKitQuests, AbandonActsAtOnceWithoutAPopupAndAfterConfirmingWithOne) {
    NGUIQuestLogWindow* window = BuildWindow(false);
    window->Open();
    Name(Rows(window)[0]->abandonButton.get(), "Abandon Key");
    Runtime::step();
    ASSERT_TRUE(engine::UIDriver::ClickButton("Abandon Key"));
    EXPECT_EQ(QuestLog::GetQuestState("Key"), QuestState::Unassigned);
    EXPECT_EQ(Rows(window).size(), 2u);

    // Puts Key back in the active list, so the second window also has something to abandon.
    Lua::Run("Item['Key'].State = 'active'");
    NGUIQuestLogWindow* asking = BuildWindow(true);
    // Both windows exist from here on; the first is closed so that only the asking one is open.
    window->Close();
    asking->Open();
    ASSERT_FALSE(popup->activeSelf());
    // Cancel comes first because it leaves Key active, so the confirm pass still finds it in row
    // 0.
    for (const bool confirm : {false, true}) {
        // The handler gets only the button's object and has to work out from it which quest is
        // meant.
        asking->OnAbandonButtonClicked(Rows(asking)[0]->abandonButton->gameObject());
        EXPECT_TRUE(popup->activeSelf());
        // The popup shows the quest's Name, not its Display_Name, which would read "Find the Key".
        EXPECT_EQ(asking->abandonQuestTitle->text(), "Key");
        EXPECT_EQ(QuestLog::GetQuestState("Key"), QuestState::Active) << "nothing before the answer";
        if (confirm)
            asking->ClickConfirmAbandonQuest();
        else
            asking->ClickCancelAbandonQuest();
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_EQ(QuestLog::GetQuestState("Key"), confirm ? QuestState::Unassigned : QuestState::Active);
    }
    asking->ClickConfirmAbandonQuest();  // the handler ran once already: nothing more
    // Note and Toll remain, so the second confirm abandoned nothing further.
    EXPECT_EQ(Rows(asking).size(), 2u);
}

TEST_F(WidgetKitQuests, AnIncompleteTemplateShowsNoRowAndLeavesNoCopyBehind) {
    NGUIQuestLogWindow* window = BuildWindow(false);
    // One missing reference is enough to make the template incomplete.
    window->questTemplate->abandonButton = nullptr;
    engine::LogCapture log;
    window->Open();
    Runtime::step();
    EXPECT_TRUE(Rows(window).empty());
    EXPECT_EQ(window->questTable->transform()->childCount(), 1) << "only the template itself";
    // One warning for each active quest: Key, Note and Toll.
    EXPECT_EQ(log.count(engine::LogType::Warning), 3);
}

class WidgetKitTracker : public WidgetKitQuests {
protected:
    // Builds a tracker whose container is a sprite with a table, with the row template as a child
    // of it. The fields are assigned after the component is added, so callers must not run a frame
    // before this returns.
    NGUIQuestTracker* BuildTracker() {
        engine::UISprite* box = Clickable("Tracker", Vector3(300, 0, 0), 200, 300);
        box->gameObject()->AddComponent<engine::UITable>();
        engine::GameObject* row = Child("Track Template", box->gameObject());
        auto* track = row->AddComponent<NGUIQuestTrackTemplate>();
        track->description = engine::Ref<engine::UILabel>(Label("Heading", row));
        track->entryDescription = engine::Ref<engine::UILabel>(Label("Entries", row, Vector3(0, -20, 0)));
        // A scale other than one, so the test can see that copies keep the template's scale under
        // their new parent.
        row->transform()->setLocalScale(Vector3(0.5f, 0.5f, 1.0f));
        // The tracker sits on the dialogue manager's own object, and
        // DialogueManager::SendUpdateTracker is later expected to refresh it.
        auto* tracker = manager->gameObject()->AddComponent<NGUIQuestTracker>();
        tracker->container = engine::Ref<engine::UIWidget>(box);
        tracker->questTrackTemplate = engine::Ref<NGUIQuestTrackTemplate>(track);
        return tracker;
    }

    static std::vector<std::string> Names(const NGUIQuestTracker* tracker) {
        std::vector<std::string> names;
        // Skips references that no longer point to a live object, so only existing rows are named.
        for (const auto& go : tracker->instances())
            if (go) names.push_back(go->name());
        return names;
    }
};

TEST_F(WidgetKitTracker, ListsTrackedActiveQuestsHalfASecondAfterStartWithAllEntries) {
    NGUIQuestTracker* tracker = BuildTracker();
    Runtime::runFor(0.4f);
    EXPECT_TRUE(tracker->instances().empty()) << "nothing before the first update";
    EXPECT_FALSE(tracker->questTrackTemplate->gameObject()->activeSelf());
    // Now 0.6 seconds in, past the half-second mark that the check at 0.4 stopped short of.
    Runtime::runFor(0.2f);
    // Each copy is named after its heading, here the display name with its [em1] codes removed.
    // Toll is missing because it isn't tracked, Old because it isn't active.
    ASSERT_EQ(Names(tracker), (std::vector<std::string>{"Find the Key", "Note"}));
    auto* key = tracker->instances()[0]->GetComponent<NGUIQuestTrackTemplate>();
    EXPECT_EQ(key->description->text(), "Find the Key");
    EXPECT_EQ(key->entryDescription->text(), "Look\nOpen") << "entries in every state";
    EXPECT_TRUE(key->entryDescription->gameObject()->activeSelf());
    EXPECT_EQ(key->transform()->localScale(), Vector3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(key->transform()->parent(), tracker->container->transform());
    auto* note = tracker->instances()[1]->GetComponent<NGUIQuestTrackTemplate>();
    EXPECT_EQ(note->entryDescription->text(), "");
    // Note has no entries, so its entry label is switched off rather than left empty in the
    // layout.
    EXPECT_FALSE(note->entryDescription->gameObject()->activeSelf());

    // A tracked quest that is no longer active, and an active one no longer tracked, go.
    QuestLog::SetQuestState("Note", QuestState::Success);
    // No frame runs between the state change and this check, so the list must be up to date by the
    // time SetQuestState returns.
    EXPECT_EQ(Names(tracker), std::vector<std::string>{"Find the Key"});
    QuestLog::SetQuestTracking("Key", false);
    DialogueManager::SendUpdateTracker();
    EXPECT_TRUE(tracker->instances().empty());

    // With Key untracked and Note finished, Toll is the only quest left to list. Its row takes its
    // name from the description, "Pay.", showing that the source is read on each update.
    tracker->questDescriptionSource = QuestHeadingSource::Description;
    QuestLog::SetQuestTracking("Toll", true);
    tracker->UpdateTracker();
    EXPECT_EQ(Names(tracker), std::vector<std::string>{"Pay."});
}

}  // namespace
}  // namespace dialogue

/*
 * Runs the legacy quest log window on real quest data and checks what it draws and what it does to
 * the quests. The fixture loads a database into the Dialogue Manager, sets quest states through
 * QuestLog, and builds the window's controls before waking it. Tests then open the window, act
 * through drawn buttons or direct handler calls, and step a frame before they read the draw list
 * again. Quest states and fields live outside the window, in QuestLog and Lua, so a test can
 * change them first and see the lists follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/legacy/UnityGUIQuestLogWindow.h"
#include "dialogue/ui/legacy/tests/LegacyGUIFixture.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::GUIDrawKind;
using engine::GUIDrawList;
using engine::UIDriver;

// The fixture database's quests ("Find the Key" in group Gate, made active, with an active and an
// unassigned entry; "Pay the Toll" without a group) in a window of active/completed buttons, a
// scroll view and a confirmation popup.
class LegacyQuestLogWindow : public testing::LegacyGUITest {
protected:
    // The order matters: the manager must exist before the database is added, the quests must be
    // loaded before their states are set, and the window wakes last.
    void SetUp() override {
        LegacyGUITest::SetUp();
        AddMainCamera();
        {
            // Holds back log output only while the manager is created; the inner scope ends the
            // capture before the rest of the setup.
            engine::LogCapture quiet;
            manager = DialogueManager::Instance();
        }
        database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
        ASSERT_TRUE(database);
        // The manager gets a plain pointer; the fixture's unique_ptr owns the database for the
        // length of the test.
        manager->AddDatabase(database.get());
        QuestLog::StartQuest("Find the Key");
        QuestLog::AddQuestEntry("Find the Key", "Search the well");
        QuestLog::AddQuestEntry("Find the Key", "Ask the smith");
        // Entries count from 1, so this is "Search the well". "Ask the smith" is left unassigned
        // on purpose, as the entry that must not be drawn.
        QuestLog::SetQuestEntryState("Find the Key", 1, QuestState::Active);

        engine::GameObject* windowObject = engine::GameObject::Create("Quest Log Window");
        windowObject->SetActive(false);  // wakes once its tree is built
        auto* tree = Add<GUIRoot>("Window Root", ScaledRect::wholeScreen, windowObject);
        auto* active = Add<GUIButton>("Active", Pixels(100, 40, 150, 30), tree->gameObject());
        active->text = "Active";
        auto* completed = Add<GUIButton>("Completed", Pixels(260, 40, 150, 30), tree->gameObject());
        completed->text = "Completed";
        // Not handed to the window below, which has to find the scroll view in its own tree.
        list = Add<GUIScrollView>("List", Pixels(100, 80, 600, 500), tree->gameObject());
        popup = Add<GUIControl>("Popup", Pixels(300, 300, 300, 150), tree->gameObject());
        popupTitle = Add<GUILabel>("Popup Title", Pixels(0, 0, 300, 30), popup->gameObject());
        window = windowObject->AddComponent<UnityGUIQuestLogWindow>();
        window->activeQuestsButton = active;
        window->completedQuestsButton = completed;
        window->confirmationPopup.panel = popup;
        window->confirmationPopup.questTitleLabel = popupTitle;
        // A click sends the button's message to this object, where the window's handler of that
        // name takes it.
        for (GUIButton* b : {active, completed}) b->target = windowObject->transform();
        active->message = "ClickShowActiveQuestsButton";
        completed->message = "ClickShowCompletedQuestsButton";
        windowObject->SetActive(true);
        engine::Runtime::step();
    }

    // Gives null when no such button was drawn. Read the result before the next Frame(), which
    // draws the commands anew.
    const engine::GUIDrawCommand* ButtonShown(std::string_view text) { return GUIDrawList::Find(GUIDrawKind::Button, text); }
    const engine::GUIDrawCommand* LabelShown(std::string_view text) { return GUIDrawList::Find(GUIDrawKind::Label, text); }
    void Frame() { engine::Runtime::step(); }

    DialogueManagerController* manager = nullptr;
    std::unique_ptr<DialogueDatabase> database;
    UnityGUIQuestLogWindow* window = nullptr;
    GUIScrollView* list = nullptr;
    GUIControl* popup = nullptr;
    GUILabel* popupTitle = nullptr;
};

TEST_F(LegacyQuestLogWindow, OpensAndClosesItsTree) {
    EXPECT_FALSE(window->guiRoot->gameObject()->activeSelf());  // starts closed
    EXPECT_EQ(window->scrollView.get(), list);                  // found among the children
    window->Open();
    EXPECT_TRUE(window->guiRoot->gameObject()->activeSelf());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The game is paused while the window is open, and closing it sets the time scale back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The button of the list on show cannot be clicked, so the two buttons also tell which list
    // that is.
    EXPECT_FALSE(window->activeQuestsButton->clickable);
    EXPECT_TRUE(window->completedQuestsButton->clickable);
    Frame();
    EXPECT_NE(ButtonShown("Find the Key"), nullptr);

    ASSERT_TRUE(UIDriver::ClickButton("Completed"));
    EXPECT_FALSE(window->IsShowingActiveQuests());
    EXPECT_TRUE(window->activeQuestsButton->clickable);
    EXPECT_FALSE(window->completedQuestsButton->clickable);
    window->Close();
    EXPECT_FALSE(window->guiRoot->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LegacyQuestLogWindow, GroupsFoldAndUngroupedQuestsComeFirst) {
    window->useGroups = true;
    window->Open();
    Frame();
    const engine::GUIDrawCommand* toll = ButtonShown("Pay the Toll");
    const engine::GUIDrawCommand* gate = ButtonShown("Gate");
    const engine::GUIDrawCommand* key = ButtonShown("Find the Key");
    ASSERT_TRUE(toll && gate && key);
    EXPECT_LT(toll->rect.y, gate->rect.y);  // no heading for the ungrouped quest
    EXPECT_LT(gate->rect.y, key->rect.y);
    // Copied as a number, since the later frames change the scroll view's height.
    const float unfolded = list->contentHeight;

    ASSERT_TRUE(UIDriver::ClickButton("Gate"));
    Frame();
    EXPECT_EQ(ButtonShown("Find the Key"), nullptr);
    // Folding removes the quests below the heading but not the heading itself, which is needed to
    // unfold them.
    EXPECT_NE(ButtonShown("Gate"), nullptr);
    EXPECT_LT(list->contentHeight, unfolded);
    EXPECT_EQ(window->CollapsedGroups(), (std::vector<std::string>{"Gate"}));

    // The fold outlives closing and opening; a second click unfolds.
    window->Close();
    window->Open();
    Frame();
    EXPECT_EQ(ButtonShown("Find the Key"), nullptr);
    ASSERT_TRUE(UIDriver::ClickButton("Gate"));
    Frame();
    EXPECT_NE(ButtonShown("Find the Key"), nullptr);
    // Unfolding must bring back exactly the first height, with nothing left over from the fold.
    EXPECT_FLOAT_EQ(list->contentHeight, unfolded);
}

TEST_F(LegacyQuestLogWindow, TheSelectedQuestShowsItsDescriptionAndLiveEntries) {
    window->Open();
    Frame();
    ASSERT_TRUE(UIDriver::ClickButton("Find the Key"));
    Frame();
    EXPECT_EQ(window->SelectedQuest(), "Find the Key");
    ASSERT_NE(LabelShown("The gate key is lost somewhere in town."), nullptr);
    const engine::GUIDrawCommand* entry = LabelShown("Search the well");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(LabelShown("Ask the smith"), nullptr);  // Unassigned: neither drawn nor counted
    // The next quest follows the live entry, and the measured height ends with it.
    const engine::GUIDrawCommand* next = ButtonShown("Pay the Toll");
    ASSERT_NE(next, nullptr);
    // The selected quest's details end where the next quest begins, with no gap. Space kept for
    // the unassigned entry would push the next button down.
    EXPECT_FLOAT_EQ(next->rect.y, entry->rect.yMax());
    // The height is measured to the bottom of the last button plus the window's padding; if it
    // fell short, the end of the list could not be scrolled to.
    EXPECT_FLOAT_EQ(list->contentHeight, next->rect.yMax() + static_cast<float>(window->padding));
    EXPECT_EQ(ButtonShown("Track"), nullptr);  // neither trackable nor abandonable

    // A second click deselects.
    ASSERT_TRUE(UIDriver::ClickButton("Find the Key"));
    Frame();
    EXPECT_EQ(window->SelectedQuest(), "");
    EXPECT_EQ(LabelShown("Search the well"), nullptr);

    // With the description as heading, no separate description.
    window->questHeadingSource = QuestHeadingSource::Description;
    // Shows the list again after the heading source has changed. The quest was deselected above,
    // so the click that follows selects it and does not toggle it off.
    window->ClickShowActiveQuests({});
    // Passes the title as a button click would, as a reflection value holding a std::string.
    window->ClickQuest(engine::reflection::Value(std::string("Find the Key")));
    Frame();
    EXPECT_NE(ButtonShown("The gate key is lost somewhere in town."), nullptr);
    EXPECT_EQ(LabelShown("The gate key is lost somewhere in town."), nullptr);
    EXPECT_NE(LabelShown("Search the well"), nullptr);
}

TEST_F(LegacyQuestLogWindow, TrackAndAbandonOnlyInTheActiveList) {
    // In the Lua tables a quest's name has underscores for spaces: "Find the Key" becomes
    // Find_the_Key.
    Lua::Run("Item['Find_the_Key'].Trackable = true; Item['Find_the_Key'].Abandonable = true");
    window->Open();
    window->ClickQuest(engine::reflection::Value(std::string("Find the Key")));
    Frame();
    const engine::GUIDrawCommand* track = ButtonShown("Track");
    const engine::GUIDrawCommand* abandon = ButtonShown("Abandon");
    ASSERT_TRUE(track && abandon);
    EXPECT_LT(track->rect.xMax(), abandon->rect.x);  // side by side, abandon last
    ASSERT_TRUE(UIDriver::ClickButton("Track"));
    EXPECT_TRUE(QuestLog::IsQuestTrackingEnabled("Find the Key"));

    // Abandoning waits for the popup; cancel keeps the quest.
    ASSERT_TRUE(UIDriver::ClickButton("Abandon"));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popupTitle->text, "Find the Key");
    EXPECT_TRUE(QuestLog::IsQuestActive("Find the Key"));
    // Called directly because this fixture's popup has a title but no buttons of its own.
    window->ClickCancelAbandonQuestButton();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(QuestLog::IsQuestActive("Find the Key"));
    // The frame draws the window again without the popup, so that Abandon can be clicked a second
    // time.
    Frame();
    ASSERT_TRUE(UIDriver::ClickButton("Abandon"));
    window->ClickConfirmAbandonQuestButton();
    EXPECT_TRUE(QuestLog::IsQuestUnassigned("Find the Key"));

    // The completed list offers neither button, whatever the quest's fields allow.
    QuestLog::CompleteQuest("Pay the Toll");
    Lua::Run("Item['Pay_the_Toll'].Trackable = true; Item['Pay_the_Toll'].Abandonable = true");
    window->ClickShowCompletedQuests({});
    window->ClickQuest(engine::reflection::Value(std::string("Pay the Toll")));
    Frame();
    // Shows that the quest is listed, so the missing buttons are not due to an empty list.
    EXPECT_NE(ButtonShown("Pay the Toll"), nullptr);
    EXPECT_EQ(ButtonShown("Track"), nullptr);
    EXPECT_EQ(ButtonShown("Abandon"), nullptr);
}

TEST_F(LegacyQuestLogWindow, WithoutAPopupAbandoningIsAtOnce) {
    // With no panel to ask in, the same click that opened the popup in the test before now
    // unassigns the quest directly.
    window->confirmationPopup.panel = nullptr;
    Lua::Run("Item['Find_the_Key'].Abandonable = true");
    window->Open();
    window->ClickQuest(engine::reflection::Value(std::string("Find the Key")));
    Frame();
    ASSERT_TRUE(UIDriver::ClickButton("Abandon"));
    EXPECT_TRUE(QuestLog::IsQuestUnassigned("Find the Key"));
}

TEST_F(LegacyQuestLogWindow, AnEmptyListShowsTheLocalizedMessage) {
    auto* table = engine::ScriptableObject::CreateInstance<LocalizedTextTable>();
    table->languages = {"Default"};
    // Each field holds one text per language, in the order of the languages above; here there is
    // just "Default".
    table->fields = {{"NoActiveQuests", {"Nothing to do."}}, {"NoCompletedQuests", {"Nothing done."}}};
    window->localizedText = table;
    // Failing both quests empties the active list. Failed quests count as completed ones, so the
    // other list is not empty and its message stays away.
    QuestLog::FailQuest("Find the Key");
    QuestLog::FailQuest("Pay the Toll");
    window->Open();
    Frame();
    EXPECT_NE(LabelShown("Nothing to do."), nullptr);
    window->ClickShowCompletedQuests({});
    Frame();
    EXPECT_EQ(LabelShown("Nothing done."), nullptr);  // both failed quests are listed
    EXPECT_NE(ButtonShown("Find the Key"), nullptr);
}

}  // namespace
}  // namespace dialogue

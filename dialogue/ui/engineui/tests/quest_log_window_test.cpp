/*
 * Builds a quest log window in code, drives it with simulated clicks and engine frames, and checks
 * what reaches the screen and the quest log. Build wires the window while it is inactive, Open and
 * Close run the frames a show or hide needs, and the row helpers read the resulting table back.
 * Quest states come from the shared fixture, so a test that needs other states sets them before it
 * opens the window. Window settings are changed between Build and Open, because opening is what
 * fills the list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogue/ui/engineui/UIShowHideController.h"
#include "dialogue/ui/engineui/UnityUIQuestLogWindow.h"
#include "dialogue/ui/engineui/tests/QuestUIFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::Runtime;
using engine::UIDriver;

class QuestLogWindowUI : public testing::QuestUIFixture {
protected:
    // The window with grouped quests: a panel holding the two list buttons, the table, the
    // templates and the abandon popup (unless left out).
    UnityUIQuestLogWindow* Build(bool withPopup = true, bool animated = false) {
        engine::GameObject* go = engine::GameObject::Create("Quest Log Window");
        // The object stays inactive until its references are filled in, because the window checks
        // its templates at start and warns about the missing ones.
        go->SetActive(false);
        window = go->AddComponent<UnityUIQuestLogWindow>();
        window->useGroups = true;
        engine::RectTransform* panel = Element("Quest Panel", {400, 300}, {800, 600});
        // The panel is created apart from the window's own object, so destroying the window does
        // not take it along. This pointer lets a test remove both.
        panelObject = panel->gameObject();
        window->mainPanel = engine::Ref<engine::Graphic>(panel->gameObject()->AddComponent<engine::Image>());
        if (animated) {
            // With an animator the panel hides over time; without one the window can finish
            // showing and hiding within a few frames. Only the time scale and early close tests
            // need the slower path.
            auto* animator = panel->gameObject()->AddComponent<engine::Animator>();
            animator->setRuntimeAnimatorController(ShowHideAnimatorController("Quest Panel"));
        }
        window->activeQuestsButton = engine::Ref(MakeButton("Active", {100, 580}, {100, 30}, panel->transform()));
        window->completedQuestsButton = engine::Ref(MakeButton("Completed", {250, 580}, {100, 30}, panel->transform()));
        engine::RectTransform* table = Element("Quest Table", {300, 280}, {400, 520}, panel->transform());
        StackRows(table);
        window->questTable = engine::Ref(table);

        engine::RectTransform* group = Element("Group Template", {0, 0}, {400, 30}, panel->transform());
        Row(group);
        group->gameObject()->AddComponent<engine::Image>();
        group->gameObject()->AddComponent<engine::Button>();
        auto* groupTemplate = group->gameObject()->AddComponent<UnityUIQuestGroupTemplate>();
        groupTemplate->heading = engine::Ref(Label("", group->transform()));
        window->questGroupTemplate = engine::Ref(groupTemplate);

        engine::RectTransform* quest = Element("Quest Template", {0, 0}, {400, 150}, panel->transform());
        StackRows(quest);
        auto* questTemplate = quest->gameObject()->AddComponent<UnityUIQuestTemplate>();
        questTemplate->heading = engine::Ref(RowButton("Heading", quest->transform()));
        questTemplate->description = engine::Ref(RowText("Description", quest->transform()));
        questTemplate->entryDescription = engine::Ref(RowText("Entry", quest->transform()));
        questTemplate->trackButton = engine::Ref(RowButton("Track", quest->transform()));
        questTemplate->abandonButton = engine::Ref(RowButton("Abandon", quest->transform()));
        window->questTemplate = engine::Ref(questTemplate);

        if (withPopup) {
            engine::RectTransform* popup = Element("Abandon Popup", {650, 300}, {200, 200}, panel->transform());
            window->abandonPopup = engine::Ref<engine::Graphic>(popup->gameObject()->AddComponent<engine::Image>());
            window->abandonQuestTitle = engine::Ref(TextAt("Abandon Title", popup->transform()));
            window->abandonQuestTitle->rectTransform()->setAnchoredPosition({100, 170});
            // The popup's buttons reach the window by method name, as buttons wired in an editor
            // would, so these strings must match the names of the window's methods.
            MakeButton("Confirm", {50, 50}, {80, 30}, popup->transform())
                ->onClick()
                .AddPersistentListener(window, "ClickConfirmAbandonQuestButton");
            MakeButton("Cancel", {150, 50}, {80, 30}, popup->transform())
                ->onClick()
                .AddPersistentListener(window, "ClickCancelAbandonQuestButton");
        }
        go->SetActive(true);
        // One frame lets the window's start run before a test opens it or changes its settings.
        Runtime::step();
        return window;
    }

    // The list is built when the show ends, not inside the call, so two frames run before the rows
    // are read. This suits the panel without an animator; the animated tests call the window
    // directly and run longer.
    void Open() {
        window->Open();
        Runtime::step(2);
    }
    // Runs a full second so that a test finds the hide finished and the panel inactive.
    void Close() {
        window->Close();
        Runtime::runFor(1.0f);
    }

    // Names of the active rows in table order.
    std::vector<std::string> Rows() const {
        // Inactive children are left out, so a folded group's quests do not count as rows. The
        // templates hang under the panel rather than the table and so are not listed either.
        std::vector<std::string> rows;
        engine::Transform* table = window->questTable->transform();
        for (int i = 0; i < table->childCount(); ++i)
            if (table->GetChild(i)->gameObject()->activeSelf()) rows.push_back(table->GetChild(i)->gameObject()->name());
        return rows;
    }
    // Takes inactive children too, unlike Rows, so a row that was replaced, added or moved changes
    // the result even if the visible names stay the same.
    std::vector<int> RowIds() const {
        std::vector<int> ids;
        engine::Transform* table = window->questTable->transform();
        for (int i = 0; i < table->childCount(); ++i) ids.push_back(table->GetChild(i)->gameObject()->GetInstanceID());
        return ids;
    }
    // Looks a row up by the heading it shows and returns nullptr when there is no match. Callers
    // use the result at once, so the quest has to be listed and its heading has to be its name.
    UnityUIQuestTemplate* QuestRow(const std::string& heading) const {
        for (const auto& q : window->questInstances())
            if (q && q->headingText() && q->headingText()->text() == heading) return q.get();
        return nullptr;
    }
    // Counts exact matches, where IsTextVisible only tells whether there is one. The tests use the
    // count to catch a text that shows twice or a button that shows in more than one row.
    static int Visible(const std::string& text) {
        auto texts = UIDriver::VisibleTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    UnityUIQuestLogWindow* window = nullptr;
    engine::GameObject* panelObject = nullptr;
};

// The ungrouped quest comes first, then the group heading, then the quest inside it. One Track and
// one Abandon on screen after the click prove that no second row expanded.
TEST_F(QuestLogWindowUI, GroupedRowsAndAClickExpandsThatRowAloneKeepingTheRowsObjects) {
    Build();
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pay the Toll", "Gate", "Find the Key"}));
    EXPECT_TRUE(UIDriver::IsTextVisible("Gate"));
    EXPECT_EQ(Visible("Track"), 0) << "nothing selected, nothing expanded";
    // Taken before the click, so that the comparison at the end fails if expanding a row destroys
    // and recreates its neighbours or itself.
    const std::vector<int> before = RowIds();

    ASSERT_TRUE(UIDriver::ClickButton("Find the Key"));
    EXPECT_EQ(window->SelectedQuest(), "Find the Key");
    EXPECT_TRUE(UIDriver::IsTextVisible("The gate key is lost somewhere in town."));
    EXPECT_TRUE(UIDriver::IsTextVisible("Ask the smith"));
    EXPECT_EQ(QuestRow("Find the Key")->numEntries(), 1);
    EXPECT_FALSE(QuestRow("Pay the Toll")->description->gameObject()->activeSelf());
    EXPECT_EQ(Visible("Track"), 1);
    EXPECT_EQ(Visible("Abandon"), 1);
    EXPECT_EQ(RowIds(), before) << "unchanged rows keep their objects and their order";
}

TEST_F(QuestLogWindowUI, TheDescriptionHeadingNeverShowsTheDescriptionTwice) {
    Build();
    // Set before opening, since the rows take their headings when the list is built. The
    // description then serves as the heading, and expanding the row must not repeat it underneath.
    window->questHeadingSource = QuestHeadingSource::Description;
    Open();
    ASSERT_TRUE(UIDriver::ClickButton("The gate key is lost somewhere in town."));
    EXPECT_EQ(Visible("The gate key is lost somewhere in town."), 1);
    EXPECT_TRUE(UIDriver::IsTextVisible("Ask the smith"));
}

TEST_F(QuestLogWindowUI, AfterFiveRebuildsOneTrackClickTogglesOnce) {
    Build();
    Open();
    ASSERT_TRUE(UIDriver::ClickButton("Find the Key"));
    // Rows are reused between rebuilds, so a rebuild that only added its listener would pile them
    // up. An even number of listeners would toggle tracking back to where it was, and a click
    // would seem to do nothing.
    for (int i = 0; i < 5; ++i) window->OnQuestListUpdated();
    UnityUIQuestTemplate* row = QuestRow("Find the Key");
    EXPECT_EQ(row->trackButton->GetComponents<UnityUIQuestTitle>().size(), 1u);
    EXPECT_EQ(row->trackButton->onClick().runtimeListenerCount(), 1);
    EXPECT_EQ(row->abandonButton->onClick().runtimeListenerCount(), 1);
    // Fixes the starting point: the first click has to turn tracking on and the second has to turn
    // it off.
    ASSERT_FALSE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
    ASSERT_TRUE(UIDriver::ClickButton("Track"));
    EXPECT_TRUE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
    ASSERT_TRUE(UIDriver::ClickButton("Track"));
    EXPECT_FALSE(QuestLog::IsQuestTrackingEnabled("Find the Key"));
}

TEST_F(QuestLogWindowUI, AGroupFoldsAndUnfoldsAndStaysFoldedAfterCloseAndReopen) {
    Build();
    Open();
    ASSERT_TRUE(UIDriver::ClickButton("Gate"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pay the Toll", "Gate"}));
    ASSERT_TRUE(UIDriver::ClickButton("Gate"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pay the Toll", "Gate", "Find the Key"}));
    // The clicks fold, unfold and fold again, so the group is folded when the window closes. After
    // reopening, the quest must still be absent.
    ASSERT_TRUE(UIDriver::ClickButton("Gate"));
    Close();
    EXPECT_FALSE(window->mainPanel->gameObject()->activeSelf());
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pay the Toll", "Gate"}));
}

TEST_F(QuestLogWindowUI, AnEmptyListShowsOneRowWithTheNoQuestsMessageAndNoButtons) {
    // One success and one failure leave no active quest, and both must turn up in the completed
    // list further down.
    QuestLog::SetQuestState("Find the Key", QuestState::Success);
    QuestLog::SetQuestState("Pay the Toll", QuestState::Failure);
    Build();
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{std::string(QuestLogWindow::NoActiveQuestsKey)}));
    EXPECT_TRUE(UIDriver::IsTextVisible(QuestLogWindow::NoActiveQuestsKey));
    EXPECT_EQ(Visible("Track") + Visible("Abandon"), 0);
    EXPECT_TRUE(window->groupInstances().empty());

    ASSERT_TRUE(UIDriver::ClickButton("Completed"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pay the Toll", "Gate", "Find the Key"}));
    // The button of the list on show is disabled, which leaves only the switch to the other list
    // clickable.
    EXPECT_FALSE(window->completedQuestsButton->interactable());
    EXPECT_TRUE(window->activeQuestsButton->interactable());
}

TEST_F(QuestLogWindowUI, AbandonWaitsForConfirmCancelKeepsTheQuestAndWithoutAPopupItGoesAtOnce) {
    struct Case {
        bool popup;
        const char* answer;  // nullptr: no popup to answer
        QuestState after;
    };
    // In the first case the quest is still Active after the click on Abandon and becomes
    // Unassigned on Confirm. Cancel leaves it Active, and without a popup the click on Abandon
    // alone unassigns it.
    const Case cases[] = {
        {true, "Confirm", QuestState::Unassigned},
        {true, "Cancel", QuestState::Active},
        {false, nullptr, QuestState::Unassigned},
    };
    for (const Case& c : cases) {
        // The previous round's window and panel must go first, or clicks by text could land on
        // buttons with the same labels. Destruction takes effect at the end of a frame, hence the
        // step.
        if (window) {
            engine::Object::Destroy(window->gameObject());
            engine::Object::Destroy(panelObject);
            Runtime::step();
        }
        // A confirmed round leaves the quest Unassigned, so each round makes it active again.
        QuestLog::SetQuestState("Pay the Toll", QuestState::Active);
        Build(c.popup);
        Open();
        ASSERT_TRUE(UIDriver::ClickButton("Pay the Toll"));
        ASSERT_TRUE(UIDriver::ClickButton("Abandon"));
        if (c.answer) {
            EXPECT_EQ(QuestLog::GetQuestState("Pay the Toll"), QuestState::Active) << "it waits for the answer";
            EXPECT_EQ(window->abandonQuestTitle->text(), "Pay the Toll");
            ASSERT_TRUE(UIDriver::ClickButton(c.answer));
            EXPECT_FALSE(window->abandonPopup->gameObject()->activeSelf());
        }
        EXPECT_EQ(QuestLog::GetQuestState("Pay the Toll"), c.after) << (c.answer ? c.answer : "no popup");
    }
}

TEST_F(QuestLogWindowUI, TheTimeScaleIsZeroWhileOpenAndRestoredBeforeTheHideAnimation) {
    Build(true, true);
    // A scale other than 1 tells giving back the earlier value apart from simply resetting to
    // normal speed.
    engine::Time::setTimeScale(0.5f);
    window->Open();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Runtime::runFor(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    window->Close();
    // Checked with no frame in between: Close itself restores the scale, while the panel is still
    // visible and its hide has yet to play.
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(window->mainPanel->gameObject()->activeSelf()) << "the hide plays first";
    Runtime::runFor(3.0f);
    EXPECT_FALSE(window->mainPanel->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// Closed while still opening: the hide cancels the show, whose end would have built the list, so
// the window is closed and empty at once, with time given back. The show never set its trigger,
// so the animator stays in its hidden state and the hide waits out its timeout before the panel
// goes.
TEST_F(QuestLogWindowUI, ClosedWhileStillOpeningItEndsClosedWithoutItsList) {
    Build(true, true);
    engine::Time::setTimeScale(0.5f);
    window->Open();
    // No frame runs between the two calls, so the show has only been started when the hide cancels
    // it.
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // Runs one second past the controller's timeout, since here only the timeout ends the hide.
    Runtime::runFor(UIShowHideController::TimeoutSeconds + 1.0f);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->mainPanel->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(Rows().empty());
    window->Open();
    Runtime::runFor(1.0f);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Pay the Toll", "Gate", "Find the Key"})) << "it opens as before";
}

TEST_F(QuestLogWindowUI, AutoFocusKeepsAListButtonSelectedAndThePopupFocusesItsFirstButton) {
    Build();
    window->autoFocus = true;
    Open();
    // The active list is on show, so focus goes to the button that leads to the other list.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), window->completedQuestsButton->gameObject());
    eventSystem->SetSelectedGameObject(nullptr);
    // An open window holds the time scale at zero, so the repeated focus check has to run on
    // unscaled time to restore the selection here.
    Runtime::runFor(0.6f);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), window->completedQuestsButton->gameObject())
        << "checked again within the frequency";
    ASSERT_TRUE(UIDriver::ClickButton("Pay the Toll"));
    ASSERT_TRUE(UIDriver::ClickButton("Abandon"));
    ASSERT_NE(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(eventSystem->currentSelectedGameObject()->name(), "Confirm");
}

TEST_F(QuestLogWindowUI, StartWarnsAboutTheGroupTemplateThenTheQuestTemplate) {
    // The capture must exist before the object is activated, or the warnings given at start would
    // be missed.
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Bare Window");
    go->SetActive(false);
    auto* bare = go->AddComponent<UnityUIQuestLogWindow>();
    bare->useGroups = true;
    go->SetActive(true);
    Runtime::step();
    const auto warnings = log.messages(engine::LogType::Warning);
    // Gives the index of the first warning that contains the fragment, or the number of warnings
    // if none does. With two warnings, a missing one yields 2, so the ASSERT_LT checks must pass
    // before the order is compared or the index is used.
    auto at = [&warnings](const std::string& fragment) {
        return std::find_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) { return w.find(fragment) != std::string::npos; }) -
               warnings.begin();
    };
    ASSERT_LT(at("group template"), static_cast<long>(warnings.size()));
    ASSERT_LT(at("quest template"), static_cast<long>(warnings.size()));
    EXPECT_LT(at("group template"), at("quest template"));
    EXPECT_NE(warnings[at("quest template")].find("Bare Window"), std::string::npos);
}

}  // namespace
}  // namespace dialogue

/*
 * Checks which quests and entries the on-screen tracker lists, in what order, and how its stored
 * toggle hides and shows it. SetUp gives the tracked quest one entry in each state and adds a
 * finished quest, and Build creates a tracker under the Dialogue Manager and runs past its delayed
 * first update. Later changes go through the quest log, which prompts the tracker to refresh
 * without a frame in between. The tests then compare headings, entry texts and the objects that
 * carry them.
 */
#include <gtest/gtest.h>

#include "dialogue/ui/engineui/UnityUIQuestTrackerHUD.h"
#include "dialogue/ui/engineui/tests/QuestUIFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIDriver.h"

namespace dialogue {
namespace {

using engine::PlayerPrefs;
using engine::Runtime;
using engine::UIDriver;

// A test may build several trackers in turn. The earlier ones are not destroyed, and hud points to
// the latest, so the helpers read that one alone.
class QuestTrackerHUD : public testing::QuestUIFixture {
protected:
    void SetUp() override {
        // The base has to run first, because the script below changes the fields of a quest that
        // must already be in the Lua Item table.
        QuestUIFixture::SetUp();
        // Entries of every state on the tracked quest; a finished tracked quest beside it.
        Lua::Run(R"(
            local toll = Item['Pay_the_Toll']
            toll.Entry_Count = 5
            toll.Entry_1 = 'Find a coin';    toll.Entry_1_State = 'active'
            toll.Entry_2 = 'Ask the smith';  toll.Entry_2_State = 'success'; toll.Entry_2_Success = 'The smith gave a coin'
            toll.Entry_3 = 'Beg';            toll.Entry_3_State = 'failure'
            toll.Entry_4 = 'Hidden';         toll.Entry_4_State = 'unassigned'
            toll.Entry_5 = 'Gone';           toll.Entry_5_State = 'abandoned'
            Item['Old_Debt'] = { Name = 'Old Debt', State = 'success', Trackable = true, Track = true }
        )");
    }

    // On a child of the Dialogue Manager, with a container and a template of two texts.
    UnityUIQuestTrackerHUD* Build(const std::function<void(UnityUIQuestTrackerHUD&)>& configure = {},
                                  float run = 0.6f) {
        engine::GameObject* go = engine::GameObject::Create("Quest Tracker");
        go->SetActive(false);
        // Quest updates arrive through the manager, so the tracker has to sit below it to refresh
        // when tracking changes.
        go->transform()->SetParent(manager->transform(), false);
        hud = go->AddComponent<UnityUIQuestTrackerHUD>();
        engine::RectTransform* box = Element("Tracker Container", {600, 400}, {300, 400});
        StackRows(box);
        hud->container = engine::Ref(box);
        engine::RectTransform* track = Element("Track Template", {0, 0}, {300, 100});
        StackRows(track);
        auto* t = track->gameObject()->AddComponent<UnityUIQuestTrackTemplate>();
        t->description = engine::Ref(RowText("Heading", track->transform()));
        t->entryDescription = engine::Ref(RowText("Entries", track->transform()));
        hud->trackTemplate = engine::Ref(t);
        // Runs after the default wiring and before activation, so a test can still change flags or
        // extend the template before the tracker starts. An empty function must be skipped, since
        // calling it would throw.
        if (configure) configure(*hud);
        go->SetActive(true);
        // The first list appears half a second after start, which the default run of 0.6 seconds
        // covers.
        Runtime::runFor(run);
        return hud;
    }
    // Reads the ordinary heading text of each instance. When a template has a separate success
    // heading, that text has to be read directly instead.
    std::vector<std::string> Headings() const {
        std::vector<std::string> out;
        for (const auto& i : hud->instances()) out.push_back(i->description->text());
        return out;
    }
    UnityUIQuestTrackerHUD* hud = nullptr;
};

TEST_F(QuestTrackerHUD, ListsTrackedActiveQuestsHalfASecondAfterStart) {
    // Stops just short of the half second. The further 0.1 brings the total to 0.55 and lets the
    // first update happen.
    Build({}, 0.45f);
    EXPECT_TRUE(hud->instances().empty());
    Runtime::runFor(0.1f);
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Pay the Toll"})) << "untracked and finished quests stay out";
    EXPECT_TRUE(UIDriver::IsTextVisible("Pay the Toll"));
    EXPECT_FALSE(hud->trackTemplate->gameObject()->activeSelf());

    QuestLog::SetQuestTracking("Find the Key", true);  // the tracker update reaches it from the manager
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Find the Key", "Pay the Toll"}));
    // The list holds two instances at this point. When Find the Key drops out, the first object is
    // kept for Pay the Toll and the second becomes surplus.
    engine::GameObject* first = hud->instances()[0]->gameObject();
    QuestLog::SetQuestTracking("Find the Key", false);
    EXPECT_EQ(hud->instances()[0]->gameObject(), first) << "instances are reused in the order they were made";
    // Destroyed objects leave their parent only at the end of the frame, so the child count is
    // read after a step.
    Runtime::step();
    EXPECT_EQ(hud->container->transform()->childCount(), 1) << "the surplus one is destroyed";
}

TEST_F(QuestTrackerHUD, BothShowFlagsOffListNothingAndTheContainerShowsOnlyWhenAskedTo) {
    for (bool showIfEmpty : {true, false}) {
        Build([showIfEmpty](UnityUIQuestTrackerHUD& h) {
            h.showActiveQuests = false;
            h.showCompletedQuests = false;
            h.showContainerIfEmpty = showIfEmpty;
        });
        EXPECT_TRUE(hud->instances().empty());
        EXPECT_EQ(hud->container->gameObject()->activeSelf(), showIfEmpty);
    }
    // Active quests are on by default, so the finished Old Debt joins Pay the Toll instead of
    // replacing it.
    Build([](UnityUIQuestTrackerHUD& h) { h.showCompletedQuests = true; });
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Old Debt", "Pay the Toll"}));
}

TEST_F(QuestTrackerHUD, CompletedEntriesShowOnlyWithTheirTextFlagAsSuccessOrFailureTextElseTheEntryText) {
    struct Case {
        bool showCompletedEntryText;
        const char* entries;
    };
    // With the flag on, entry 1 gives its own text, entry 2 its success text, and entry 3, which
    // has no failure text, falls back to Beg. That makes 3 entries joined by line breaks; with the
    // flag off only the active entry 1 is left.
    for (const Case& c : {Case{false, "Find a coin"}, Case{true, "Find a coin\nThe smith gave a coin\nBeg"}}) {
        Build([&c](UnityUIQuestTrackerHUD& h) { h.showCompletedEntryText = c.showCompletedEntryText; });
        ASSERT_EQ(hud->instances().size(), 1u);
        EXPECT_EQ(hud->instances()[0]->entryDescription->text(), c.entries) << c.showCompletedEntryText;
        EXPECT_EQ(hud->instances()[0]->numEntries(), c.showCompletedEntryText ? 3 : 1)
            << "unassigned and abandoned entries never show";
    }
}

TEST_F(QuestTrackerHUD, ASuccessHeadingAndEntriesUnderAContainerUseTheCopysOwnTexts) {
    // The extra texts are added to the template before any copy is made. Each copy must then point
    // to its own children, or it would write into the hidden template.
    Build([this](UnityUIQuestTrackerHUD& h) {
        h.showCompletedQuests = true;
        h.showCompletedEntryText = true;
        engine::Transform* track = h.trackTemplate->transform();
        h.trackTemplate->alternateDescriptions.successDescription = engine::Ref(RowText("Done Heading", track));
        engine::RectTransform* list = Element("Entry List", {0, 0}, {300, 90}, track);
        StackRows(list);
        Row(list, 90);
        // With a container set, each entry becomes a child object of its own instead of a line in
        // one joined text.
        h.trackTemplate->entryContainer = engine::Ref(list);
        h.trackTemplate->alternateEntryDescriptions.successDescription = engine::Ref(RowText("Done Entry", track));
    });
    ASSERT_EQ(hud->instances().size(), 2u);
    UnityUIQuestTrackTemplate* debt = hud->instances()[0].get();
    engine::Text* doneHeading = debt->alternateDescriptions.successDescription.get();
    EXPECT_EQ(doneHeading->transform()->parent(), debt->transform()) << "the copy's own text";
    EXPECT_EQ(doneHeading->text(), "Old Debt");
    // The success heading takes the place of the ordinary one, which is switched off so that the
    // name does not show twice.
    EXPECT_FALSE(debt->description->gameObject()->activeSelf());
    EXPECT_TRUE(UIDriver::IsTextVisible("Old Debt"));

    UnityUIQuestTrackTemplate* toll = hud->instances()[1].get();
    engine::Transform* entries = toll->entryContainer->transform();
    // Only entries 1 to 3 become children, so index 1 is the successful entry and carries its
    // success text.
    ASSERT_EQ(entries->childCount(), 3);
    EXPECT_EQ(entries->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text(), "The smith gave a coin");
    EXPECT_TRUE(UIDriver::IsTextVisible("The smith gave a coin"));
    // The entry text inside the copy serves only as a pattern for the entries and stays hidden
    // itself.
    EXPECT_FALSE(toll->alternateEntryDescriptions.successDescription->gameObject()->activeSelf());
}

TEST_F(QuestTrackerHUD, WithoutContainerOrTemplateItWarnsAlwaysAndListsNothing) {
    DialogueManager::setDebugLevel(DebugLevel::None);
    engine::LogCapture log;
    auto* bare = engine::GameObject::Create("Bare Tracker")->AddComponent<UnityUIQuestTrackerHUD>();
    // Runs past the delayed first update as well, so the count of two also shows that this update
    // adds no further warning.
    Runtime::runFor(0.6f);
    EXPECT_EQ(log.count(engine::LogType::Warning), 2) << "whatever the dialogue log level";
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Bare Tracker"));
    EXPECT_TRUE(bare->instances().empty());
}

TEST_F(QuestTrackerHUD, ToggleTrackerTwiceWritesZeroThenOne) {
    Build();
    hud->ToggleTracker();
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(UnityUIQuestTrackerHUD::DefaultPlayerPrefsKey, -1), 0);
    EXPECT_FALSE(hud->container->gameObject()->activeSelf());
    QuestLog::SetQuestTracking("Find the Key", true);
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Pay the Toll"})) << "a hidden tracker does not update";
    hud->ToggleTracker();
    EXPECT_EQ(PlayerPrefs::GetInt(UnityUIQuestTrackerHUD::DefaultPlayerPrefsKey, -1), 1);
    // Toggling back on shows the container and refreshes the list at once, picking up the quest
    // that was tracked while it was hidden.
    EXPECT_TRUE(hud->container->gameObject()->activeSelf());
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Find the Key", "Pay the Toll"}));

    // Stored before the second tracker is built, because the value is read when a tracker starts.
    PlayerPrefs::SetInt(UnityUIQuestTrackerHUD::DefaultPlayerPrefsKey, 0);
    Build();
    EXPECT_FALSE(hud->isVisible()) << "the stored toggle is read at start";
    EXPECT_TRUE(hud->instances().empty());
}

}  // namespace
}  // namespace dialogue

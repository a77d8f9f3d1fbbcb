// Quest givers' marks: listeners asking for levels, the indicator showing the highest, the
// dispatcher passing on only its quest's notices; and the quest tracker HUD's lines, toggle and
// drawing (recorded calls and, offscreen, pixels).

#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/quests/QuestStateDispatcher.h"
#include "dialogue/integration/quests/QuestStateIndicator.h"
#include "dialogue/integration/quests/QuestStateListener.h"
#include "dialogue/integration/quests/QuestTrackerHUD.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/engineui/UnityUIQuestTrackerHUD.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::Runtime;

// A quest giver with one indicator and two marks, "?" at level 1 and "!" at level 2. A test adds
// listeners and their rules first and then calls Go, which brings the giver to life.
class QuestMarks : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        // The dispatcher sits on the manager's object; listeners find it when they register.
        manager->gameObject()->AddComponent<QuestStateDispatcher>();
        // The quests are written straight into the Lua table, so no quest notice goes out for
        // them.
        Lua::Run("Item['Gate'] = { Name = 'Gate', State = 'unassigned', Entry_Count = 1, Entry_1_State = 'unassigned' }"
                 "; Item['Other'] = { Name = 'Other', State = 'unassigned' }");
        giver = GameObject::Create("Giver");
        // Inactive until Go, so the components added to it do not start before their rules are
        // filled in.
        giver->SetActive(false);
        indicator = giver->AddComponent<QuestStateIndicator>();
        question = GameObject::Create("Question");
        exclamation = GameObject::Create("Exclamation");
        // Level 0 shows nothing.
        indicator->indicators = {nullptr, engine::Ref<GameObject>(question), engine::Ref<GameObject>(exclamation)};
    }
    // May be called more than once: each call adds another listener to the same giver, and they
    // all ask the one indicator.
    QuestStateListener* Listener() {
        auto* listener = giver->AddComponent<QuestStateListener>();
        listener->questName = "Gate";
        return listener;
    }
    // The extra condition is left at its default, so the state alone decides.
    static QuestStateIndicatorLevel StateRule(QuestState state, int level) {
        QuestStateIndicatorLevel rule;
        rule.questState = state;
        rule.indicatorLevel = level;
        return rule;
    }
    static QuestEntryStateIndicatorLevel EntryRule(QuestState state, int level) {
        QuestEntryStateIndicatorLevel rule;
        rule.entryNumber = 1;
        rule.questState = state;
        rule.indicatorLevel = level;
        return rule;
    }
    void Go() {
        giver->SetActive(true);
        // Two frames, because a listener registers with the dispatcher one frame after it starts.
        Runtime::step(2);
    }
    // Both marks together would read "?!", so expecting "!" also checks that "?" is hidden.
    std::string Shown() const {
        return std::string(question->activeSelf() ? "?" : "") + (exclamation->activeSelf() ? "!" : "");
    }

    GameObject* giver = nullptr;
    QuestStateIndicator* indicator = nullptr;
    GameObject* question = nullptr;
    GameObject* exclamation = nullptr;
};

// The first listener follows the quest and the second its entry. With both active they ask for 1
// and 2, and 2 wins; when the entry succeeds the second asks for 0 and the first's 1 is left; when
// the quest goes back to unassigned both are at 0.
TEST_F(QuestMarks, TheHighestLevelAskedForShowsAndDropsBackWhenItsListenerLowersIt) {
    QuestStateListener* main = Listener();
    main->questStateIndicatorLevels.push_back(StateRule(QuestState::Active, 1));
    main->questStateIndicatorLevels.push_back(StateRule(QuestState::Unassigned, 0));
    QuestStateListener* entry = Listener();
    entry->questEntryStateIndicatorLevels.push_back(EntryRule(QuestState::Active, 2));
    // The level 0 rule is what lowers this listener's request once the entry succeeds.
    entry->questEntryStateIndicatorLevels.push_back(EntryRule(QuestState::Success, 0));
    Go();
    EXPECT_EQ(Shown(), "") << "level 0's entry is empty: both marks hidden";

    QuestLog::SetQuestState("Gate", QuestState::Active);
    QuestLog::SetQuestEntryState("Gate", 1, QuestState::Active);
    EXPECT_EQ(Shown(), "!") << "listeners at 1 and 2 show 2";
    QuestLog::SetQuestEntryState("Gate", 1, QuestState::Success);
    EXPECT_EQ(Shown(), "?") << "the second at 0, the first's 1 shows";
    QuestLog::SetQuestState("Gate", QuestState::Unassigned);
    EXPECT_EQ(Shown(), "");
}

// Three rules share level 1 and differ only in state, so the recorded names tell which of them
// matched. Moving to abandoned must fire that one alone.
TEST_F(QuestMarks, StatesMatchByEqualityAndOtherQuestsNoticesEvaluateNothing) {
    QuestStateListener* listener = Listener();
    std::vector<std::string> fired;
    for (QuestState state : {QuestState::Active, QuestState::Abandoned, QuestState::Success})
        listener->questStateIndicatorLevels.push_back(StateRule(state, 1));
    // A rule whose extra condition fails fires nothing.
    listener->questStateIndicatorLevels.push_back(StateRule(QuestState::Abandoned, 2));
    // If this condition were ignored, "abandoned" would be recorded twice and level 2 would show
    // "!" instead of "?".
    listener->questStateIndicatorLevels.back().condition.luaConditions = {"false"};
    // The events are hooked up once all rules are in the vector. The state is captured by value,
    // since the loop's reference ends with its turn.
    for (auto& rule : listener->questStateIndicatorLevels)
        rule.onEnterState.AddListener(engine::Delegate<void()>::Lambda(
            [&fired, state = rule.questState] { fired.push_back(QuestLog::StateToString(state)); }));
    Go();
    QuestLog::SetQuestState("Gate", QuestState::Abandoned);
    EXPECT_EQ(fired, std::vector<std::string>{"abandoned"});
    EXPECT_EQ(Shown(), "?");

    fired.clear();
    // Leaves a change that the listener has not heard of. Should the other quest's notice make it
    // evaluate, "active" would be recorded too early.
    Lua::Run("Item['Gate'].State = 'active'");  // changed behind the log's back
    QuestLog::SetQuestState("Other", QuestState::Active);
    EXPECT_TRUE(fired.empty()) << "another quest's notice evaluates nothing";
    // Shows that the change was really waiting: a direct refresh finds it and fires the rule.
    listener->Refresh();
    EXPECT_EQ(fired, std::vector<std::string>{"active"});
}

// The indicator has three levels, 0 to 2. Level 7 therefore has no mark, and asking for it also
// gives up the earlier request for 2.
TEST_F(QuestMarks, ALevelOutOfRangeWithdrawsAndReEnablingRegistersWithoutEvaluating) {
    QuestStateListener* listener = Listener();
    listener->questStateIndicatorLevels.push_back(StateRule(QuestState::Active, 2));
    listener->questStateIndicatorLevels.push_back(StateRule(QuestState::Success, 7));
    // Counts only the active rule's event, so the move to success leaves it at 1.
    int evaluations = 0;
    listener->questStateIndicatorLevels[0].onEnterState.AddListener(
        engine::Delegate<void()>::Lambda([&evaluations] { ++evaluations; }));
    Go();
    auto* dispatcher = manager->GetComponent<QuestStateDispatcher>();
    ASSERT_EQ(dispatcher->listeners.size(), 1u) << "registered one frame after start";
    QuestLog::SetQuestState("Gate", QuestState::Active);
    EXPECT_EQ(Shown(), "!");
    QuestLog::SetQuestState("Gate", QuestState::Success);
    EXPECT_EQ(Shown(), "") << "level 7 is past the indicators: the request is withdrawn";

    // Makes the active rule match again without a notice. An evaluation on re-enabling would then
    // raise the count to 2.
    Lua::Run("Item['Gate'].State = 'active'");
    listener->setEnabled(false);
    EXPECT_TRUE(dispatcher->listeners.empty());
    listener->setEnabled(true);
    // No frame is stepped here: a re-enabled listener registers at once, unlike on its first
    // start.
    EXPECT_EQ(dispatcher->listeners.size(), 1u);
    EXPECT_EQ(evaluations, 1) << "re-registering evaluates nothing";
    // The table already says active, yet setting it sends a notice and the rule fires again.
    QuestLog::SetQuestState("Gate", QuestState::Active);
    EXPECT_EQ(evaluations, 2);
}

TEST_F(QuestMarks, WithoutADispatcherTheListenerWarnsAndDisablesItself) {
    // Destroyed immediately, so it is gone before the listener looks for it.
    engine::Object::DestroyImmediate(manager->GetComponent<QuestStateDispatcher>());
    // Capturing begins before Go, for the warning comes while the listener starts.
    engine::LogCapture log;
    QuestStateListener* listener = Listener();
    // Matches the quest's state from the outset, so a single evaluation would show "?". The empty
    // result below proves there was none.
    listener->questStateIndicatorLevels.push_back(StateRule(QuestState::Unassigned, 1));
    Go();
    EXPECT_FALSE(listener->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Giver: the scene has no QuestStateDispatcher"));
    EXPECT_EQ(Shown(), "") << "it never evaluated";
}

// ---- Quest tracker HUD ----

class Tracker : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        // Beta has one entry in each of four states: active, success with an empty success text,
        // failure with its own text, and unassigned. Alpha is finished and has no entries. Gamma
        // is active but not tracked, so it should appear in no list.
        Lua::Run(R"(
            Item['Beta'] = { Name = 'Beta', State = 'active', Trackable = true, Track = true, Entry_Count = 4,
                Entry_1 = 'Find the key', Entry_1_State = 'active',
                Entry_2 = 'Open the gate', Entry_2_State = 'success', Entry_2_Success = '',
                Entry_3 = 'Talk to the guard', Entry_3_State = 'failure', Entry_3_Failure = 'The guard left',
                Entry_4 = 'Hidden', Entry_4_State = 'unassigned' }
            Item['Alpha'] = { Name = 'Alpha', State = 'success', Trackable = true, Track = true, Entry_Count = 0 }
            Item['Gamma'] = { Name = 'Gamma', State = 'active', Trackable = true, Track = false, Entry_Count = 0 })");
    }
    // Two frames: the HUD builds its first lines one frame after Start.
    QuestTrackerHUD* Make() {
        hud = manager->gameObject()->AddComponent<QuestTrackerHUD>();
        Runtime::step(2);
        return hud;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& line : hud->lines()) out.push_back(line.text);
        return out;
    }
    QuestTrackerHUD* hud = nullptr;
};

TEST_F(Tracker, ListsTrackedQuestsByNameWithTheirEntriesByState) {
    Make();
    EXPECT_TRUE(hud->isVisible()) << "first run: no stored key";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Beta", "Find the key"})) << "Gamma is untracked";

    // With both quest kinds off nothing is listed, even with completed entries on. With active
    // quests and completed entries, the second entry falls back to its usual text, the third shows
    // its failure text and the unassigned fourth is left out. With both kinds on, Alpha comes
    // before Beta although it was added later.
    struct Case {
        bool active, completed, entries;
        std::vector<std::string> lines;
    } cases[] = {
        {false, false, true, {}},
        {true, false, true, {"Beta", "Find the key", "Open the gate", "The guard left"}},
        {true, true, false, {"Alpha", "Beta", "Find the key"}},
        {false, true, false, {"Alpha"}},
    };
    for (const Case& c : cases) {
        hud->showActiveQuests = c.active;
        hud->showCompletedQuests = c.completed;
        hud->showCompletedEntries = c.entries;
        // The switches are plain fields, so they need an update to take effect. The message goes
        // to the manager's object, where the HUD lives.
        manager->gameObject()->BroadcastMessage(TrackerUpdateMessage);
        EXPECT_EQ(Texts(), c.lines) << c.active << c.completed << c.entries;
    }
}

TEST_F(Tracker, TheToggleIsStoredAndAStoredHideStopsTheDrawing) {
    Make();
    Runtime::step();
    EXPECT_TRUE(engine::GUIDrawList::FindText("Beta")) << "visible on a first run";
    hud->ToggleTracker();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QuestTracker", -1), 0);
    hud->ToggleTracker();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QuestTracker", -1), 1);

    // Destroy takes effect at the end of a frame, so the step below removes the old HUD before a
    // second one is added.
    engine::Object::Destroy(hud);
    // Has to be stored before Make, because the HUD reads it once, in Start.
    engine::PlayerPrefs::SetInt(UnityUIQuestTrackerHUD::DefaultPlayerPrefsKey, 0);
    Runtime::step();
    Make();
    EXPECT_FALSE(hud->isVisible());
    EXPECT_FALSE(engine::GUIDrawList::FindText("Beta"));
    // One step is enough to draw the text, as the hidden HUD had already built its lines.
    hud->ShowTracker();
    Runtime::step();
    EXPECT_TRUE(engine::GUIDrawList::FindText("Beta"));
}

TEST_F(Tracker, LinesDrawInTheTopRightColumnWithTheirStylesOrTheLabelStyle) {
    engine::Screen::SetResolution(400, 300, false);
    engine::GUISkin* skin = engine::GUISkin::Create("Tracker skin");
    // A copy of the label style that differs in name and size, so size 21 in a draw command can
    // only come from this style.
    engine::GUIStyle title = skin->label;
    title.name = "Title";
    title.fontSize = 21;
    skin->customStyles.push_back(title);
    // Added without Make, which would step frames before the skin and style names are set.
    hud = manager->gameObject()->AddComponent<QuestTrackerHUD>();
    hud->guiSkin = skin;
    hud->activeQuestTitleStyle = "Title";
    hud->activeEntryStyle = "NoSuchStyle";
    // Enough frames to start, build the lines and draw them.
    Runtime::step(3);
    const engine::GUIDrawCommand* heading = engine::GUIDrawList::FindText("Beta");
    const engine::GUIDrawCommand* entry = engine::GUIDrawList::FindText("Find the key");
    ASSERT_TRUE(heading && entry);
    EXPECT_EQ(heading->fontSize, 21);
    EXPECT_EQ(entry->styleName, skin->label.name) << "an unknown style draws as the skin's label";
    EXPECT_NE(entry->fontSize, 21);
    EXPECT_GE(heading->screenRect.x, 300.0f);
    EXPECT_LT(heading->screenRect.y, entry->screenRect.y);
    // A quarter of 400 is 100, set against the right edge at x 300, over the full height of 300.
    EXPECT_EQ(hud->pixelRect(), engine::Rect(300, 0, 100, 300));
}

TEST_F(Tracker, TheLinesShowAsPixelsInTheTrackersColumnOnly) {
    // Needs a working offscreen context; without one the test is skipped, not failed.
    if (!engine::gl::Rendering::EnableOffscreen())
        GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
    constexpr int w = 400, h = 120;
    engine::Screen::SetResolution(w, h, false);
    Make();
    Runtime::step();
    // With no render texture active, ReadPixels reads the screen.
    engine::RenderTexture::setActive(nullptr);
    engine::Texture2D* t = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
    t->ReadPixels(engine::Rect(0, 0, w, h), 0, 0);
    int inside = 0, outside = 0;
    const std::vector<engine::Color> pixels = t->GetPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color c = pixels[static_cast<std::size_t>(y * w + x)];
            // The three channels add up to 3 at most, so pixels below half brightness count as
            // background. A grey of 0.8 gives 2.4 and counts as text.
            if (c.r + c.g + c.b < 1.5f) continue;
            // The column starts at 400 * 3 / 4 = 300. Only x is compared, so it does not matter
            // whether rows run from the top or the bottom.
            ++(x >= w * 3 / 4 ? inside : outside);
        }
    engine::gl::Rendering::Disable();
    EXPECT_GT(inside, 10) << "the text lights the right quarter";
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace dialogue

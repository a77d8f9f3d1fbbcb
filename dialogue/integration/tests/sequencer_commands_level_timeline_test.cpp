// LoadLevelAtSpawnpoint, SetResponseTimeout and Timeline, run from sequence text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/integration/GameSequencerCommands.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "dialogue/sequencer/tests/SequencerFixture.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace dialogue {
namespace {

// Notes the save service's notices and the scene builds, with the frame and the active scene.
struct Notes {
    // Static so that the listener component and the scene builder can write to one list without a
    // link to the fixture. It outlives each test, so SetUp has to clear it.
    static inline std::vector<std::string> heard;
    // An entry reads like "record@7:Start": the notice, the frame count, then the scene active at
    // the moment of the call. Equal text after the '@' therefore means the same frame and the same
    // scene.
    static void Add(const std::string& what) {
        heard.push_back(what + "@" + std::to_string(engine::Time::frameCount()) + ":" +
                        engine::SceneManager::GetActiveScene().name());
    }
};

// Put on an object in the scene, it turns the save service's messages into notes. Describe ties
// each message name to a method through the service's own constants, so no name is spelled out
// here.
class SaveEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SaveEar, engine::MonoBehaviour>& c) {
        c.method(PersistentDataManager::RecordMessage, &SaveEar::OnRecord);
        c.method(PersistentDataManager::LevelWillBeUnloadedMessage, &SaveEar::OnUnload);
        c.method(PersistentDataManager::ApplyMessage, &SaveEar::OnApply);
    }
    void OnRecord() { Notes::Add("record"); }
    void OnUnload() { Notes::Add("unload"); }
    void OnApply() { Notes::Add("apply"); }
};

class GameCommands : public testing::SequencerFixture {
protected:
    void SetUp() override {
        SequencerFixture::SetUp();
        RegisterGameSequencerCommands();
        Notes::heard.clear();
        // The note is written when the scene is actually built, which lets a test place the build
        // among the save notices.
        engine::SceneManager::RegisterScene("Next", [] { Notes::Add("built"); });
    }
    // Runs tenths of the dialogue clock until the sequence ends; the time it ended, or -1.
    float RunToEnd(float limit) {
        // The limit is a reading of the running clock, not a length, so later runs pass now plus a
        // length. The small tolerance keeps rounding in the repeated 0.1 steps from allowing one
        // extra tenth. A caller starting a second sequence must zero `finished` first, or this
        // returns after one step.
        while (now < limit - 1e-4f) {
            now += 0.1f;
            At(now);
            if (finished) return now;
        }
        // The clock starts at 0 and only grows, so -1 cannot be a real end time and a check for
        // more than 0 proves the sequence ended.
        return -1.0f;
    }

    float now = 0.0f;
    engine::LogCapture log;
};

// ---- LoadLevelAtSpawnpoint ----

TEST_F(GameCommands, WithoutALevelManagerTheLoadIsRecordedUnloadedRequestedAndAppliedInOneFrame) {
    engine::GameObject::Create("Saver")->AddComponent<SaveEar>();
    const std::string here = engine::SceneManager::GetActiveScene().name();
    sequencer->PlaySequence("LoadLevelAtSpawnpoint(Next, North Gate)");
    engine::Runtime::step();
    // Fatal, because the entries are indexed below.
    ASSERT_GE(Notes::heard.size(), 4u);
    // Takes the frame and scene part of the first note, such as "@7:Start", to build the next two
    // expected entries. One differing frame or scene would break the match.
    const std::string at = Notes::heard[0].substr(Notes::heard[0].find('@'));
    EXPECT_TRUE(at.ends_with(":" + here));
    EXPECT_EQ(std::vector<std::string>(Notes::heard.begin(), Notes::heard.begin() + 3),
              (std::vector<std::string>{"record" + at, "unload" + at, "apply" + at}))
        << "applied before the new scene exists";
    // Only the start is compared, which leaves the build's frame and active scene open.
    EXPECT_TRUE(Notes::heard[3].starts_with("built")) << Notes::heard[3];
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
    // The spawnpoint travels as a field of the Player actor; the name keeps its inner space but
    // not the one after the comma.
    EXPECT_EQ(DialogueLua::GetActorField("Player", PersistentPositionData::SpawnpointField).AsString(), "North Gate");
}

TEST_F(GameCommands, WithALevelManagerItLoadsThroughItAndAnEmptyLevelDoesNothing) {
    engine::GameObject::Create("Saver")->AddComponent<SaveEar>();
    auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    // The level is left empty while the spawnpoint is given, so a warning and no save notice show
    // that the command stops on the missing level.
    sequencer->PlaySequence("LoadLevelAtSpawnpoint(, West)");
    engine::Runtime::step();
    EXPECT_TRUE(Notes::heard.empty());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no level named"));

    sequencer->PlaySequence("LoadLevelAtSpawnpoint(Next, West)");
    engine::Runtime::step();
    // Still loading after one frame, unlike the case without a manager, so neither the apply nor
    // the build has been noted yet.
    EXPECT_TRUE(levels->isLoading());
    ASSERT_EQ(Notes::heard.size(), 2u) << "recorded and told; applied only once the scene has loaded";
    EXPECT_TRUE(Notes::heard[0].starts_with("record"));
    EXPECT_EQ(DialogueLua::GetActorField("Player", PersistentPositionData::SpawnpointField).AsString(), "West");
}

// ---- SetResponseTimeout ----

TEST_F(GameCommands, SetResponseTimeoutSetsTheInputSettings) {
    // A reference to the live settings, so each check below reads what the command has just
    // written.
    InputSettings& input = *DialogueManager::GetDisplaySettings()->inputSettings;
    sequencer->PlaySequence("SetResponseTimeout(5)");
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(input.responseTimeout, 5.0f);
    sequencer->PlaySequence("SetResponseTimeout(2.5)");
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(input.responseTimeout, 2.5f);
    // A missing argument sets 0; it does not keep the 2.5 from the run before.
    sequencer->PlaySequence("SetResponseTimeout()");
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(input.responseTimeout, 0.0f);
}

// ---- Timeline ----

// "Intro", a timeline asset of two 4 s tracks loaded by name, and "Door Scene", a scene object
// whose director holds another such timeline.
class TimelineCommand : public GameCommands {
protected:
    void SetUp() override {
        GameCommands::SetUp();
        // Registered under a name only, with no scene object called "Intro", so playing it makes
        // the command create a director.
        engine::Resources::RegisterAsset<engine::TimelineAsset>("Intro", [](engine::TimelineAsset& t) { Fill(t); });
        scene = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
        Fill(*scene);
        sceneDirector = engine::GameObject::Create("Door Scene")->AddComponent<engine::PlayableDirector>();
        sceneDirector->setPlayableAsset(scene);
        door = engine::GameObject::Create("Door");
    }
    // One 4 s clip on each of two tracks gives a timeline 4 s long with output tracks 0 and 1.
    static void Fill(engine::TimelineAsset& t) {
        for (const char* name : {"Move", "Sound"})
            t.CreateTrack(name)->CreateClip(engine::ScriptableObject::CreateInstance<engine::PlayableAsset>())->duration =
                4.0;
    }
    bool ScenePlaying() const { return sceneDirector->state() == engine::PlayState::Playing; }

    // Kept so that tests can ask the asset for its tracks and look up what the director bound to
    // them.
    engine::TimelineAsset* scene = nullptr;
    engine::PlayableDirector* sceneDirector = nullptr;
    engine::GameObject* door = nullptr;
};

TEST_F(TimelineCommand, PlayWaitsForTheAssetsDurationOnTheDialogueClockUnlessNoWait) {
    sequencer->PlaySequence("Timeline(play, Intro)");
    engine::Runtime::step();
    engine::GameObject* made = engine::GameObject::Find("Intro");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<engine::PlayableDirector>()->state(), engine::PlayState::Playing);
    const float end = RunToEnd(10.0f);
    // The wait is the asset's 4 s; the upper bound adds two tenths for the frames in which the
    // command starts and its end is noticed.
    EXPECT_GE(end, 4.0f - 0.01f);
    EXPECT_LE(end, 4.2f + 0.01f);
    // A few more frames for the created object to be removed after the sequence has ended.
    engine::Runtime::runFor(0.3f);
    EXPECT_EQ(engine::GameObject::Find("Intro"), nullptr) << "the director object it made goes";

    finished = 0;
    const float start = now;
    sequencer->PlaySequence("Timeline(play, Door Scene, nowait, nostop)");
    const float quick = RunToEnd(now + 1.0f);
    EXPECT_GT(quick, 0.0f);
    // Far below the 4 s length, so the command cannot have waited for the timeline.
    EXPECT_LE(quick - start, 0.25f);
    EXPECT_TRUE(ScenePlaying()) << "nostop: left playing";
}

TEST_F(TimelineCommand, PauseThenResumeWaitsOnlyForWhatRemains) {
    sequencer->PlaySequence("Timeline(play, Door Scene, nowait, nostop)");
    // Half-second frames carry the timeline well into its 4 s in a few steps.
    engine::Runtime::setFrameDelta(0.5f);
    engine::Runtime::step(4);
    sequencer->PlaySequence("Timeline(pause, Door Scene)");
    engine::Runtime::step(2);
    EXPECT_EQ(sceneDirector->state(), engine::PlayState::Paused);
    const double paused = sceneDirector->time();
    // The bounds keep the timing check meaningful. Past 0.5, less than 3.5 s remains, so even with
    // the 0.35 allowance a wait for the full 4 s would fail. Before 3.0, over 1 s remains, so
    // ending at once would fail too.
    ASSERT_GT(paused, 0.5);
    ASSERT_LT(paused, 3.0);
    // Back to the tenth that RunToEnd adds to the dialogue clock each time.
    engine::Runtime::setFrameDelta(0.1f);
    finished = 0;
    const float start = now;
    sequencer->PlaySequence("Timeline(resume, Door Scene)");
    const float end = RunToEnd(now + 10.0f);
    EXPECT_TRUE(end > 0.0f);
    // What remained, plus the frames of the command's start and the sequencer's notice.
    const double remaining = 4.0 - paused;
    // Paused at 2.0, for example, the resumed command must take between 2.0 and 2.35 s.
    EXPECT_GE(end - start, remaining - 0.01) << "paused at " << paused;
    EXPECT_LE(end - start, remaining + 0.35) << "paused at " << paused;
    EXPECT_NE(engine::GameObject::Find("Door Scene"), nullptr) << "a scene director's object survives";
    EXPECT_FALSE(ScenePlaying()) << "stopped at the command's end";
}

TEST_F(TimelineCommand, BindingsGoToTheirTracksANonNumberToTrackZero) {
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    lamp->transform()->SetParent(engine::GameObject::Create("Props")->transform());
    lamp->SetActive(false);  // found although inactive
    // "x" is not a number, so Door goes to track 0; Lamp goes to track 1; 7 is past the two
    // tracks, which gives a warning but leaves the other bindings in place.
    sequencer->PlaySequence("Timeline(play, Door Scene, nowait, x:Door, 1:Lamp, 7:Door)");
    engine::Runtime::step();
    EXPECT_EQ(sceneDirector->GetGenericBinding(scene->GetOutputTrack(0)), door);
    EXPECT_EQ(sceneDirector->GetGenericBinding(scene->GetOutputTrack(1)), lamp);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no output track 7"));
}

TEST_F(TimelineCommand, WithoutAModeADirectorOrAnAssetItWarnsAndFinishes) {
    struct Case {
        const char* sequence;
        const char* warning;
    };
    // With no subject named, the command falls back to the speaker, so the door is made speaker to
    // leave "Timeline()" without a director.
    sequencer->SetParticipants(door->transform(), listener);  // the speaker has no director
    auto* empty = engine::GameObject::Create("Empty Director")->AddComponent<engine::PlayableDirector>();
    (void)empty;
    // The two unknown-mode cases name a director that does have an asset, so the mode alone can
    // cause their warning.
    for (const Case& c : {Case{"Timeline()", "no Playable Director"}, Case{"Timeline(play, Nobody)", "no Playable Director"},
                          Case{"Timeline(play, Empty Director)", "has no playable asset"},
                          Case{"Timeline(, Door Scene)", "unknown mode"},
                          Case{"Timeline(rewind, Door Scene)", "unknown mode 'rewind'"}}) {
        finished = 0;
        // The first two cases expect the same text; without clearing, the second could pass on the
        // first one's warning.
        log.clear();
        sequencer->PlaySequence(c.sequence);
        EXPECT_GT(RunToEnd(now + 1.0f), 0.0f) << c.sequence;
        EXPECT_TRUE(log.contains(engine::LogType::Warning, c.warning)) << c.sequence;
        EXPECT_FALSE(ScenePlaying()) << c.sequence;
    }
}

TEST_F(TimelineCommand, StopEndsAPausedTimeline) {
    // Played and paused with no frame stepped in between, so the two commands must take effect in
    // the order they were given.
    sequencer->PlaySequence("Timeline(play, Door Scene, nowait, nostop)");
    sequencer->PlaySequence("Timeline(pause, Door Scene)");
    engine::Runtime::step(2);
    EXPECT_EQ(sceneDirector->state(), engine::PlayState::Paused);
    sequencer->PlaySequence("Timeline(stop, Door Scene)");
    engine::Runtime::runFor(0.3f);
    // The state reads Paused after a stop as well, so the time going back to 0 is what tells a
    // stopped timeline from one merely paused.
    EXPECT_EQ(sceneDirector->state(), engine::PlayState::Paused);
    EXPECT_DOUBLE_EQ(sceneDirector->time(), 0.0);
    EXPECT_NE(engine::GameObject::Find("Door Scene"), nullptr);
}

}  // namespace
}  // namespace dialogue

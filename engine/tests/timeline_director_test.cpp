// Directors playing timelines with the loop: clip activation, ease-in weights, the end of the
// timeline under each wrap mode, pause and resume, evaluation in place, and track bindings.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Resources.h"
#include "engine/tests/timeline_fixture.h"

namespace engine::timeline_test {
namespace {

using ::testing::ElementsAre;

// Track "T": clip A at 0.5-1.5 easing in over 0.5 s, clip B at 1.5-2.0; the timeline lasts 2 s.
class TimelineDirectorTest : public TimelineTest {
protected:
    // The base must run first, since it creates the timeline that the track is added to.
    // WrapModesAtTheEnd calls this again for each case to get a fresh timeline and an empty
    // record.
    void SetUp() override {
        TimelineTest::SetUp();
        track = timeline->CreateTrack<RecordingTrack>("T");
        AddClip(track, "A", 0.5, 1.0, 0.5);
        AddClip(track, "B", 1.5, 0.5);
    }
    RecordingTrack* track = nullptr;
};

TEST_F(TimelineDirectorTest, PlaysClipsWithRisingEaseInAndStopsAtTheEnd) {
    PlayableDirector* director = MakeDirector(DirectorWrapMode::None);
    int stoppedCount = 0;
    director->stopped += Delegate<void(PlayableDirector*)>::Lambda([&](PlayableDirector* d) {
        EXPECT_EQ(d, director);
        ++stoppedCount;
    });
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);

    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    // 20 frames of 0.125 s. The first one evaluates at 0, so frame 17 reaches 2.0 and ends the
    // play, and the last three find nothing to do.
    Runtime::runFor(2.5f);

    // At 1.5 the ending clip is paused before the next one plays. At the end of the timeline the
    // mixer is paused before its clip, and the graph stops only after both.
    EXPECT_THAT(Recorder::Texts(),
                ElementsAre("graphStart mixer:T", "graphStart A", "graphStart B", "play mixer:T", "play A", "pause A",
                            "play B", "pause mixer:T", "pause B", "graphStop mixer:T", "graphStop A", "graphStop B"));
    EXPECT_DOUBLE_EQ(Recorder::Of("play A")[0].directorTime, 0.5);
    // A clip's end is exclusive: A covers 0.5 up to but not including 1.5, so at 1.5 only B is
    // active.
    EXPECT_DOUBLE_EQ(Recorder::Of("pause A")[0].directorTime, 1.5);
    EXPECT_DOUBLE_EQ(Recorder::Of("play B")[0].directorTime, 1.5);

    // Through the ease-in the weight rises from 0 to 1, then holds at 1.
    std::vector<float> easing;
    // Frames after 1.0 are left out because the weight no longer rises there, which would fail the
    // strict comparison below.
    for (const Call& c : Recorder::Of("process A"))
        if (c.directorTime <= 1.0) easing.push_back(c.weight);
    ASSERT_EQ(easing.size(), 5u);  // 0.5, 0.625, 0.75, 0.875, 1.0
    EXPECT_FLOAT_EQ(easing.front(), 0.0f);
    for (std::size_t i = 1; i < easing.size(); ++i) EXPECT_GT(easing[i], easing[i - 1]);
    EXPECT_FLOAT_EQ(easing.back(), 1.0f);
    EXPECT_FLOAT_EQ(Recorder::Of("process A").back().weight, 1.0f);
    EXPECT_EQ(Recorder::Of("process A").back().frame.evaluationType, FrameData::EvaluationType::Playback);

    EXPECT_EQ(stoppedCount, 1);
    EXPECT_EQ(director->state(), PlayState::Paused);
    // Stopping at the end rewinds the director to 0 and drops its graph, so a later Play builds a
    // new one.
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_FALSE(director->playableGraph().IsValid());
}

// Each step count below is worked out from the 0.125 s frame the fixture sets.
TEST_F(TimelineDirectorTest, StartsCountingTheFrameAfterPlayAndFollowsTheTimeScale) {
    PlayableDirector* director = MakeDirector();
    director->Play();
    Runtime::step(1);
    // The first frame after Play evaluates at the start time without advancing, so the opening
    // frame of a timeline is not skipped.
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    Runtime::step(2);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    Time::setTimeScale(0.5f);
    Runtime::step(2);
    // At half scale two frames add 2 * 0.0625 = 0.125 to the 0.25 reached before.
    EXPECT_DOUBLE_EQ(director->time(), 0.375);
    director->setTimeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    Runtime::step(1);
    // Unscaled time ignores the half scale that is still set, so one frame adds the full 0.125.
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    director->setTimeUpdateMode(DirectorUpdateMode::Manual);
    Runtime::step(3);
    // In Manual mode the loop no longer moves the director, though its state was not changed.
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
}

// Evaluate builds and starts the graph if there is none, then applies one frame at the current
// time. It leaves the state Paused and raises no play callback.
TEST_F(TimelineDirectorTest, EvaluateAppliesTheFrameAtTheTimeWithoutPlaying) {
    GameObject* actor = GameObject::Create("Actor");
    PlayableDirector* director = MakeDirector();
    director->SetGenericBinding(track, actor);
    director->setTime(0.75);
    director->Evaluate();

    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_TRUE(director->playableGraph().IsValid());
    EXPECT_TRUE(Recorder::Of("play A").empty());
    ASSERT_EQ(Recorder::Of("process A").size(), 1u);
    // Copied rather than referenced, because Of returns a temporary vector and a reference to its
    // element would dangle after this statement.
    const Call process = Recorder::Of("process A")[0];
    EXPECT_FLOAT_EQ(process.weight, track->GetClips()[0]->WeightAt(0.75));
    EXPECT_GT(process.weight, 0.0f);
    EXPECT_LT(process.weight, 1.0f);
    EXPECT_EQ(process.playerData, actor);
    EXPECT_EQ(process.frame.evaluationType, FrameData::EvaluationType::Evaluate);
    // Setting the time by hand counts as a seek, and the next processed frame carries the flag.
    EXPECT_TRUE(process.frame.seekOccurred);
    EXPECT_TRUE(Recorder::Of("process B").empty());
    EXPECT_EQ(Recorder::Of("graphStart A").size(), 1u);

    // Not playing: the loop leaves it where it is.
    Runtime::step(4);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    EXPECT_EQ(Recorder::Of("process A").size(), 1u);

    // A later play goes on from there with the graph it has.
    director->Play();
    Runtime::step(2);
    // Two frames move it by only one step, 0.75 to 0.875, since the first frame after Play applies
    // the time it already has.
    EXPECT_DOUBLE_EQ(director->time(), 0.875);
    EXPECT_EQ(Recorder::Of("graphStart A").size(), 1u);
    // The play callback that Evaluate left out comes now, when A is first reached while playing.
    EXPECT_EQ(Recorder::Of("play A").size(), 1u);
}

// One wrap mode, how long to run it, and what the director and clip A must look like afterwards.
struct WrapCase {
    DirectorWrapMode mode;
    float seconds;
    PlayState state;
    double time;
    int playsOfA;
    bool stopped;
};

// Each case runs 3.0 s, which is 24 frames at times 0 to 2.875 if nothing ended. Loop takes off
// the 2.0 s length and reads 0.875, far enough into the second pass to play A again but not B.
TEST_F(TimelineDirectorTest, WrapModesAtTheEnd) {
    const WrapCase cases[] = {
        // Hold stays playing on the last frame; Loop starts over; None stops.
        {DirectorWrapMode::Hold, 3.0f, PlayState::Playing, 2.0, 1, false},
        {DirectorWrapMode::Loop, 3.0f, PlayState::Playing, 0.875, 2, false},
        {DirectorWrapMode::None, 3.0f, PlayState::Paused, 0.0, 1, true},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The cases share one test body, so the engine is reset and the fixture set up again.
        // Otherwise the callbacks recorded for one case would be counted in the next.
        Runtime::reset();
        SetUp();
        PlayableDirector* director = MakeDirector(c.mode);
        bool stopped = false;
        director->stopped += Delegate<void(PlayableDirector*)>::Lambda([&](PlayableDirector*) { stopped = true; });
        director->Play();
        Runtime::runFor(c.seconds);
        EXPECT_EQ(director->state(), c.state);
        EXPECT_DOUBLE_EQ(director->time(), c.time);
        EXPECT_EQ(static_cast<int>(Recorder::Of("play A").size()), c.playsOfA);
        EXPECT_EQ(stopped, c.stopped);
        if (c.mode == DirectorWrapMode::Hold) {
            // The clip ending with the timeline stays on its last frame while held.
            const Call last = Recorder::Of("process B").back();
            // A clip normally ends before its end time is processed. Holding is the exception: B
            // is still processed at 2.0 and is never paused.
            EXPECT_TRUE(last.frame.timeHeld);
            EXPECT_DOUBLE_EQ(last.directorTime, 2.0);
            EXPECT_TRUE(Recorder::Of("pause B").empty());
        }
        if (c.mode == DirectorWrapMode::Loop) {
            int looped = 0;
            for (const Call& call : Recorder::Of("process mixer:T")) looped += call.frame.timeLooped ? 1 : 0;
            // Only the frame that wraps past the end carries the flag; the later frames of the
            // second pass do not.
            EXPECT_EQ(looped, 1);
            // The one pause comes from the wrap, as B starts at 1.5 and the second pass only
            // reaches 0.875.
            EXPECT_EQ(Recorder::Of("pause B").size(), 1u);
        }
    }
}

TEST_F(TimelineDirectorTest, PauseHoldsAndResumeGoesOn) {
    PlayableDirector* director = MakeDirector();
    std::vector<std::string> events;
    director->played +=
        Delegate<void(PlayableDirector*)>::Lambda([&](PlayableDirector*) { events.push_back("played"); });
    director->paused +=
        Delegate<void(PlayableDirector*)>::Lambda([&](PlayableDirector*) { events.push_back("paused"); });
    director->Play();
    Runtime::step(7);  // 0 .. 0.75
    director->Pause();
    EXPECT_EQ(director->state(), PlayState::Paused);
    // Pausing the director reaches the behaviours at once, without waiting for another frame.
    EXPECT_EQ(Recorder::Of("pause A").size(), 1u);
    EXPECT_EQ(Recorder::Of("pause mixer:T").size(), 1u);

    // Kept so that the ten frames below can be shown to process nothing.
    const std::size_t processed = Recorder::Of("process A").size();
    Runtime::step(10);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    EXPECT_EQ(Recorder::Of("process A").size(), processed);

    director->Resume();
    EXPECT_EQ(director->state(), PlayState::Playing);
    Runtime::step(1);
    EXPECT_EQ(Recorder::Of("play A").size(), 2u);
    // As after Play, the first frame after Resume repeats the held time, and the two after it add
    // 0.25 to reach 1.0.
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    Runtime::step(2);
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    // Resume raises the same event as Play.
    EXPECT_THAT(events, ElementsAre("played", "paused", "played"));

    // Pausing a paused director and resuming a stopped one do nothing.
    director->Stop();
    director->Pause();
    director->Resume();
    EXPECT_EQ(director->state(), PlayState::Paused);
    // Still three entries: Stop raises neither of these events, and the calls after it change
    // nothing.
    EXPECT_THAT(events, ElementsAre("played", "paused", "played"));
}

// The fixture's track T comes first, so the two tracks added here have indices 1 and 2. Every clip
// used is active at 0.75, which lets one Evaluate reach them all.
TEST_F(TimelineDirectorTest, TracksPlayOnTheObjectsBoundToThem) {
    RecordingTrack* second = timeline->CreateTrack<RecordingTrack>("U");
    AddClip(second, "C", 0.0, 1.0);
    TrackAsset* unbound = timeline->CreateTrack<RecordingTrack>("V");
    AddClip(unbound, "D", 0.0, 1.0);
    ASSERT_EQ(timeline->outputTrackCount(), 3);
    EXPECT_EQ(timeline->GetOutputTrack(1), second);
    // An index just past the end and a negative one both give null rather than an error.
    EXPECT_EQ(timeline->GetOutputTrack(3), nullptr);
    EXPECT_EQ(timeline->GetOutputTrack(-1), nullptr);

    GameObject* hero = GameObject::Create("Hero");
    GameObject* villain = GameObject::Create("Villain");
    PlayableDirector* director = MakeDirector();
    director->SetGenericBinding(track, villain);
    director->SetGenericBinding(track, hero);  // rebinding replaces
    director->SetGenericBinding(second, villain);
    EXPECT_EQ(director->GetGenericBinding(track), hero);

    director->setTime(0.75);
    director->Evaluate();
    EXPECT_EQ(Recorder::Of("process A").back().playerData, hero);
    // The mixer of a track gets the same bound object as the track's clips.
    EXPECT_EQ(Recorder::Of("process mixer:T").back().playerData, hero);
    EXPECT_EQ(Recorder::Of("process C").back().playerData, villain);
    // A track without a binding is still processed; its behaviours simply get null as player data.
    EXPECT_EQ(Recorder::Of("process D").back().playerData, nullptr);

    // A destroyed object reads as no binding; a cleared binding likewise.
    Object::DestroyImmediate(villain);
    director->ClearGenericBinding(track);
    // Bindings are looked up again on evaluation, so both changes show without a new director. The
    // checks read the last call of each kind, because the first Evaluate left its own calls in the
    // record.
    director->Evaluate();
    EXPECT_EQ(Recorder::Of("process C").back().playerData, nullptr);
    EXPECT_EQ(Recorder::Of("process A").back().playerData, nullptr);
}

// P's ease-out and Q's ease-in cover the same half second, so the two weights mirror each other
// there.
TEST_F(TimelineDirectorTest, OverlappingClipsCrossFadeThroughTheirEases) {
    // Two overlapping clips on a second track, crossing over between 1.0 and 1.5.
    RecordingTrack* cross = timeline->CreateTrack<RecordingTrack>("X");
    AddClip(cross, "P", 0.0, 1.5, 0.0, 0.5);
    AddClip(cross, "Q", 1.0, 1.0, 0.5, 0.0);
    PlayableDirector* director = MakeDirector();
    director->Play();
    Runtime::runFor(2.5f);

    const std::vector<Call> mixes = Recorder::Of("process mixer:X");
    const std::vector<Call> ps = Recorder::Of("process P");
    const std::vector<Call> qs = Recorder::Of("process Q");
    // Ends are exclusive and steps are 0.125 s, so the counts are lengths over steps: 2.0 gives
    // 16, 1.5 gives 12 and 1.0 gives 8.
    ASSERT_EQ(mixes.size(), 16u);  // 0 .. 1.875
    ASSERT_EQ(ps.size(), 12u);     // 0 .. 1.375
    ASSERT_EQ(qs.size(), 8u);      // 1.0 .. 1.875
    // At 1.25 both are half way through their eases.
    auto weightAt = [](const std::vector<Call>& calls, double time) {
        // Comparing doubles with == is sound here because multiples of 0.125 are exact in binary.
        for (const Call& c : calls)
            if (c.directorTime == time) return c.weight;
        // No real weight is negative, so a missing time fails the check instead of passing as
        // weight 0.
        return -1.0f;
    };
    // P has 1.5 - 1.25 = 0.25 of its 0.5 s ease-out left, and Q has done 1.25 - 1.0 = 0.25 of its
    // ease-in, so both give 0.5.
    EXPECT_FLOAT_EQ(weightAt(ps, 1.25), 0.5f);
    EXPECT_FLOAT_EQ(weightAt(qs, 1.25), 0.5f);
    EXPECT_FLOAT_EQ(weightAt(ps, 0.5), 1.0f);
    EXPECT_FLOAT_EQ(weightAt(qs, 1.75), 1.0f);
}

// A mixer that records what it reads of its inputs.
struct Probe : PlayableBehaviour {
    // Static because the graph creates the behaviour itself, so the test has no instance to ask.
    // The lists grow with every evaluation and must be cleared before use.
    static inline std::vector<std::vector<float>> weights;
    static inline std::vector<double> durations;
    static inline std::vector<std::string> tags;
    void ProcessFrame(Playable playable, const FrameData&, Object*) override {
        std::vector<float> w;
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            w.push_back(playable.GetInputWeight(i));
            // The typed wrapper throws when the input holds another behaviour type, so clips on
            // this track have to be made through AddClip.
            auto input = ScriptPlayable<RecordingBehaviour>(playable.GetInput(i));
            tags.push_back(input.GetBehaviour()->tag);
            durations.push_back(input.GetDuration());
        }
        // One inner list per processed frame, with one weight per input, whereas tags and
        // durations run on in a single list.
        weights.push_back(w);
    }
};
struct ProbeTrack : TrackAsset {
    Playable CreateTrackMixer(PlayableGraph graph, GameObject*, int inputCount) override {
        // Creating with a count rather than a template gives the mixer that many input ports, one
        // for each clip in these tests.
        return ScriptPlayable<Probe>::Create(graph, inputCount);
    }
};

// A covers 0 to 0.5, and B covers 0.5 to 1.5 with an ease-in of 0.5 s. At 0.75 A is over and B has
// weight (0.75 - 0.5) / 0.5 = 0.5; at 1.0 B is fully in.
TEST_F(TimelineDirectorTest, MixerSeesWeightsAndClipPlayablesThroughItsInputs) {
    Probe::weights.clear();
    Probe::durations.clear();
    Probe::tags.clear();
    TimelineAsset* other = ScriptableObject::CreateInstance<TimelineAsset>();
    ProbeTrack* probeTrack = other->CreateTrack<ProbeTrack>();
    AddClip(probeTrack, "A", 0.0, 0.5);
    AddClip(probeTrack, "B", 0.5, 1.0, 0.5);
    PlayableDirector* director = MakeDirector();
    director->setPlayableAsset(other);
    for (double t : {0.25, 0.75, 1.0}) {
        director->setTime(t);
        director->Evaluate();
    }
    ASSERT_EQ(Probe::weights.size(), 3u);
    EXPECT_THAT(Probe::weights[0], ElementsAre(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Probe::weights[1][0], 0.0f);
    EXPECT_FLOAT_EQ(Probe::weights[1][1], 0.5f);
    EXPECT_THAT(Probe::weights[2], ElementsAre(0.0f, 1.0f));
    // Both inputs stay connected on every frame. A clip outside its range shows up as weight 0,
    // not as a missing input.
    EXPECT_THAT(Probe::tags, ElementsAre("A", "B", "A", "B", "A", "B"));
    EXPECT_THAT(Probe::durations, ElementsAre(0.5, 1.0, 0.5, 1.0, 0.5, 1.0));
}

TEST_F(TimelineDirectorTest, PrepareFrameComesBeforeProcessFrameEachFrame) {
    PlayableDirector* director = MakeDirector();
    director->setTime(1.0);
    director->Evaluate();
    std::vector<std::string> order;
    // Graph start texts are dropped, so the order left is that of a single evaluated frame.
    for (const Call& c : Recorder::calls)
        if (c.what.starts_with("prepare") || c.what.starts_with("process")) order.push_back(c.what);
    // Top-down preparation, bottom-up processing; B is not active at 1.0.
    EXPECT_THAT(order, ElementsAre("prepare mixer:T", "prepare A", "process A", "process mixer:T"));
}

TEST_F(TimelineDirectorTest, ChangingTheAssetOrDestroyingTheDirectorEndsTheGraph) {
    PlayableDirector* director = MakeDirector();
    int stops = 0;
    director->stopped += Delegate<void(PlayableDirector*)>::Lambda([&](PlayableDirector*) { ++stops; });
    director->Play();
    // Six frames reach 0.625, which is inside A, so the asset change interrupts an active clip and
    // must end it properly.
    Runtime::step(6);
    // Swapping the asset while playing acts as a stop: the old graph ends, and the new asset does
    // not start by itself.
    director->setPlayableAsset(ScriptableObject::CreateInstance<TimelineAsset>());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Recorder::Of("graphStop A").size(), 1u);
    EXPECT_EQ(director->state(), PlayState::Paused);

    director->setPlayableAsset(timeline);
    director->Play();
    Runtime::step(6);
    Object::Destroy(director->gameObject());
    // Destroy is deferred, so a frame has to run before the component is gone and its graph has
    // ended.
    Runtime::step(1);
    // The record covers the whole test, so 2 means one ending for each of the two plays.
    EXPECT_EQ(Recorder::Of("graphStop A").size(), 2u);
    EXPECT_EQ(Recorder::Of("pause A").size(), 2u);
    Runtime::step(2);  // nothing left to advance
}

// Play and Evaluate are quiet no-ops here: no event is raised and the state stays Paused.
TEST_F(TimelineDirectorTest, WithoutAnAssetNothingPlays) {
    GameObject* go = GameObject::Create("Empty");
    auto* director = go->AddComponent<PlayableDirector>();
    int played = 0;
    director->played += Delegate<void(PlayableDirector*)>::Lambda([&](PlayableDirector*) { ++played; });
    director->Play();
    director->Evaluate();
    Runtime::step(2);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->duration(), 0.0);
}

TEST_F(TimelineDirectorTest, TimelineRegisteredAsAResourcePlaysWhenLoaded) {
    // The callback fills in the timeline that Load returns. The clip's start is left alone, and as
    // the first on its track it begins at 0, hence the total length of 0.5.
    Resources::RegisterAsset<TimelineAsset>("Cutscenes/Intro", [](TimelineAsset& t) {
        TrackAsset* intro = t.CreateTrack<RecordingTrack>("Intro");
        TimelineClip* clip = intro->CreateClip<RecordingClip>();
        static_cast<RecordingClip*>(clip->asset.get())->behaviourTemplate.tag = "I";
        clip->duration = 0.5;
    });
    auto* loaded = Resources::Load<TimelineAsset>("Cutscenes/Intro");
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->duration(), 0.5);
    PlayableDirector* director = MakeDirector();
    // Replaces the fixture's timeline before anything has played, so none of track T's callbacks
    // get into the record.
    director->setPlayableAsset(loaded);
    director->Play();
    Runtime::runFor(1.0f);
    EXPECT_THAT(Recorder::Texts(), ElementsAre("graphStart mixer:Intro", "graphStart I", "play mixer:Intro", "play I",
                                               "pause mixer:Intro", "pause I", "graphStop mixer:Intro", "graphStop I"));
}

}  // namespace
}  // namespace engine::timeline_test

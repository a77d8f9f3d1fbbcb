// Playable graphs on their own and the safety of the director's passes: template copies,
// exposed references, connections, invalid handles, and callbacks that throw, stop or destroy.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/tests/timeline_fixture.h"
#include "engine/timeline/ExposedReference.h"

namespace engine::timeline_test {
namespace {

using ::testing::ElementsAre;

// Holds data only, to show what is copied from a template and what is filled in per playable.
struct Settings : PlayableBehaviour {
    std::string text;
    int count = 0;
    Ref<Transform> target;
};

// A clip whose behaviour is copied from its template, with a target resolved by the director.
struct TargetClip : PlayableAsset {
    Settings behaviourTemplate;
    ExposedReference<Transform> target;
    // Points at the behaviours inside the graph, in creation order. The pointers are good only
    // while that graph lives, and the list must be cleared before each use.
    static inline std::vector<Settings*> made;
    Playable CreatePlayable(PlayableGraph graph, GameObject*) override {
        auto playable = ScriptPlayable<Settings>::Create(graph, behaviourTemplate);
        // The template is shared and cannot hold a scene object of its own, so the target is
        // looked up for each playable through the graph's resolver, which is the director.
        playable.GetBehaviour()->target = target.Resolve(graph.GetResolver());
        made.push_back(playable.GetBehaviour());
        return playable;
    }
};

using TimelineGraphTest = TimelineTest;

// The three clips cover the three outcomes of a lookup: a name the director knows, an unknown name
// with a default, and neither name nor default.
TEST_F(TimelineGraphTest, ScriptPlayablesCopyTheirTemplateAndResolveExposedReferences) {
    TargetClip::made.clear();
    TrackAsset* track = timeline->CreateTrack<TrackAsset>("Plain");
    TimelineClip* named = track->CreateClip<TargetClip>();
    TimelineClip* fallback = track->CreateClip<TargetClip>();
    TimelineClip* unset = track->CreateClip<TargetClip>();
    // The first clip has the default length and starts at 0, so the next one starts at exactly
    // that length.
    EXPECT_DOUBLE_EQ(fallback->start, TimelineClip::kDefaultClipDurationInSeconds);  // placed after the last
    auto* namedAsset = static_cast<TargetClip*>(named->asset.get());
    namedAsset->behaviourTemplate.text = "hello";
    namedAsset->behaviourTemplate.count = 3;
    namedAsset->target.exposedName = "hero";
    GameObject* hero = GameObject::Create("Hero");
    GameObject* spare = GameObject::Create("Spare");
    static_cast<TargetClip*>(fallback->asset.get())->target.exposedName = "missing";
    static_cast<TargetClip*>(fallback->asset.get())->target.defaultValue = spare->transform();
    (void)unset;

    PlayableDirector* director = MakeDirector();
    director->SetReferenceValue("hero", hero->transform());
    director->Evaluate();
    // Evaluate builds the graph, which creates one playable for each clip in track order, so the
    // indices below follow named, fallback, unset.
    ASSERT_EQ(TargetClip::made.size(), 3u);
    EXPECT_EQ(TargetClip::made[0]->text, "hello");
    EXPECT_EQ(TargetClip::made[0]->count, 3);
    EXPECT_EQ(TargetClip::made[0]->target.get(), hero->transform());
    // The director has no value for "missing", so the default is used instead of null.
    EXPECT_EQ(TargetClip::made[1]->target.get(), spare->transform());
    EXPECT_EQ(TargetClip::made[2]->target.get(), nullptr);
    EXPECT_EQ(director->playableGraph().GetResolver(), director);

    // The copy is the playable's own: changing it leaves the template alone.
    TargetClip::made[0]->count = 9;
    EXPECT_EQ(namedAsset->behaviourTemplate.count, 3);
    bool valid = false;
    EXPECT_EQ(director->GetReferenceValue("hero", valid), hero->transform());
    EXPECT_TRUE(valid);
    director->ClearReferenceValue("hero");
    // The flag tells a name that is not set from one that is set to null, which the returned
    // pointer alone cannot do.
    EXPECT_EQ(director->GetReferenceValue("hero", valid), nullptr);
    EXPECT_FALSE(valid);
}

// No director is involved, so the test itself plays, advances and destroys the graph.
TEST_F(TimelineGraphTest, FreeGraphRunsMixersOverTheirInputs) {
    PlayableGraph graph = PlayableGraph::Create("Test");
    auto mixer = ScriptPlayable<RecordingBehaviour>::Create(graph, 3);
    mixer.GetBehaviour()->tag = "mixer";
    RecordingBehaviour clipTemplate;
    clipTemplate.tag = "clip";
    auto clip = ScriptPlayable<RecordingBehaviour>::Create(graph, clipTemplate);
    // The clip's output goes into the middle one of three ports, leaving ports 0 and 2 empty.
    ASSERT_TRUE(graph.Connect(clip, 0, mixer, 1));
    mixer.SetInputWeight(1, 0.25f);
    mixer.SetInputWeight(2, std::nanf(""));
    clip.SetDuration(4.0);

    EXPECT_EQ(graph.GetPlayableCount(), 2);
    // The clip feeds the mixer, so only the mixer counts as a root.
    EXPECT_EQ(graph.GetRootPlayableCount(), 1);
    EXPECT_EQ(graph.GetRootPlayable(0), mixer);
    EXPECT_EQ(mixer.GetInput(1), clip);
    EXPECT_TRUE(mixer.GetInput(0).IsNull());
    EXPECT_TRUE(std::isnan(mixer.GetInputWeight(2)));
    // Port 2 gives back the NaN stored in it, while port 7 does not exist and reads as NaN too.
    EXPECT_TRUE(std::isnan(mixer.GetInputWeight(7)));
    EXPECT_DOUBLE_EQ(ScriptPlayable<RecordingBehaviour>(mixer.GetInput(1)).GetDuration(), 4.0);

    graph.Play();
    graph.Evaluate(0.5f);
    graph.Evaluate(0.5f);
    // Two evaluations of 0.5 s each move the clip's own clock to 1.0.
    EXPECT_DOUBLE_EQ(clip.GetTime(), 1.0);
    ASSERT_EQ(Recorder::Of("process clip").size(), 2u);
    EXPECT_FLOAT_EQ(Recorder::Of("process clip")[0].weight, 0.25f);
    // The mixer is the root, so nothing further scales the clip's 0.25.
    EXPECT_FLOAT_EQ(Recorder::Of("process clip")[0].frame.effectiveWeight, 0.25f);

    // A paused input is left out, with its pause raised once.
    clip.Pause();
    graph.Evaluate(0.5f);
    EXPECT_EQ(Recorder::Of("process clip").size(), 2u);
    // A paused playable keeps its time although the graph around it advances.
    EXPECT_DOUBLE_EQ(clip.GetTime(), 1.0);
    graph.Destroy();
    EXPECT_FALSE(graph.IsValid());
    EXPECT_FALSE(mixer.IsValid());
    // Destroying the graph pauses only the mixer, as the clip had its pause already, and then
    // stops both.
    EXPECT_THAT(Recorder::Texts(), ElementsAre("graphStart mixer", "graphStart clip", "play mixer", "play clip",
                                               "pause clip", "pause mixer", "graphStop mixer", "graphStop clip"));
}

// Bad wiring is logged and returns false, whereas using a dead or empty handle throws.
TEST_F(TimelineGraphTest, BadConnectionsAndInvalidHandlesAreRefusedClearly) {
    LogCapture log;
    PlayableGraph graph = PlayableGraph::Create();
    PlayableGraph other = PlayableGraph::Create();
    Playable a = Playable::Create(graph, 1);
    Playable b = Playable::Create(graph, 1);
    Playable foreign = Playable::Create(other, 1);
    ASSERT_TRUE(graph.Connect(b, 0, a, 0));
    // b already feeds a, so linking a back into b would close a loop.
    EXPECT_FALSE(graph.Connect(a, 0, b, 0));        // a cycle
    EXPECT_FALSE(graph.Connect(a, 0, a, 0));        // onto itself
    EXPECT_FALSE(graph.Connect(foreign, 0, b, 0));  // another graph
    EXPECT_FALSE(graph.Connect(b, 0, a, 5));        // no such port
    EXPECT_EQ(log.count(LogType::Error), 4);
    EXPECT_TRUE(log.contains(LogType::Error, "cycle"));
    // The only port of a is 0. Setting a weight elsewhere logs an error and does not throw.
    a.SetInputWeight(3, 1.0f);
    EXPECT_TRUE(log.contains(LogType::Error, "input port 3 is out of range"));
    // Shrinking the ports lets the input go.
    a.SetInputCount(0);
    EXPECT_TRUE(b.GetOutput().IsNull());

    // The plain playable holds no behaviour of this type. Braces are needed, since with
    // parentheses the statement would declare a new variable named a.
    EXPECT_THROW(ScriptPlayable<RecordingBehaviour>{a}, PlayableException);
    // A null handle may be wrapped, unlike one of the wrong type, and gives a null behaviour.
    EXPECT_EQ(ScriptPlayable<RecordingBehaviour>(Playable::Null).GetBehaviour(), nullptr);
    other.Destroy();
    EXPECT_FALSE(foreign.IsValid());
    // A handle outlives its graph: IsValid can still be asked, but other use throws.
    EXPECT_THROW(foreign.GetTime(), PlayableException);
    EXPECT_THROW(Playable::Create(other), PlayableException);
    EXPECT_THROW(PlayableGraph().IsPlaying(), PlayableException);
}

// Misbehaving callbacks: one throws every frame, one stops or destroys the director from inside.
struct Unruly : PlayableBehaviour {
    // Static because the graph creates the behaviour; the test sets it before playing.
    static inline int mode = 0;  // 0 throw, 1 stop, 2 destroy immediately
    static inline int frames = 0;
    void ProcessFrame(Playable, const FrameData&, Object*) override {
        // Counted before misbehaving, so a frame that throws or ends the director still counts.
        ++frames;
        PlayableDirector* director = Recorder::director.get();
        if (mode == 0) throw std::runtime_error("clip failed");
        if (mode == 1) director->Stop();
        // Ends the graph from within its own pass, while this very behaviour is still on the call
        // stack.
        if (mode == 2) Object::DestroyImmediate(director->gameObject());
    }
};
struct UnrulyClip : PlayableAsset {
    Playable CreatePlayable(PlayableGraph graph, GameObject*) override { return ScriptPlayable<Unruly>::Create(graph); }
};

TEST_F(TimelineGraphTest, CallbacksThatThrowStopOrDestroyAreSurvived) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        // Each mode starts from a fresh engine and an empty record, so the counts below belong to
        // one mode alone.
        Runtime::reset();
        SetUp();
        LogCapture log;
        Unruly::mode = mode;
        Unruly::frames = 0;
        TrackAsset* track = timeline->CreateTrack<RecordingTrack>("T");
        track->CreateClip<UnrulyClip>()->duration = 1.0;
        // Shares the unruly clip's time range but is created second, so it is processed second and
        // shows whether the pass went on.
        AddClip(track, "after", 0.0, 1.0);
        PlayableDirector* director = MakeDirector();
        director->Play();
        // Four frames at 0 to 0.375, all inside both clips.
        Runtime::step(4);
        if (mode == 0) {
            // Logged each frame; the rest of the frame still runs.
            EXPECT_EQ(Unruly::frames, 4);
            EXPECT_EQ(log.count(LogType::Exception), 4);
            EXPECT_EQ(Recorder::Of("process after").size(), 4u);
            EXPECT_EQ(director->state(), PlayState::Playing);
        } else {
            // The pass ends where the director went; nothing after it runs on a dead graph.
            EXPECT_EQ(Unruly::frames, 1);
            EXPECT_TRUE(Recorder::Of("process after").empty());
            // The graph still ends in order: the clip the pass never reached gets its stop
            // callback once.
            EXPECT_EQ(Recorder::Of("graphStop after").size(), 1u);
            EXPECT_EQ(log.count(LogType::Exception), 0);
        }
        // The state can be asked only after a stop, because in mode 2 the director no longer
        // exists.
        if (mode == 1) {
            EXPECT_EQ(director->state(), PlayState::Paused);
        }
        // Let go here, since the next round resets the engine before SetUp clears this pointer.
        Recorder::director = nullptr;
    }
}

TEST_F(TimelineGraphTest, ResetEndsPlayingDirectorsAndFreeGraphs) {
    timeline->CreateTrack<RecordingTrack>("T");
    AddClip(timeline->GetOutputTrack(0), "A", 0.0, 1.0);
    PlayableDirector* director = MakeDirector();
    director->Play();
    // Not tied to any director, so only the engine's reset can end it here.
    PlayableGraph free = PlayableGraph::Create();
    Runtime::step(2);
    // Dropped before the reset takes the director away, so the recorder does not hold on to it.
    Recorder::director = nullptr;
    Runtime::reset();
    EXPECT_FALSE(free.IsValid());
    Runtime::step(3);                                  // no director left to advance
    EXPECT_TRUE(Recorder::Of("graphStop A").empty());  // a fresh start, not a play ending
}

}  // namespace
}  // namespace engine::timeline_test

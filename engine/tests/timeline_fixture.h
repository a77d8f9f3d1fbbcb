/*
 * Lets timeline tests check what a director did by reading back a log of callbacks. A tag given to
 * AddClip goes into the clip's template, is copied into the behaviour when the graph is built, and
 * ends up in the text of every call that behaviour logs. The log and the director whose time is
 * noted are static, so they are shared by all behaviours and must be reset between runs. Tests set
 * up first, then add clips, then make a director, and only then play or evaluate.
 */
#pragma once
// Recording playables for the Timeline tests: clip and mixer behaviours that log their callbacks,
// with the director's time at each, and a track whose mixer is one of them (tagged "mixer:<track>").

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/ScriptPlayable.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace engine::timeline_test {

// A snapshot taken during the callback. The frame data is copied, so it can be read after the
// graph is gone.
struct Call {
    std::string what;  // "<callback> <tag>"
    double directorTime = 0.0;
    float weight = 0.0f;
    // Filled in by process calls only; for other callbacks it stays null.
    Object* playerData = nullptr;
    FrameData frame;
};

struct Recorder {
    static inline std::vector<Call> calls;
    static inline Ref<PlayableDirector> director;
    static void Add(std::string what, const FrameData& frame = {}, Object* playerData = nullptr) {
        // Without a director, as with a graph run on its own, the time is noted as 0.0.
        calls.push_back({std::move(what), director ? director.get()->time() : 0.0, frame.weight, playerData, frame});
    }
    // The calls whose text is `what`, in order.
    static std::vector<Call> Of(const std::string& what) {
        // Matches the whole text and returns copies, so an element bound by reference must not
        // outlive the returned vector.
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
    // Leaves out the per-frame prepare and process calls, so what remains is a short list of
    // starts, plays, pauses and stops whose order can be checked in full.
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (!c.what.starts_with("prepare") && !c.what.starts_with("process")) out.push_back(c.what);
        return out;
    }
};

struct RecordingBehaviour : PlayableBehaviour {
    std::string tag;
    void OnGraphStart(Playable) override { Recorder::Add("graphStart " + tag); }
    void OnGraphStop(Playable) override { Recorder::Add("graphStop " + tag); }
    void OnBehaviourPlay(Playable, const FrameData& info) override { Recorder::Add("play " + tag, info); }
    void OnBehaviourPause(Playable, const FrameData& info) override { Recorder::Add("pause " + tag, info); }
    void PrepareFrame(Playable, const FrameData& info) override { Recorder::Add("prepare " + tag, info); }
    void ProcessFrame(Playable, const FrameData& info, Object* playerData) override {
        Recorder::Add("process " + tag, info, playerData);
    }
};

struct RecordingClip : PlayableAsset {
    RecordingBehaviour behaviourTemplate;
    Playable CreatePlayable(PlayableGraph graph, GameObject*) override {
        return ScriptPlayable<RecordingBehaviour>::Create(graph, behaviourTemplate);
    }
};

struct RecordingTrack : TrackAsset {
    Playable CreateTrackMixer(PlayableGraph graph, GameObject*, int inputCount) override {
        auto mixer = ScriptPlayable<RecordingBehaviour>::Create(graph, inputCount);
        // Set right after creation, so even the first graphStart text carries the tag.
        mixer.GetBehaviour()->tag = "mixer:" + name();
        return mixer;
    }
};

class TimelineTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::calls.clear();
        // Cleared so that no call is timed by the director of an earlier test.
        Recorder::director = nullptr;
        // Exact binary steps keep the director's times exact.
        Runtime::setFrameDelta(0.125f);
        timeline = ScriptableObject::CreateInstance<TimelineAsset>();
    }
    void TearDown() override {
        Recorder::director = nullptr;
        EngineTest::TearDown();
    }

    // Sets the start explicitly because CreateClip places a new clip after the last one, which
    // would rule out overlaps. Call it before the graph is built, since the template is copied
    // then.
    TimelineClip* AddClip(TrackAsset* track, const std::string& tag, double start, double duration, double easeIn = 0.0,
                          double easeOut = 0.0) {
        TimelineClip* clip = track->CreateClip<RecordingClip>();
        static_cast<RecordingClip*>(clip->asset.get())->behaviourTemplate.tag = tag;
        clip->start = start;
        clip->duration = duration;
        clip->easeInDuration = easeIn;
        clip->easeOutDuration = easeOut;
        return clip;
    }

    // Neither plays nor evaluates. The director made last is the one whose time gets recorded.
    PlayableDirector* MakeDirector(DirectorWrapMode mode = DirectorWrapMode::None) {
        GameObject* go = GameObject::Create("Cutscene");
        auto* director = go->AddComponent<PlayableDirector>();
        director->setPlayableAsset(timeline);
        director->setExtrapolationMode(mode);
        Recorder::director = director;
        return director;
    }

    TimelineAsset* timeline = nullptr;
};

}  // namespace engine::timeline_test

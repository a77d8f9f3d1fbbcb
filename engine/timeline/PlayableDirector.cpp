/*
 * Turns an asset into a graph of playables and steps that graph through time. build runs the
 * asset's creation code and leaves a DirectorRun with the graph, its node indexes and a copy of
 * the clip timing. Play and Evaluate build one on demand, Advance works out the next time under
 * the wrap mode, and evaluateAt writes times, play states and weights into the nodes before
 * EvaluateGraph raises the callbacks. Those callbacks may stop, rebuild or destroy the director,
 * so methods hold a Ref to it and recheck before touching members again.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Time.h"
#include "engine/timeline/PlayableGraphState.h"
#include "engine/timeline/ScriptPlayable.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace engine {
namespace detail {

// The clips' timing is taken when the graph is built, so edits to the asset take effect at the
// next build, and an asset destroyed mid-play cannot pull the graph from under the director.
struct ClipRun {
    // An index into the graph's nodes, not a pointer, because adding a playable can reallocate
    // that vector.
    int node = -1;
    TimelineClip timing;
};

struct TrackRun {
    Ref<Object> track;  // the binding key; null for an asset played without tracks
    int mixer = -1;
    std::vector<ClipRun> clips;
};

// Lives from a successful build until teardown, paused or not, so a set run_ means there is a
// graph to continue from.
struct DirectorRun {
    std::shared_ptr<PlayableGraphState> graph;
    std::vector<TrackRun> tracks;
    // The length used for stepping; the director's duration() reads the asset afresh and can
    // differ after an edit.
    double duration = 0.0;
};

}  // namespace detail

namespace {

// A playable the asset code made, or a plain one in its place when it made none of this graph.
Playable ownPlayable(const PlayableGraph& graph, Playable made, int inputCount) {
    // A playable that already feeds another is turned down too: a source has one output, so it
    // could be neither connected to a mixer nor used as a root.
    if (made.IsValid() && made.GetGraph() == graph && made.GetOutput().IsNull()) return made;
    return Playable::Create(graph, inputCount);
}

}  // namespace

// Defined here because the header only forward-declares DirectorRun and the unique_ptr to it needs
// the full type.
PlayableDirector::PlayableDirector() = default;

// The copy starts paused at time 0 with no run, and the played, paused and stopped handlers are
// not carried over.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Behaviour(other),
      IExposedPropertyTable(other),
      asset_(other.asset_),
      wrapMode_(other.wrapMode_),
      updateMode_(other.updateMode_),
      bindings_(other.bindings_),
      references_(other.references_) {}

// The graph's closing callbacks are raised from onDestroying; here run_ is merely released.
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::setPlayableAsset(PlayableAsset* value) {
    if (asset_.get() == value) return;
    // A paused director still owns the old asset's graph, so run_ is tested as well as the state.
    if (run_ || state_ == PlayState::Playing) Stop();
    asset_ = Ref<PlayableAsset>(value);
}

// Evaluates nothing by itself; the flag makes the next evaluated frame report seekOccurred, once.
void PlayableDirector::setTime(double value) {
    time_ = value;
    seeked_ = true;
}

double PlayableDirector::duration() const { return asset_ ? asset_->duration() : 0.0; }

PlayableGraph PlayableDirector::playableGraph() const { return run_ ? PlayableGraph(run_->graph) : PlayableGraph(); }

bool PlayableDirector::build() {
    PlayableAsset* asset = asset_.get();
    if (!asset) return false;
    auto run = std::make_unique<detail::DirectorRun>();
    run->graph = std::make_shared<detail::PlayableGraphState>();
    run->graph->name = name();
    run->graph->context = Ref<Object>(this);
    PlayableGraph graph(run->graph);
    // Set before asset code runs, so that code can already resolve exposed references through the
    // graph.
    graph.lockState()->resolver = this;
    run->graph->resolverIsObject = true;
    run->graph->resolverObject = Ref<Object>(this);
    run->duration = asset->duration();

    // Asset code may destroy this director; once self tests false, build returns without touching
    // a member.
    const Ref<PlayableDirector> self(this);
    // Asset code runs here; what it throws is logged and a plain playable stands in.
    auto make = [&](auto&& create, int inputCount) {
        Playable made;
        detail::World::call(this, [&] { made = create(); });
        return ownPlayable(graph, made, inputCount);
    };
    if (auto* timeline = dynamic_cast<TimelineAsset*>(asset)) {
        for (TrackAsset* track : timeline->GetOutputTracks()) {
            const std::vector<TimelineClip*> clips = track->GetClips();
            const int count = static_cast<int>(clips.size());
            const Ref<TrackAsset> trackRef(track);
            Playable mixer = make(
                [&] { return trackRef ? trackRef->CreateTrackMixer(graph, gameObject(), count) : Playable(); }, count);
            if (!self) return false;
            // The mixer may come back with fewer inputs than asked for, and clip i has to sit on
            // input i for evaluateAt to weight it.
            if (mixer.GetInputCount() < count) mixer.SetInputCount(count);
            detail::TrackRun trackRun{Ref<Object>(track), mixer.index(), {}};
            for (int i = 0; i < count; ++i) {
                // Copied before the clip's asset code runs, so the run keeps these numbers even if
                // that code edits the clip.
                const TimelineClip timing = *clips[static_cast<std::size_t>(i)];
                const Ref<PlayableAsset> clipAsset = timing.asset;
                Playable clip =
                    make([&] { return clipAsset ? clipAsset->CreatePlayable(graph, gameObject()) : Playable(); }, 0);
                if (!self) return false;
                // Mixer code may have wired the port itself; it is freed because Connect refuses a
                // taken one.
                if (!mixer.GetInput(i).IsNull()) graph.Disconnect(mixer, i);
                // When the clip's playable cannot be linked, a plain one takes the port, so the
                // clip still has a node to carry its time and weight.
                if (clip == mixer || !graph.Connect(clip, 0, mixer, i)) {
                    clip = Playable::Create(graph);
                    graph.Connect(clip, 0, mixer, i);
                }
                clip.SetDuration(timing.duration);
                trackRun.clips.push_back({clip.index(), timing});
            }
            run->tracks.push_back(std::move(trackRun));
        }
    } else {
        Playable root = make([&] { return asset->CreatePlayable(graph, gameObject()); }, 0);
        if (!self) return false;
        root.SetDuration(run->duration);
        // A root with no clips: evaluateAt only sets its time, and its null track gives null
        // player data.
        run->tracks.push_back({Ref<Object>(), root.index(), {}});
    }
    // Stored last, so a build that ends early leaves run_ empty.
    run_ = std::move(run);
    return true;
}

bool PlayableDirector::teardown() {
    if (!run_) return false;
    // Released first, so callbacks below that play or stop this director find no graph.
    std::unique_ptr<detail::DirectorRun> run = std::move(run_);
    const auto graph = run->graph;
    // The condition is constantly true so that the remaining behaviours get their closing
    // callbacks even if one of them destroys the director.
    detail::DestroyGraph(graph, [] { return true; });
    return true;
}

// Calls a copy, since a handler may change the event or destroy the director that holds it.
void PlayableDirector::raise(const Delegate<void(PlayableDirector*)>& event) {
    if (event.empty()) return;
    const Delegate<void(PlayableDirector*)> copy = event;
    detail::World::call(this, [&] { copy(this); });
}

void PlayableDirector::Play() {
    if (!asset_ || state_ == PlayState::Playing) return;
    const Ref<PlayableDirector> self(this);
    if (!run_ && !build()) return;
    const auto graph = run_->graph;
    // self is tested first because the other tests read members through this; comparing graphs
    // catches a callback that stopped the director and built a new run.
    detail::StartGraph(graph, [self, graph, this] { return self && run_ && run_->graph == graph; });
    if (!self || !run_ || run_->graph != graph) return;
    state_ = PlayState::Playing;
    graph->playing = true;
    // The next Advance evaluates the current time with no step, so the first frame shown is the
    // starting one.
    holdNextStep_ = true;
    raise(played);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    // Changed before the callbacks, so a nested Pause returns at once.
    state_ = PlayState::Paused;
    const Ref<PlayableDirector> self(this);
    if (run_) {
        const auto graph = run_->graph;
        graph->playing = false;
        detail::PauseGraph(graph, [self, graph, this] { return self && run_ && run_->graph == graph; });
        if (!self) return;
    }
    raise(paused);
}

// Unlike Play, needs an existing graph and never builds one or raises OnGraphStart.
void PlayableDirector::Resume() {
    if (state_ == PlayState::Playing || !run_) return;
    state_ = PlayState::Playing;
    run_->graph->playing = true;
    holdNextStep_ = true;
    raise(played);
}

void PlayableDirector::Stop() {
    // Read before the reset below; a nested Stop from a graph callback then finds nothing running
    // and does not raise stopped twice.
    const bool wasRunning = state_ == PlayState::Playing || run_;
    state_ = PlayState::Paused;
    time_ = 0.0;
    holdNextStep_ = false;
    seeked_ = false;
    const Ref<PlayableDirector> self(this);
    teardown();
    if (self && wasRunning) raise(stopped);
}

// Leaves the play state alone: on a paused graph PrepareFrame and ProcessFrame run, but no
// OnBehaviourPlay or OnBehaviourPause.
void PlayableDirector::Evaluate() {
    if (!asset_) return;
    const Ref<PlayableDirector> self(this);
    if (!run_ && !build()) return;
    const auto graph = run_->graph;
    detail::StartGraph(graph, [self, graph, this] { return self && run_ && run_->graph == graph; });
    if (!self || !run_ || run_->graph != graph) return;
    FrameData frame;
    frame.evaluationType = FrameData::EvaluationType::Evaluate;
    evaluateAt(time_, frame);
}

void PlayableDirector::Advance(float deltaTime) {
    if (state_ != PlayState::Playing || !run_ || updateMode_ == DirectorUpdateMode::Manual) return;
    double t = time_;
    FrameData frame;
    frame.evaluationType = FrameData::EvaluationType::Playback;
    if (holdNextStep_) {
        holdNextStep_ = false;
    } else {
        t += deltaTime;
        frame.deltaTime = deltaTime;
    }
    const double length = run_->duration;
    if (std::isfinite(length) && t >= length) {
        switch (wrapMode_) {
            case DirectorWrapMode::None:
                // Stop has released run_ and zeroed the time, so evaluateAt must not follow; the
                // end frame is not evaluated in this mode.
                Stop();
                return;
            case DirectorWrapMode::Hold:
                t = length;
                frame.timeHeld = true;
                break;
            case DirectorWrapMode::Loop:
                // Keeps the overshoot: with length 4, a time of 4.25 becomes 0.25. A zero length
                // is handled apart because fmod by zero gives NaN.
                t = length > 0.0 ? std::fmod(t, length) : 0.0;
                frame.timeLooped = true;
                break;
        }
    }
    time_ = t;
    evaluateAt(t, frame);
}

// Needs run_ to be set. Node references are held only while filling in the frame, before callbacks
// can add playables.
void PlayableDirector::evaluateAt(double time, FrameData frame) {
    const auto graph = run_->graph;
    const double length = run_->duration;
    frame.frameId = static_cast<std::uint64_t>(Time::frameCount());
    frame.seekOccurred = seeked_;
    seeked_ = false;
    frame.effectivePlayState = graph->playing ? PlayState::Playing : PlayState::Paused;
    frame.effectiveSpeed = graph->playing ? 1.0f : 0.0f;
    // Held at the end, the clips that end there stay on their last frame.
    const bool atEnd = std::isfinite(length) && time >= length;

    std::vector<detail::GraphRoot> roots;
    for (const detail::TrackRun& track : run_->tracks) {
        detail::PlayableNode& mixer = graph->nodes[static_cast<std::size_t>(track.mixer)];
        mixer.time = time;
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
            const detail::ClipRun& clip = track.clips[i];
            const TimelineClip& timing = clip.timing;
            // The end is exclusive, so of two clips meeting at 3 only the later is active there.
            // In an asset of length 5, a clip from 3 to 5 still counts at time 5, with local time
            // 2.
            const bool active = time >= timing.start && (time < timing.end() || (atEnd && time <= timing.end()));
            detail::PlayableNode& node = graph->nodes[static_cast<std::size_t>(clip.node)];
            node.playState = active ? PlayState::Playing : PlayState::Paused;
            node.time = std::clamp(time - timing.start, 0.0, timing.duration);
            // Behaviours can rewire the mixer, so the weight is written only while this clip still
            // feeds its own input.
            if (i < mixer.inputs.size() && mixer.inputs[i].source == clip.node)
                mixer.inputs[i].weight = active ? timing.WeightAt(time) : 0.0f;
        }
        roots.push_back({track.mixer, track.track ? GetGenericBinding(track.track.get()) : nullptr});
    }
    const Ref<PlayableDirector> self(this);
    detail::EvaluateGraph(graph, roots, frame, [self, graph, this] { return self && run_ && run_->graph == graph; });
}

void PlayableDirector::SetGenericBinding(Object* key, Object* value) {
    if (!key) return;
    // Drops entries whose key object is gone, so the list does not grow with dead keys.
    std::erase_if(bindings_, [](const auto& b) { return !b.first; });
    for (auto& binding : bindings_)
        if (binding.first.get() == key) {
            // A null value keeps the entry; GetGenericBinding then answers null, as for an unknown
            // key.
            binding.second = Ref<Object>(value);
            return;
        }
    bindings_.emplace_back(Ref<Object>(key), Ref<Object>(value));
}

Object* PlayableDirector::GetGenericBinding(Object* key) const {
    if (!key) return nullptr;
    for (const auto& binding : bindings_)
        if (binding.first.get() == key) return binding.second.get();
    return nullptr;
}

void PlayableDirector::ClearGenericBinding(Object* key) {
    std::erase_if(bindings_, [key](const auto& b) { return !b.first || b.first.get() == key; });
}

void PlayableDirector::SetReferenceValue(std::string_view id, Object* value) {
    for (auto& reference : references_)
        if (reference.first == id) {
            reference.second = Ref<Object>(value);
            return;
        }
    references_.emplace_back(std::string(id), Ref<Object>(value));
}

// idValid tells an id stored with a null object (true) from an id not in the table (false), as
// both return null.
Object* PlayableDirector::GetReferenceValue(std::string_view id, bool& idValid) const {
    for (const auto& reference : references_)
        if (reference.first == id) {
            idValid = true;
            return reference.second.get();
        }
    idValid = false;
    return nullptr;
}

void PlayableDirector::ClearReferenceValue(std::string_view id) {
    std::erase_if(references_, [id](const auto& r) { return r.first == id; });
}

void PlayableDirector::onEnabled() { detail::RegisterDirector(this); }

// The run and the play state are kept, so enabling the director again carries on from the same
// time.
void PlayableDirector::onDisabled() { detail::UnregisterDirector(this); }

// Ends the graph through teardown rather than Stop, so its behaviours get their callbacks but
// stopped is not raised.
void PlayableDirector::onDestroying() {
    detail::UnregisterDirector(this);
    state_ = PlayState::Paused;
    teardown();
}

}  // namespace engine

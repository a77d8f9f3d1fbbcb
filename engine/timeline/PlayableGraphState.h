#pragma once
// Internal to the Timeline side of the stand-in: what a graph holds, and the passes that run the
// behaviours' callbacks. Callbacks may stop or destroy what drives the graph; every pass asks
// `keepGoing` after each callback and ends at once when it answers false.

#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/timeline/FrameData.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace engine {
class IExposedPropertyTable;
class PlayableDirector;
}  // namespace engine

namespace engine::detail {

struct PlayableInput {
    int source = -1;
    float weight = 0.0f;
};

struct PlayableNode {
    std::unique_ptr<PlayableBehaviour> behaviour;
    std::vector<PlayableInput> inputs;
    int output = -1;
    double time = 0.0;
    double duration = std::numeric_limits<double>::infinity();
    PlayState playState = PlayState::Playing;
    bool behaviourPlaying = false;  // between OnBehaviourPlay and OnBehaviourPause
};

struct PlayableGraphState {
    std::string name;
    std::vector<PlayableNode> nodes;
    IExposedPropertyTable* resolver = nullptr;
    Ref<Object> resolverObject;  // set when the resolver is an engine object, so it can go
    bool resolverIsObject = false;
    Ref<Object> context;  // the owner, for the log
    bool started = false;
    bool playing = false;
    bool destroyed = false;

    IExposedPropertyTable* currentResolver() const { return resolverIsObject && !resolverObject ? nullptr : resolver; }
};

// A tree to evaluate and the object its callbacks get as player data.
struct GraphRoot {
    int node = -1;
    Object* playerData = nullptr;
};

using KeepGoing = std::function<bool()>;

void StartGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing);
// OnBehaviourPause on every playable that was playing.
void PauseGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing);
// Pause, then OnGraphStop on every playable.
void StopGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing);
// Stop when started, then OnPlayableDestroy on every playable; the graph is invalid afterwards.
void DestroyGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing);
// One frame over the given trees: play-state changes (while the graph plays), PrepareFrame
// top-down, ProcessFrame bottom-up, on the playables whose play state and their consumers' is
// Playing.
void EvaluateGraph(const std::shared_ptr<PlayableGraphState>& graph, std::span<const GraphRoot> roots,
                   const FrameData& frame, const KeepGoing& keepGoing);

// Free graphs made with PlayableGraph::Create, and the area's loop and reset hooks.
void EnsureTimelineHooks();
void AddFreeGraph(std::shared_ptr<PlayableGraphState> graph);
void RemoveFreeGraph(const PlayableGraphState* graph);
void ClearFreeGraphs();
// Enabled directors, advanced after Update (order 10) in the order they were enabled.
void RegisterDirector(PlayableDirector* director);
void UnregisterDirector(PlayableDirector* director);

}  // namespace engine::detail

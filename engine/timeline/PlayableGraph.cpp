/*
 * Runs the life cycle of a graph of playables and delivers its callbacks. Nodes sit in one vector
 * and refer to each other by index; Connect and Disconnect keep both ends of a link in step and
 * the links free of cycles, which the recursive walks rely on. A pass first records the nodes to
 * visit, then calls behaviours one by one, asking a KeepGoing condition after each because a
 * callback can destroy the graph or its director. The started, playing and destroyed flags, with
 * each node's behaviourPlaying, decide which callbacks are due. Free graphs are owned by a static
 * list here, while PlayableGraph handles hold weak references.
 */
#include "engine/timeline/PlayableGraph.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableGraphState.h"
#include "engine/timeline/ScriptPlayable.h"

namespace engine {
namespace detail {
namespace {

// For PlayableGraph::Destroy, whose closing callbacks must all run.
bool always() { return true; }

// Runs one behaviour callback, logging what it throws; false when the pass must end.
template <class F>
bool callBehaviour(const std::shared_ptr<PlayableGraphState>& graph, int index, const KeepGoing& keepGoing, F&& f) {
    // Taken as a raw pointer because a callback may add playables and reallocate the nodes; the
    // behaviour itself, owned through a unique_ptr, does not move. A node without one returns
    // true, so the pass goes on.
    PlayableBehaviour* behaviour = graph->nodes[static_cast<std::size_t>(index)].behaviour.get();
    if (!behaviour) return true;
    const Playable self(graph, index);
    World::call(graph->context.get(), [&] { f(*behaviour, self); });
    return keepGoing();
}

// A snapshot of one node for one pass. Callbacks may rewire the graph while the visits are being
// worked through; such changes to the links show up at the next evaluation.
struct Visit {
    int node;
    Object* playerData;
    FrameData frame;
    bool playing;  // its play state and every consumer's is Playing
};

// Pre-order and post-order visits of one tree (the graph is a forest: Connect refuses cycles).
void collect(const PlayableGraphState& graph, int index, Object* playerData, const FrameData& frame,
             bool consumersPlaying, std::vector<Visit>& pre, std::vector<Visit>& post) {
    const PlayableNode& node = graph.nodes[static_cast<std::size_t>(index)];
    // A paused node makes its whole subtree not playing, but the subtree is still recorded so that
    // its behaviours can be sent OnBehaviourPause.
    const Visit visit{index, playerData, frame, consumersPlaying && node.playState == PlayState::Playing};
    pre.push_back(visit);
    for (const PlayableInput& input : node.inputs) {
        if (input.source < 0) continue;
        FrameData child = frame;
        child.weight = input.weight;
        // Weights multiply down the tree: an input of 0.5 under a node with effective weight 0.8
        // gets 0.4. An input of weight 0 is still visited.
        child.effectiveWeight = frame.effectiveWeight * input.weight;
        collect(graph, input.source, playerData, child, visit.playing, pre, post);
    }
    post.push_back(visit);
}

bool feeds(const PlayableGraphState& graph, int from, int to) {
    // Whether `to` is `from` or one of its (indirect) inputs.
    if (from == to) return true;
    // Ends because existing links hold no cycle. If C feeds B and B feeds A, linking A into C asks
    // feeds(A, C), which goes from A to B to C and answers true, so Connect refuses.
    for (const PlayableInput& input : graph.nodes[static_cast<std::size_t>(from)].inputs)
        if (input.source >= 0 && feeds(graph, input.source, to)) return true;
    return false;
}

// These shared pointers keep a free graph alive; without an entry here it would vanish once no
// call held it.
std::vector<std::shared_ptr<PlayableGraphState>>& freeGraphs() {
    static std::vector<std::shared_ptr<PlayableGraphState>> graphs;
    return graphs;
}

// Roots come in order of creation, with null player data. Linking a root into another playable
// shifts the indexes of those after it.
std::vector<GraphRoot> rootsOf(const PlayableGraphState& graph) {
    std::vector<GraphRoot> roots;
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        if (graph.nodes[i].output < 0) roots.push_back({static_cast<int>(i), nullptr});
    return roots;
}

}  // namespace

// Throws if the handle is invalid; a negative input count becomes 0. A playable joining a started
// graph gets OnGraphStart right after OnPlayableCreate, since StartGraph will not run again for
// it. If OnPlayableCreate destroyed the graph, OnGraphStart is skipped and the returned handle is
// invalid.
Playable AddPlayable(const PlayableGraph& handle, std::unique_ptr<PlayableBehaviour> behaviour, int inputCount) {
    const auto graph = handle.lockState();
    PlayableNode node;
    node.behaviour = std::move(behaviour);
    node.inputs.resize(static_cast<std::size_t>(inputCount < 0 ? 0 : inputCount));
    graph->nodes.push_back(std::move(node));
    const int index = static_cast<int>(graph->nodes.size()) - 1;
    const KeepGoing go = [graph] { return !graph->destroyed; };
    if (callBehaviour(graph, index, go, [](PlayableBehaviour& b, Playable p) { b.OnPlayableCreate(p); }) &&
        graph->started)
        callBehaviour(graph, index, go, [](PlayableBehaviour& b, Playable p) { b.OnGraphStart(p); });
    return Playable(graph, index);
}

void StartGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing) {
    if (graph->started || graph->destroyed) return;
    // Set before the callbacks, so a Play or Evaluate called from OnGraphStart does not start the
    // graph again.
    graph->started = true;
    for (std::size_t i = 0; i < graph->nodes.size(); ++i)
        if (!callBehaviour(graph, static_cast<int>(i), keepGoing,
                           [](PlayableBehaviour& b, Playable p) { b.OnGraphStart(p); }))
            return;
}

void PauseGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing) {
    FrameData frame;
    frame.effectivePlayState = PlayState::Paused;
    for (std::size_t i = 0; i < graph->nodes.size(); ++i) {
        // Only a behaviour whose last notice was OnBehaviourPlay is told, which keeps the two
        // callbacks paired; the flag is cleared first so a nested pause does not repeat it.
        if (!graph->nodes[i].behaviourPlaying) continue;
        graph->nodes[i].behaviourPlaying = false;
        if (!callBehaviour(graph, static_cast<int>(i), keepGoing,
                           [&frame](PlayableBehaviour& b, Playable p) { b.OnBehaviourPause(p, frame); }))
            return;
    }
}

// Pauses come before stops. A graph that was not started gets no OnGraphStop, and clearing started
// lets a later Play raise OnGraphStart again.
void StopGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing) {
    graph->playing = false;
    PauseGraph(graph, keepGoing);
    // PauseGraph returns nothing when cut short, so the condition is asked again here.
    if (!keepGoing() || !graph->started) return;
    graph->started = false;
    for (std::size_t i = 0; i < graph->nodes.size(); ++i)
        if (!callBehaviour(graph, static_cast<int>(i), keepGoing,
                           [](PlayableBehaviour& b, Playable p) { b.OnGraphStop(p); }))
            return;
}

void DestroyGraph(const std::shared_ptr<PlayableGraphState>& graph, const KeepGoing& keepGoing) {
    if (graph->destroyed) return;
    StopGraph(graph, keepGoing);
    // The condition is tested before the first call as well, because StopGraph may have ended
    // early.
    for (std::size_t i = 0; i < graph->nodes.size() && keepGoing(); ++i)
        callBehaviour(graph, static_cast<int>(i), keepGoing,
                      [](PlayableBehaviour& b, Playable p) { b.OnPlayableDestroy(p); });
    // Marked last, so the callbacks above still see valid handles.
    graph->destroyed = true;
}

// Takes three passes over the recorded visits: play and pause changes, PrepareFrame with consumers
// first, then ProcessFrame with inputs first, so a mixer processes after the playables it mixes.
void EvaluateGraph(const std::shared_ptr<PlayableGraphState>& graph, std::span<const GraphRoot> roots,
                   const FrameData& frame, const KeepGoing& keepGoing) {
    if (graph->destroyed) return;
    std::vector<Visit> pre;
    std::vector<Visit> post;
    for (const GraphRoot& root : roots) {
        // Roots naming no node are skipped.
        if (root.node < 0 || static_cast<std::size_t>(root.node) >= graph->nodes.size()) continue;
        collect(*graph, root.node, root.playerData, frame, true, pre, post);
    }
    // Play and pause notices are sent only while the graph plays; evaluating a paused graph still
    // prepares and processes its frame.
    if (graph->playing)
        for (const Visit& v : pre) {
            PlayableNode& node = graph->nodes[static_cast<std::size_t>(v.node)];
            // Notifies on a change only: a clip active for ten frames running gets OnBehaviourPlay
            // on the first of them.
            if (node.behaviourPlaying == v.playing) continue;
            node.behaviourPlaying = v.playing;
            const bool ok =
                v.playing ? callBehaviour(graph, v.node, keepGoing,
                                          [&v](PlayableBehaviour& b, Playable p) { b.OnBehaviourPlay(p, v.frame); })
                          : callBehaviour(graph, v.node, keepGoing,
                                          [&v](PlayableBehaviour& b, Playable p) { b.OnBehaviourPause(p, v.frame); });
            if (!ok) return;
        }
    for (const Visit& v : pre)
        if (v.playing && !callBehaviour(graph, v.node, keepGoing,
                                        [&v](PlayableBehaviour& b, Playable p) { b.PrepareFrame(p, v.frame); }))
            return;
    for (const Visit& v : post)
        if (v.playing && !callBehaviour(graph, v.node, keepGoing, [&v](PlayableBehaviour& b, Playable p) {
                b.ProcessFrame(p, v.frame, v.playerData);
            }))
            return;
}

void AddFreeGraph(std::shared_ptr<PlayableGraphState> graph) {
    EnsureTimelineHooks();
    freeGraphs().push_back(std::move(graph));
}

// Matches by address and does nothing for a graph that is not listed, such as a director's.
void RemoveFreeGraph(const PlayableGraphState* graph) {
    std::erase_if(freeGraphs(), [graph](const auto& g) { return g.get() == graph; });
}

// Drops the graphs without raising OnGraphStop or OnPlayableDestroy; their handles turn invalid as
// the last owner goes.
void ClearFreeGraphs() { freeGraphs().clear(); }

}  // namespace detail

PlayableGraph PlayableGraph::Create(std::string name) {
    auto state = std::make_shared<detail::PlayableGraphState>();
    state->name = std::move(name);
    // The handle is made before the state is moved into the list, which then owns it.
    PlayableGraph graph(state);
    detail::AddFreeGraph(std::move(state));
    return graph;
}

// Does nothing on an invalid handle instead of throwing. The local reference keeps the state alive
// through the callbacks and the removal.
void PlayableGraph::Destroy() {
    const auto state = state_.lock();
    if (!state || state->destroyed) return;
    detail::DestroyGraph(state, detail::always);
    detail::RemoveFreeGraph(state.get());
}

// Tests the flag as well as the pointer, because a running pass can hold a destroyed graph's state
// a little longer.
bool PlayableGraph::IsValid() const noexcept {
    const auto state = state_.lock();
    return state && !state->destroyed;
}

std::shared_ptr<detail::PlayableGraphState> PlayableGraph::lockState() const {
    auto state = state_.lock();
    if (!state || state->destroyed) throw PlayableException("The PlayableGraph is invalid: it is null or destroyed.");
    return state;
}

bool PlayableGraph::IsPlaying() const { return lockState()->playing; }

// Raises OnGraphStart on the first call; OnBehaviourPlay waits for the next Evaluate, which
// compares each node with its last notice.
void PlayableGraph::Play() {
    const auto state = lockState();
    detail::StartGraph(state, [state] { return !state->destroyed; });
    state->playing = true;
}

void PlayableGraph::Stop() {
    const auto state = lockState();
    detail::StopGraph(state, [state] { return !state->destroyed; });
}

// Does not need Play first: an unstarted graph is started here, and times advance whether or not
// the graph is playing.
void PlayableGraph::Evaluate(float deltaTime) {
    const auto state = lockState();
    detail::StartGraph(state, [state] { return !state->destroyed; });
    if (state->destroyed) return;
    const std::vector<detail::GraphRoot> roots = detail::rootsOf(*state);
    // Playing playables advance, each at the pace its consumers let it (paused trees hold).
    std::vector<detail::Visit> pre;
    // Filled because collect requires it; only the pre-order list is read.
    std::vector<detail::Visit> post;
    for (const detail::GraphRoot& root : roots)
        detail::collect(*state, root.node, nullptr, FrameData{}, true, pre, post);
    // Times move before EvaluateGraph, so PrepareFrame already sees the new one: a node at 1.0
    // with a step of 0.25 reads 1.25.
    for (const detail::Visit& v : pre)
        if (v.playing) state->nodes[static_cast<std::size_t>(v.node)].time += deltaTime;
    FrameData frame;
    frame.frameId = static_cast<std::uint64_t>(Time::frameCount());
    frame.deltaTime = deltaTime;
    frame.evaluationType = FrameData::EvaluationType::Evaluate;
    frame.effectivePlayState = state->playing ? PlayState::Playing : PlayState::Paused;
    detail::EvaluateGraph(state, roots, frame, [state] { return !state->destroyed; });
}

IExposedPropertyTable* PlayableGraph::GetResolver() const { return lockState()->currentResolver(); }

// A resolver that is also an Object is kept as a Ref too, so its destruction can be noticed. Null
// clears all three fields.
void PlayableGraph::SetResolver(IExposedPropertyTable* resolver) {
    const auto state = lockState();
    state->resolver = resolver;
    Object* object = dynamic_cast<Object*>(resolver);
    state->resolverIsObject = object != nullptr;
    state->resolverObject = Ref<Object>(object);
}

int PlayableGraph::GetPlayableCount() const { return static_cast<int>(lockState()->nodes.size()); }

int PlayableGraph::GetRootPlayableCount() const { return static_cast<int>(detail::rootsOf(*lockState()).size()); }

Playable PlayableGraph::GetRootPlayable(int index) const {
    const auto state = lockState();
    const auto roots = detail::rootsOf(*state);
    // Out of range gives the null playable, not an exception.
    if (index < 0 || static_cast<std::size_t>(index) >= roots.size()) return Playable::Null;
    return Playable(state_, roots[static_cast<std::size_t>(index)].node);
}

// Throws only when this graph is invalid; other failures are logged and return false. All checks
// come before the first write, so a refused link changes nothing.
bool PlayableGraph::Connect(const Playable& source, int sourceOutputPort, const Playable& destination,
                            int destinationInputPort) {
    const auto state = lockState();
    auto refuse = [](const std::string& why) {
        Debug::LogError("PlayableGraph.Connect: " + why);
        return false;
    };
    if (!source.IsValid() || !destination.IsValid()) return refuse("the source or the destination is invalid.");
    if (source.lockGraph() != state || destination.lockGraph() != state)
        return refuse("the playables belong to another graph.");
    // A node stores a single output index, so port 0 is the only one.
    if (sourceOutputPort != 0) return refuse("output port " + std::to_string(sourceOutputPort) + " does not exist.");
    auto& dest = state->nodes[static_cast<std::size_t>(destination.index())];
    if (destinationInputPort < 0 || static_cast<std::size_t>(destinationInputPort) >= dest.inputs.size())
        return refuse("input port " + std::to_string(destinationInputPort) + " is out of range (" +
                      std::to_string(dest.inputs.size()) + " inputs).");
    if (dest.inputs[static_cast<std::size_t>(destinationInputPort)].source >= 0)
        return refuse("input port " + std::to_string(destinationInputPort) + " is already connected.");
    auto& src = state->nodes[static_cast<std::size_t>(source.index())];
    if (src.output >= 0) return refuse("the source already feeds another playable.");
    if (detail::feeds(*state, source.index(), destination.index())) return refuse("the link would close a cycle.");
    // Both ends are written together: the walks follow the inputs, while rootsOf and the check for
    // a busy source read output. The input's weight is left as it was.
    dest.inputs[static_cast<std::size_t>(destinationInputPort)].source = source.index();
    src.output = destination.index();
    return true;
}

// Silent on an invalid playable, a foreign graph or a bad port. The source becomes a root again,
// and the port keeps its weight.
void PlayableGraph::Disconnect(const Playable& destination, int inputPort) {
    const auto state = lockState();
    if (!destination.IsValid() || destination.lockGraph() != state) return;
    auto& inputs = state->nodes[static_cast<std::size_t>(destination.index())].inputs;
    if (inputPort < 0 || static_cast<std::size_t>(inputPort) >= inputs.size()) return;
    auto& input = inputs[static_cast<std::size_t>(inputPort)];
    if (input.source >= 0) state->nodes[static_cast<std::size_t>(input.source)].output = -1;
    input.source = -1;
}

// Compares the owners behind the weak pointers, which still works after the graph is gone: two
// handles to one expired graph stay equal, and so do two empty handles.
bool operator==(const PlayableGraph& a, const PlayableGraph& b) noexcept {
    return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
}

}  // namespace engine

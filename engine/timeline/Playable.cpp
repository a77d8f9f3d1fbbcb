#include "engine/timeline/Playable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/PlayableGraphState.h"
#include "engine/timeline/ScriptPlayable.h"

namespace engine {
namespace {

detail::PlayableNode& nodeOf(const std::shared_ptr<detail::PlayableGraphState>& graph, int index) {
    return graph->nodes[static_cast<std::size_t>(index)];
}

}  // namespace

const Playable Playable::Null;

Playable Playable::Create(const PlayableGraph& graph, int inputCount) {
    return detail::AddPlayable(graph, nullptr, inputCount);
}

bool Playable::IsValid() const noexcept {
    const auto graph = graph_.lock();
    return graph && !graph->destroyed && index_ >= 0 && static_cast<std::size_t>(index_) < graph->nodes.size();
}

std::shared_ptr<detail::PlayableGraphState> Playable::lockGraph() const {
    auto graph = graph_.lock();
    if (!graph || graph->destroyed || index_ < 0 || static_cast<std::size_t>(index_) >= graph->nodes.size())
        throw PlayableException("The playable is invalid: it is null or its graph has been destroyed.");
    return graph;
}

PlayableGraph Playable::GetGraph() const { return PlayableGraph(lockGraph()); }

int Playable::GetInputCount() const {
    const auto graph = lockGraph();
    return static_cast<int>(nodeOf(graph, index_).inputs.size());
}

void Playable::SetInputCount(int count) {
    const auto graph = lockGraph();
    auto& inputs = nodeOf(graph, index_).inputs;
    if (count < 0) count = 0;
    for (std::size_t i = static_cast<std::size_t>(count); i < inputs.size(); ++i)
        if (inputs[i].source >= 0) nodeOf(graph, inputs[i].source).output = -1;
    inputs.resize(static_cast<std::size_t>(count));
}

Playable Playable::GetInput(int inputPort) const {
    const auto graph = lockGraph();
    const auto& inputs = nodeOf(graph, index_).inputs;
    if (inputPort < 0 || static_cast<std::size_t>(inputPort) >= inputs.size()) return Null;
    const int source = inputs[static_cast<std::size_t>(inputPort)].source;
    return source < 0 ? Null : Playable(graph_, source);
}

float Playable::GetInputWeight(int inputPort) const {
    const auto graph = lockGraph();
    const auto& inputs = nodeOf(graph, index_).inputs;
    if (inputPort < 0 || static_cast<std::size_t>(inputPort) >= inputs.size())
        return std::numeric_limits<float>::quiet_NaN();
    return inputs[static_cast<std::size_t>(inputPort)].weight;
}

int Playable::GetInputWeights(int firstPort, std::span<float> out) const {
    const auto graph = lockGraph();
    const auto& inputs = nodeOf(graph, index_).inputs;
    if (firstPort < 0 || static_cast<std::size_t>(firstPort) >= inputs.size()) return 0;
    const std::size_t count = std::min(out.size(), inputs.size() - static_cast<std::size_t>(firstPort));
    for (std::size_t i = 0; i < count; ++i) out[i] = inputs[static_cast<std::size_t>(firstPort) + i].weight;
    return static_cast<int>(count);
}

void Playable::SetInputWeight(int inputPort, float weight) {
    const auto graph = lockGraph();
    auto& inputs = nodeOf(graph, index_).inputs;
    if (inputPort < 0 || static_cast<std::size_t>(inputPort) >= inputs.size()) {
        Debug::LogError("Playable.SetInputWeight: input port " + std::to_string(inputPort) + " is out of range (" +
                        std::to_string(inputs.size()) + " inputs).");
        return;
    }
    inputs[static_cast<std::size_t>(inputPort)].weight = weight;
}

Playable Playable::GetOutput() const {
    const auto graph = lockGraph();
    const int output = nodeOf(graph, index_).output;
    return output < 0 ? Null : Playable(graph_, output);
}

double Playable::GetTime() const { return nodeOf(lockGraph(), index_).time; }
void Playable::SetTime(double value) { nodeOf(lockGraph(), index_).time = value; }
double Playable::GetDuration() const { return nodeOf(lockGraph(), index_).duration; }
void Playable::SetDuration(double value) { nodeOf(lockGraph(), index_).duration = value; }
PlayState Playable::GetPlayState() const { return nodeOf(lockGraph(), index_).playState; }
void Playable::Play() { nodeOf(lockGraph(), index_).playState = PlayState::Playing; }
void Playable::Pause() { nodeOf(lockGraph(), index_).playState = PlayState::Paused; }

PlayableBehaviour* Playable::behaviour() const { return nodeOf(lockGraph(), index_).behaviour.get(); }

bool operator==(const Playable& a, const Playable& b) noexcept {
    const bool aValid = a.IsValid();
    const bool bValid = b.IsValid();
    if (!aValid || !bValid) return aValid == bValid;
    return a.index_ == b.index_ && !a.graph_.owner_before(b.graph_) && !b.graph_.owner_before(a.graph_);
}

}  // namespace engine

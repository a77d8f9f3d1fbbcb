#pragma once
// A playable: a node of a PlayableGraph with inputs (each with a weight), a local time, a
// duration and a play state, and for script playables a behaviour that receives the graph's
// callbacks. A Playable is a handle: copies name the same node, and a handle whose graph is gone
// is invalid (IsNull). Using an invalid handle throws PlayableException.

#include <memory>
#include <span>
#include <stdexcept>

#include "engine/timeline/FrameData.h"

namespace engine {

class PlayableBehaviour;
class PlayableGraph;

namespace detail {
struct PlayableGraphState;
}

class PlayableException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Playable {
public:
    static const Playable Null;

    Playable() = default;
    // A playable without a behaviour (the default mixer of a track, for one).
    static Playable Create(const PlayableGraph& graph, int inputCount = 0);

    bool IsValid() const noexcept;
    bool IsNull() const noexcept { return !IsValid(); }
    PlayableGraph GetGraph() const;

    int GetInputCount() const;
    // New ports are unconnected with weight 0; removed ports disconnect their inputs.
    void SetInputCount(int count);
    // Null for a port out of range or not connected.
    Playable GetInput(int inputPort) const;
    // NaN for a port out of range.
    float GetInputWeight(int inputPort) const;
    // The weights of the ports from firstPort on, as many as `out` holds; how many were written
    // (0 from the last port on). One graph lookup for a run of ports, for mixers that read every
    // input each frame.
    int GetInputWeights(int firstPort, std::span<float> out) const;
    // A port out of range is refused with an error in the log.
    void SetInputWeight(int inputPort, float weight);
    // The consumer this playable feeds, or Null.
    Playable GetOutput() const;

    double GetTime() const;
    void SetTime(double value);
    // Seconds; infinite unless set (a director sets its clips' to the clips' lengths).
    double GetDuration() const;
    void SetDuration(double value);
    PlayState GetPlayState() const;
    void Play();
    void Pause();

    // The script behaviour, or null for a plain playable (ScriptPlayable<T> gives it typed).
    PlayableBehaviour* behaviour() const;

    friend bool operator==(const Playable& a, const Playable& b) noexcept;

    // Internal to the graph.
    Playable(std::weak_ptr<detail::PlayableGraphState> graph, int index) noexcept
        : graph_(std::move(graph)), index_(index) {}
    int index() const noexcept { return index_; }
    std::shared_ptr<detail::PlayableGraphState> lockGraph() const;  // throws when invalid

private:
    std::weak_ptr<detail::PlayableGraphState> graph_;
    int index_ = -1;
};

}  // namespace engine

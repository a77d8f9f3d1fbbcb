#pragma once
// A graph of playables. A director owns the graph of what it plays and drives it with the loop's
// time; PlayableGraph::Create makes a free graph for code that builds and evaluates one itself
// (it lives until Destroy or the stand-in's reset, and advances only through Evaluate).
// A PlayableGraph is a handle: copies name the same graph.

#include <memory>
#include <string>

#include "engine/timeline/Playable.h"

namespace engine {

class IExposedPropertyTable;

class PlayableGraph {
public:
    PlayableGraph() = default;
    static PlayableGraph Create(std::string name = {});
    // Stops the graph and destroys its playables (OnPlayableDestroy); free graphs only.
    void Destroy();

    bool IsValid() const noexcept;
    bool IsPlaying() const;
    // OnGraphStart the first time, then the playables count as playing (OnBehaviourPlay).
    void Play();
    // OnBehaviourPause where playing, then OnGraphStop.
    void Stop();
    // One frame: advances the playing playables' time by deltaTime, then PrepareFrame on every
    // playing playable from the outputs down and ProcessFrame from the inputs up.
    void Evaluate(float deltaTime = 0.0f);

    // Where exposed references of the graph's assets are resolved (the director).
    IExposedPropertyTable* GetResolver() const;
    void SetResolver(IExposedPropertyTable* resolver);

    int GetPlayableCount() const;
    // Playables that feed no other.
    int GetRootPlayableCount() const;
    Playable GetRootPlayable(int index) const;

    // Feeds source into destination's port. Refused (false, with an error) when the port is out of
    // range or taken, the source already feeds a playable, the two are of different graphs, or
    // the link would close a cycle.
    bool Connect(const Playable& source, int sourceOutputPort, const Playable& destination, int destinationInputPort);
    void Disconnect(const Playable& destination, int inputPort);

    friend bool operator==(const PlayableGraph& a, const PlayableGraph& b) noexcept;

    // Internal.
    explicit PlayableGraph(std::weak_ptr<detail::PlayableGraphState> state) noexcept : state_(std::move(state)) {}
    std::shared_ptr<detail::PlayableGraphState> lockState() const;  // throws when invalid
    const std::weak_ptr<detail::PlayableGraphState>& weakState() const noexcept { return state_; }

private:
    std::weak_ptr<detail::PlayableGraphState> state_;
};

}  // namespace engine

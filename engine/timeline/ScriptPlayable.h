#pragma once
// A playable with a behaviour of type T.

#include <memory>
#include <type_traits>

#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/PlayableGraph.h"

namespace engine {

namespace detail {
// Adds a node with the behaviour to the graph and raises its OnPlayableCreate (and OnGraphStart
// when the graph has started).
Playable AddPlayable(const PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, int inputCount);
}  // namespace detail

template <class T>
class ScriptPlayable : public Playable {
    static_assert(std::is_base_of_v<PlayableBehaviour, T>, "ScriptPlayable takes a PlayableBehaviour class");

public:
    ScriptPlayable() = default;
    // The playable seen with its behaviour's type; throws PlayableException when the behaviour is
    // not a T (a null playable stays null).
    explicit ScriptPlayable(const Playable& playable) : Playable(playable) {
        if (playable.IsValid() && !dynamic_cast<T*>(playable.behaviour()))
            throw PlayableException("The playable's behaviour is not of the requested ScriptPlayable type.");
    }

    static ScriptPlayable Create(const PlayableGraph& graph, int inputCount = 0) {
        return ScriptPlayable(detail::AddPlayable(graph, std::make_unique<T>(), inputCount));
    }
    // The new behaviour is a copy of the template.
    static ScriptPlayable Create(const PlayableGraph& graph, const T& templateBehaviour, int inputCount = 0) {
        return ScriptPlayable(detail::AddPlayable(graph, std::make_unique<T>(templateBehaviour), inputCount));
    }

    T* GetBehaviour() const { return IsValid() ? dynamic_cast<T*>(behaviour()) : nullptr; }
};

}  // namespace engine

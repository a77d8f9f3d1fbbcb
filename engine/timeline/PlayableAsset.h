#pragma once
// An asset that a director or a timeline clip plays: it makes the playable that stands for it in
// the graph. Clip assets derive from it and give their behaviours from a template.

#include <limits>

#include "engine/scene/ScriptableObject.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/PlayableGraph.h"

namespace engine {

// What a clip asset lets the editor do with its clips; none is 0.
enum class ClipCaps {
    None = 0,
    Looping = 1,
    Extrapolation = 2,
    ClipIn = 4,
    SpeedMultiplier = 8,
    Blending = 16,
    All = 31
};

class PlayableAsset : public ScriptableObject {
public:
    PlayableAsset() = default;

    // The playable for this asset in the graph; `owner` is the playing director's object. The
    // default is a plain playable.
    virtual Playable CreatePlayable(PlayableGraph graph, GameObject* owner);
    // Seconds; infinite unless the asset knows its length.
    virtual double duration() const { return std::numeric_limits<double>::infinity(); }
    virtual ClipCaps clipCaps() const { return ClipCaps::None; }

protected:
    PlayableAsset(const PlayableAsset&) = default;
};

}  // namespace engine

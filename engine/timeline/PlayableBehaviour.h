#pragma once
// The script side of a playable: derive from it and override the callbacks the graph makes.
// Behaviours are copied from a template when their playable is created, so keep them copyable.

#include "engine/timeline/FrameData.h"
#include "engine/timeline/Playable.h"

namespace engine {

class Object;

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    // The graph starts (first play or evaluation) and stops (Stop, or its owner goes).
    virtual void OnGraphStart(Playable) {}
    virtual void OnGraphStop(Playable) {}
    virtual void OnPlayableCreate(Playable) {}
    virtual void OnPlayableDestroy(Playable) {}
    // The playable starts or stops playing: its clip became active or inactive, or the graph
    // was played, paused or stopped.
    virtual void OnBehaviourPlay(Playable, const FrameData&) {}
    virtual void OnBehaviourPause(Playable, const FrameData&) {}
    // Each evaluated frame: PrepareFrame from the outputs down, then ProcessFrame from the inputs
    // up, with the object the playable's track is bound to (null when unbound).
    virtual void PrepareFrame(Playable, const FrameData&) {}
    virtual void ProcessFrame(Playable, const FrameData&, Object*) {}

protected:
    PlayableBehaviour() = default;
    PlayableBehaviour(const PlayableBehaviour&) = default;
    PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
};

}  // namespace engine

#include "engine/core/MonoBehaviour.h"

#include "engine/core/World.h"

namespace engine {

MonoBehaviour::MonoBehaviour() { detail::World::get().registerBehaviour(this); }

MonoBehaviour::MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {
    detail::World::get().registerBehaviour(this);
}

MonoBehaviour::~MonoBehaviour() { detail::World::get().unregisterBehaviour(this); }

void MonoBehaviour::onAwake() { Awake(); }

void MonoBehaviour::onEnabled() {
    // Queued first: OnEnable may destroy this behaviour, and the queue holds a checked reference.
    if (!started_ && !startQueued_) detail::World::get().queueStart(this);
    OnEnable();
}

void MonoBehaviour::onDisabled() { OnDisable(); }

void MonoBehaviour::onDestroying() { OnDestroy(); }

}  // namespace engine

#pragma once
// Keeps the widget kit's UI root (the nearest object at or above this one that carries it) alive
// across scene loads when asked to, and remembers which instance woke last.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class NGUIPersistentRoot : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIPersistentRoot, engine::MonoBehaviour>& c);

    bool dontDestroyRootOnLoad = false;

    // The object of the instance that woke last; none once it is destroyed.
    static engine::GameObject* host() { return host_.get(); }

    void Awake() override;
    // Nothing to start: the root's place is settled in Awake.
    void Start() override {}

private:
    static inline engine::Ref<engine::GameObject> host_;
};

}  // namespace dialogue

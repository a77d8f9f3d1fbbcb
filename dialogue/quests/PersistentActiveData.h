#pragma once
// Turns a GameObject on or off from a condition whenever saved state is applied, so that an
// object removed in the story stays removed after a load.

#include "dialogue/quests/Condition.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class PersistentActiveData : public engine::MonoBehaviour {
public:
    // The GameObject to set active or inactive based on the Condition below.
    engine::Ref<engine::GameObject> target;
    Condition condition;

    static void Describe(engine::reflection::ClassBuilder<PersistentActiveData, engine::MonoBehaviour>& c);

    void OnEnable() override;
    void OnDisable() override;
    void OnApplyPersistentData();
};

}  // namespace dialogue

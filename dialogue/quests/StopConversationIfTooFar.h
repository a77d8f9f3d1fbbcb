#pragma once
// On a conversation participant: ends the running conversation when the conversation's actor
// is farther than maxDistance from this object at one of the checks, made every
// monitorFrequency seconds of the dialogue clock. One monitor at a time; it stops when the
// conversation ends and when this component is disabled (coroutines would run on otherwise).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace dialogue {

class StopConversationIfTooFar : public engine::MonoBehaviour {
public:
    float maxDistance = 5.0f;
    float monitorFrequency = 1.0f;

    static void Describe(engine::reflection::ClassBuilder<StopConversationIfTooFar, engine::MonoBehaviour>& c);

    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);
    void OnDisable() override;
    engine::IEnumerator Monitor(engine::Ref<engine::Transform> actor);
};

}  // namespace dialogue

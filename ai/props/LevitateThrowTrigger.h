#pragma once
// A one-shot trap: when the player enters, the loose bodies of an area rise, spin and hover, then
// are hurled at the intruder's chest and fall normally again. The bodies are collected at Start
// from a sphere or box area (each body once), or set by hand.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class LevitateThrowTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LevitateThrowTrigger, engine::MonoBehaviour>& c);
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool Triggered = false;
    bool CollectOnStart = true;
    int Layers = ~(1 << 31);
    engine::Ref<engine::Collider> Area;
    std::vector<engine::Ref<engine::Rigidbody>> Bodies;
    std::string TriggerTag;
    engine::UnityEvent<> Started, Lifted, Thrown, Finished;
    float StartDelay = 0.5f;
    float LiftMin = 1.0f, LiftMax = 2.0f;
    float HoverDrag = 2.0f, HoverAngularDrag = 3.0f;
    float HoverGain = 3.0f;
    float HoverTime = 2.0f;
    float SpinMin = 0.0f, SpinMax = 10.0f;
    float ThrowMin = 5.0f, ThrowMax = 10.0f;
    float RecoverDelay = 1.0f;
    float AimHeight = 1.4f;

    LevitateThrowTrigger();

private:
    void Collect();
    void Append(engine::Rigidbody* body);
    engine::IEnumerator Sequence(engine::Ref<engine::Transform> intruder);
};

}  // namespace ai

#pragma once
// Level components that tie scene objects to the soldiers: a trigger that now and then sends one
// nearby soldier to a spot to play an animation there, a pushable cover that frees the node riding
// on it, and a swap of an object's materials (with an effect) once a watched health took enough.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace ai {

class AgentHealth;
class CoverNode;

class ScriptedMoveTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ScriptedMoveTrigger, engine::MonoBehaviour>& c);
    void Start() override;
    void OnDrawGizmos() override;
    void Arm() noexcept { Armed = true; }
    void Disarm() noexcept { Armed = false; }
    // One attempt: the first soldier in range that takes the move disarms the trigger.
    bool TryOnce();

    std::vector<int> Teams;
    float Radius = 20.0f;
    float Interval = 1.0f;
    engine::Ref<engine::Transform> Destination;
    std::string AnimationName;
    std::string DoneMessage;
    bool OnlyWhenAlerted = false;
    bool Armed = true;
    bool ShowGizmo = true;
    float Chance = 0.1f;
    float AnimationTime = 1.0f;
    // Attempts that passed the chance (the tests and the level's debugging read it).
    int Fired = 0;

private:
    engine::IEnumerator Loop();
};

class PushableCover : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PushableCover, engine::MonoBehaviour>& c);
    void Start() override;
    void OnDrawGizmos() override;
    // The message Push: a switch's message or a scene event starts it.
    void Push();
    engine::Vector3 Direction() const;

    engine::Ref<engine::Rigidbody> Body;
    float PushForce = 100.0f;
    bool Refreeze = false;
    float RefreezeDelay = 2.0f;
    engine::Vector3 PushDirection{0.0f, 0.0f, 1.0f};
    bool ShowGizmo = false;
    engine::Ref<CoverNode> LinkedNode;

private:
    engine::IEnumerator PushRoutine();
};

// Watches the damage an AgentHealth took since Start, checked every frame; swaps and spawns once.
class DamageMaterialSwap : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DamageMaterialSwap, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    float DamageTaken() const;

    bool Enabled = true;
    engine::Ref<AgentHealth> Watched;
    float Threshold = 1.0f;
    std::vector<engine::Ref<engine::Material>> Materials;
    engine::Ref<engine::GameObject> EffectPrefab;
    engine::Ref<engine::Renderer> TargetRenderer;
    engine::Ref<engine::Transform> EffectAnchor;
    bool ParentEffect = false;
    bool Swapped = false;

private:
    float startHealth_ = 0.0f;
};

}  // namespace ai

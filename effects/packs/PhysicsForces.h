#pragma once
// Effects that push the physical world: PhysicsForceCurves pushes (or, with a negative force,
// pulls) every body within its radius by a curve over time and may shrink, drag or destroy what
// it catches; ForwardForce pushes its own body forwards each physics step; RigidbodyFreezeTimer
// lets a body fall, then freezes it; SwapToObjectOnCollision shows a replacement on the first
// collision; SpinOnForwardAxis spins about the local forward axis, optionally until the effect
// controller reports a collision.

#include <string>

#include "effects/controller/EffectController.h"
#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

class PhysicsForceCurves : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PhysicsForceCurves, engine::MonoBehaviour>& c);

    float radius = 5.0f;
    float force = 1.0f;
    engine::AnimationCurve forceCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::ForceMode forceMode = engine::ForceMode::Force;
    float duration = 1.0f;
    float curveMultiplier = 1.0f;
    bool loop = false;
    float destroyDistance = -1.0f;
    bool scaleByCurve = false;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
    bool upwardMode = false;
    engine::AnimationCurve dragCurve = engine::AnimationCurve::EaseInOut(0, 0, 0, 1);
    float dragTime = -1.0f;
    float dragMultiplier = -1.0f;
    std::string nameFilter;

    float forceMultiplier = 1.0f;
    bool running = false;
    float startTime = 0.0f;

    void OnEnable() override;
    void Update() override;
};

class ForwardForce : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ForwardForce, engine::MonoBehaviour>& c);
    float power = 1.0f;
    engine::ForceMode forceMode = engine::ForceMode::Force;

    void Start() override;
    void FixedUpdate() override;
    // A pooled effect starts still: the reset runs when it is enabled.
    void OnEnable() override;

private:
    NotCopied<engine::Ref<engine::Rigidbody>> body_;
};

class RigidbodyFreezeTimer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RigidbodyFreezeTimer, engine::MonoBehaviour>& c);
    float freezeDelay = 6.0f;

    void OnEnable() override;
    void Freeze();
};

class SwapToObjectOnCollision : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SwapToObjectOnCollision, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> replacement;
    bool swapped() const noexcept { return swapped_.value; }

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    NotCopied<bool> swapped_;
};

class SpinOnForwardAxis : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SpinOnForwardAxis, engine::MonoBehaviour>& c);
    float spinSpeed = 1.0f;
    float spinDuration = 1.0f;
    float startDelay = 0.0f;
    float accelerationTime = 0.0f;
    bool stopOnCollision = false;
    engine::Ref<EffectController> effectController;

    bool spinning() const noexcept { return spinning_.value; }
    float currentSpeed() const noexcept { return speed_.value; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Begin();

private:
    void OnControllerCollision(engine::Object* sender, const CollisionInfo& info);
    NotCopied<bool> spinning_;
    NotCopied<float> speed_;
    NotCopied<float> elapsed_;
};

}  // namespace effects

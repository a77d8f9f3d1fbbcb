#pragma once
// PulseScale: scales its object along a quarter of a sine (π/2 × period seconds) and stops at
// the peak: mode 0 grows from zero to maxScale × the initial scale, mode 1 shrinks from there
// to zero, mode 5 shrinks only once its effect's controller reported a collision. Other modes
// do nothing.
//
// ParticleVisibilitySwitch: plays or stops every particle system of its effect whenever the
// controller's isVisible changes.

#include <vector>

#include "effects/controller/EffectController.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"

namespace effects {

class PulseScale : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PulseScale, engine::MonoBehaviour>& c);

    int scaleMode = 0;
    float period = 1.0f;
    float maxScale = 2.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnEffectCollision(engine::Object* sender, const CollisionInfo& info);
    void Reset();

    bool running() const noexcept { return running_; }

private:
    engine::Vector3 initialScale_;
    float startTime_ = 0.0f;
    float previousSine_ = 0.0f;
    bool needsStartTime_ = true;
    bool running_ = true;
    bool collided_ = false;
    NotCopied<bool> initialised_;
    engine::Ref<EffectController> controller_;
};

class ParticleVisibilitySwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleVisibilitySwitch, engine::MonoBehaviour>& c) {}

    void Start() override;
    void Update() override;

private:
    engine::Ref<EffectController> controller_;
    std::vector<engine::Ref<engine::ParticleSystem>> systems_;
    bool lastVisible_ = true;
};

}  // namespace effects

#pragma once
// ParticleTurbulence: a scrolling field of Perlin noise pushes the particles of the system on its
// object (positions, velocities, or steering). Reading and writing every particle is costly, so
// it runs at a limited rate tied to the display's vertical sync and touches half the particles
// per pass (the noise is doubled to make up). A rate of 0 runs no pass. A particle whose age
// factor falls below the lifetime threshold is left as it is; the pass still writes the others
// back and moves on to the next slice.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ClassBuilder.h"
#include "effects/controller/EffectEvents.h"

namespace effects {

enum class TurbulenceMode { Position = 0, Velocity = 1, VelocitySteer = 2 };
enum class TurbulenceQuality { High = 0, Medium = 1 };

class ParticleTurbulence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleTurbulence, engine::MonoBehaviour>& c);

    float strength = 1.0f;
    bool useLifetimeCurve = false;
    float startDelay = 0.0f;
    engine::AnimationCurve lifetimeCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::Vector3 frequency = engine::Vector3(1, 1, 1);
    engine::Vector3 scrollSpeed = engine::Vector3(0.5f, 0.5f, 0.5f);
    engine::Vector3 amplitude = engine::Vector3(5, 5, 5);
    engine::Vector3 velocityBias = engine::Vector3(0, 0, 0);
    bool useGlobalTime = true;
    TurbulenceMode mode = TurbulenceMode::Position;
    TurbulenceQuality quality = TurbulenceQuality::High;
    float lifetimeThreshold = 0.0f;
    engine::AnimationCurve distanceCurve = engine::AnimationCurve::Constant(0, 1, 1);
    float maxDistance = -1.0f;

    int sliceIndex() const noexcept { return sliceIndex_.value; }
    float rate() const noexcept { return rate_.value; }
    int passes() const noexcept { return passes_.value; }

    void Start() override;
    void OnEnable() override;
    void OnValidate() override;
    void Update() override;

    // One pass over the current slice with frame time `dt` (the benchmark drives it directly).
    void Pass(float dt);

private:
    void ApplyQuality();

    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    NotCopied<std::vector<engine::Particle>> buffer_;
    NotCopied<engine::Vector3> offset_;
    NotCopied<float> accumulated_;
    NotCopied<float> skipped_;
    NotCopied<float> interval_;
    NotCopied<float> rate_;
    NotCopied<int> slices_;
    NotCopied<int> sliceIndex_;
    NotCopied<int> appliedQuality_;
    NotCopied<bool> toggle_;
    NotCopied<float> sinceEnable_;
    NotCopied<float> lastRealTime_;
    NotCopied<int> passes_;
};

}  // namespace effects

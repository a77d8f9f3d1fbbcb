#pragma once
// The curve animators: each evaluates a curve (or a gradient) over normalised time since its
// object was enabled and writes the result into one value every frame, then stops at the end
// or, with `loop`, starts over in the next frame. All of them run on CurveClock. A duration of
// 0 or less ends (or restarts) every frame and writes the curve's value at 1.
//
// EffectVisibilityFade fades a whole effect (marked materials and projectors, lights, particle
// emission) out while its isVisible is cleared, and restarts its particle systems when it is set
// again.
//
// LightFlashCurve drives its Light's intensity on the same clock; MirroredReflectionProbe keeps a
// probe at the main camera's position mirrored through y = 0.

#include <string>

#include "effects/controller/EffectEvents.h"
#include "effects/packs/PackTexts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/WindZone.h"

namespace effects {

// The shared timing: `startTime` and `running` as the animators publish them.
struct CurveClock {
    // Normalised time of this frame, written through `write` while running; then the end
    // handling (restart next frame with loop, else stop).
    template <class Write>
    static void Step(float& startTime, bool& running, float duration, bool loop, float now, Write&& write) {
        const float elapsed = now - startTime;
        if (running) write(duration > 0.0f ? elapsed / duration : 1.0f);
        if (elapsed >= duration) {
            if (loop)
                startTime = now;
            else
                running = false;
        }
    }
};

class CurveAnimator : public engine::MonoBehaviour {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float duration = 1.0f;
    float multiplier = 1.0f;
    bool loop = false;
    bool running = false;
    float startTime = 0.0f;

    void OnEnable() override;
    void Update() override;

protected:
    static void DescribeCommon(auto& c);
    // Writes the value of normalised time t.
    virtual void Write(float t) = 0;
};

class AudioVolumeCurve : public CurveAnimator {
public:
    static void Describe(engine::reflection::ClassBuilder<AudioVolumeCurve, engine::MonoBehaviour>& c);
    void Start() override;

private:
    void Write(float t) override;
    NotCopied<engine::Ref<engine::AudioSource>> source_;
    float baseVolume_ = 1.0f;
};

class LightIntensityCurve : public CurveAnimator {
public:
    static void Describe(engine::reflection::ClassBuilder<LightIntensityCurve, engine::MonoBehaviour>& c);
    void Start() override;

private:
    void Write(float t) override;
    NotCopied<engine::Ref<engine::Light>> light_;
};

class WindZoneCurve : public CurveAnimator {
public:
    static void Describe(engine::reflection::ClassBuilder<WindZoneCurve, engine::MonoBehaviour>& c);
    void Start() override;

private:
    void Write(float t) override;
    NotCopied<engine::Ref<engine::WindZone>> wind_;
};

// Grows from zero: the scale read on awake (before it is zeroed) is the base.
class ScaleCurve : public CurveAnimator {
public:
    static void Describe(engine::reflection::ClassBuilder<ScaleCurve, engine::MonoBehaviour>& c);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    engine::Vector3 baseScale() const noexcept { return baseScale_; }

private:
    void Write(float t) override;
    engine::Vector3 baseScale_ = engine::Vector3::one;
    NotCopied<engine::Ref<engine::Projector>> projector_;
};

class ShaderFloatCurve : public CurveAnimator {
public:
    static void Describe(engine::reflection::ClassBuilder<ShaderFloatCurve, engine::MonoBehaviour>& c);
    ShaderPropertyName propertyName = ShaderPropertyName::Cutout;
    bool useSharedMaterial = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Material* material() const noexcept { return material_.value.get(); }

private:
    void Write(float t) override;
    NotCopied<engine::Ref<engine::Material>> material_;
    int property_ = 0;
    float base_ = 0.0f;
    NotCopied<bool> initialised_;
};

class ShaderColorGradient : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShaderColorGradient, engine::MonoBehaviour>& c);
    ShaderPropertyName propertyName = ShaderPropertyName::TintColor;
    bool useSharedMaterial = false;
    engine::Gradient gradient;
    float duration = 1.0f;
    bool loop = false;
    // Above -0.9 the gradient and the base colour take this hue.
    float hue = -1.0f;
    bool running = false;
    float startTime = 0.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    engine::Material* material() const noexcept { return material_.value.get(); }
    engine::Color baseColor() const noexcept { return base_; }

private:
    NotCopied<engine::Ref<engine::Material>> material_;
    int property_ = 0;
    engine::Color base_;
    NotCopied<bool> initialised_;
};

class EffectVisibilityFade : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectVisibilityFade, engine::MonoBehaviour>& c);
    bool isVisible = true;
    float fadeAlpha = 0.0f;

    void Update() override;

private:
    void fadeOut();
    void restartParticles();
    bool wasVisible_ = false;
};

class LightFlashCurve : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightFlashCurve, engine::MonoBehaviour>& c);
    engine::AnimationCurve intensityCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float curveDuration = 1.0f;
    float intensityScale = 1.0f;
    bool loop = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    bool running() const noexcept { return running_; }

private:
    NotCopied<engine::Ref<engine::Light>> light_;
    float startTime_ = 0.0f;
    bool running_ = false;
};

class MirroredReflectionProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MirroredReflectionProbe, engine::MonoBehaviour>& c);
    bool renderEveryFrame = true;

    void Start() override;
    void Update() override;

private:
    NotCopied<engine::Ref<engine::ReflectionProbe>> probe_;
    NotCopied<engine::Ref<engine::Transform>> camera_;
};

}  // namespace effects

#pragma once
// Fade curves of an effect's sub-objects: a light's intensity, a sound's volume, a colour's
// alpha or a float of a material rise after the effect is shown and fall after a delay, after a
// collision of the effect's controller, or while the controller is invisible. The four members
// share one state machine, EffectFader; they differ in their target, their peak value, whether a
// step is scaled by the peak, and their kind:
//   cycle kind (LightFader, AudioVolumeFader): one rise-and-fall, begun again when the effect
//     shows once more after the cycle ended (with followVisibility);
//   follow kind (ShaderColorFader, ShaderFloatFader): rises and falls with the controller's
//     visibility as often as it changes.
// Reset cancels the fader's own pending StartFading and AllowFadeOut, so that a quick
// disable and enable cannot end the new fade early.

#include <string>

#include "effects/controller/EffectController.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace effects {

class EffectFader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectFader, engine::MonoBehaviour>& c);

    float startDelay = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutDelay = 0.0f;
    float fadeOutTime = 0.0f;
    bool fadeOutAfterCollision = false;
    bool followVisibility = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnEffectCollision(engine::Object* sender, const CollisionInfo& info);
    // Timer targets, called by name.
    void StartFading() { started_ = true; }
    void AllowFadeOut() { fadeOutAllowed_ = true; }
    void Reset();

    float currentValue() const noexcept { return current_; }
    float peakValue() const noexcept { return peak_; }
    bool initialised() const noexcept { return initialised_; }
    EffectController* controller() const noexcept { return controller_.get(); }

protected:
    enum class Kind { Cycle, Follow };
    EffectFader(Kind kind, bool scaledByPeak) : kind_(kind), scaledByPeak_(scaledByPeak) {}
    EffectFader(const EffectFader&) = default;

    // Finds the target; false leaves the fader uninitialised (it then does nothing).
    virtual bool acquireTarget() = 0;
    virtual float readPeak() = 0;
    virtual void write(float value) = 0;
    // Cycle kind: whether a collision lets the fade-out run while the effect is visible.
    virtual bool fadesOutWhenCollidedAndVisible() const { return true; }
    void initialise();

private:
    void fadeInStep();
    void fadeOutStep();
    void updateCycle();
    void updateFollow();

    Kind kind_;
    bool scaledByPeak_;
    engine::Ref<EffectController> controller_;
    float peak_ = 0.0f;
    float current_ = 0.0f;
    float next_ = 0.0f;
    bool hasDelay_ = false, hasFadeIn_ = false, hasFadeOut_ = false;
    bool started_ = false, fadeOutAllowed_ = false, fadeInDone_ = false, fadeOutDone_ = false;
    bool collided_ = false, cycleDone_ = false;
    NotCopied<bool> initialised_;
};

class LightFader : public EffectFader {
public:
    static void Describe(engine::reflection::ClassBuilder<LightFader, EffectFader>& c) {}
    LightFader() : EffectFader(Kind::Cycle, true) {}

protected:
    bool acquireTarget() override;
    float readPeak() override;
    void write(float value) override;
    bool fadesOutWhenCollidedAndVisible() const override { return fadeOutAfterCollision; }

private:
    engine::Ref<engine::Light> light_;
};

class AudioVolumeFader : public EffectFader {
public:
    static void Describe(engine::reflection::ClassBuilder<AudioVolumeFader, EffectFader>& c);
    AudioVolumeFader() : EffectFader(Kind::Cycle, true) {}
    float maxVolume = 1.0f;

protected:
    bool acquireTarget() override;
    float readPeak() override { return maxVolume; }
    void write(float value) override;

private:
    engine::Ref<engine::AudioSource> source_;
};

// The two shader faders: the material instance of a renderer on the object, else a private copy
// of a projector's material on it, else the material handed over with SetMaterial.
class ShaderFader : public EffectFader {
public:
    static void Describe(engine::reflection::ClassBuilder<ShaderFader, EffectFader>& c);
    std::string propertyName;
    void SetMaterial(engine::Material* material);
    engine::Material* material() const noexcept { return material_.get(); }

protected:
    ShaderFader(std::string property, bool scaledByPeak)
        : EffectFader(Kind::Follow, scaledByPeak), propertyName(std::move(property)) {}
    bool acquireTarget() override;
    engine::Ref<engine::Material> material_;
    NotCopied<engine::Ref<engine::Material>> given_;
};

class ShaderColorFader : public ShaderFader {
public:
    static void Describe(engine::reflection::ClassBuilder<ShaderColorFader, ShaderFader>& c) {}
    ShaderColorFader();

protected:
    float readPeak() override;
    void write(float value) override;

private:
    engine::Color startColor_;
};

class ShaderFloatFader : public ShaderFader {
public:
    static void Describe(engine::reflection::ClassBuilder<ShaderFloatFader, ShaderFader>& c);
    ShaderFloatFader();
    float maxValue = 1.0f;

protected:
    float readPeak() override { return maxValue; }
    void write(float value) override;
};

}  // namespace effects

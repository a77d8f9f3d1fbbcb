/*
 * Moves one number up to a peak and back down over time, such as a light's intensity, a volume or
 * a material property. The base class keeps the timing and the flags, while subclasses supply the
 * target, its peak and the write. Start and SetMaterial lead to initialise, which reads the peak
 * once and calls Reset; from then on Update hands over to updateCycle or updateFollow, which pick
 * the step to run. Enabling the object again restarts the course through Reset.
 */
#include "effects/controller/EffectFader.h"

#include <string>

#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "effects/packs/ColorHueUtility.h"
#include "engine/log/Debug.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {
// Times at or below this many seconds count as no delay or no fade, which also keeps a zero fade
// time out of the divisions in the steps.
constexpr float kThreshold = 0.001f;
constexpr const char* kStartFading = "StartFading";
constexpr const char* kAllowFadeOut = "AllowFadeOut";
}  // namespace

void EffectFader::Describe(engine::reflection::ClassBuilder<EffectFader, engine::MonoBehaviour>& c) {
    using C = EffectFader;
    c.field("startDelay", &C::startDelay);
    c.field("fadeInTime", &C::fadeInTime);
    c.field("fadeOutDelay", &C::fadeOutDelay);
    c.field("fadeOutTime", &C::fadeOutTime);
    c.field("fadeOutAfterCollision", &C::fadeOutAfterCollision);
    c.field("followVisibility", &C::followVisibility);
    c.method("StartFading", &C::StartFading);
    c.method("AllowFadeOut", &C::AllowFadeOut);
}

void EffectFader::Start() {
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    if (EffectController* c = controller_.get())
        c->AddCollisionEnterHandler(CollisionHandler::Method(this, &EffectFader::OnEffectCollision));
    initialise();
}

void EffectFader::initialise() {
    // Without a target the flag stays false, so a later call can try again; SetMaterial relies on
    // this when Start found nothing to fade.
    if (initialised_ || !acquireTarget()) return;
    // Must come before Reset, which may write 0 to the very property the peak is read from.
    peak_ = readPeak();
    hasDelay_ = startDelay > kThreshold;
    hasFadeIn_ = fadeInTime > kThreshold;
    hasFadeOut_ = fadeOutTime > kThreshold;
    Reset();
    initialised_ = true;
}

void EffectFader::OnEnable() {
    // Before initialise has succeeded there is no target or peak to reset to.
    if (initialised_) Reset();
}

void EffectFader::OnEffectCollision(engine::Object*, const CollisionInfo&) {
    collided_ = true;
    // With a fade-in, the fade-out delay starts on reaching the peak instead, in fadeInStep.
    if (!hasFadeIn_ && fadeOutAfterCollision) Invoke(kAllowFadeOut, fadeOutDelay);
}

void EffectFader::Reset() {
    // Timers left from the previous run would otherwise start or allow a fade too early in the new
    // one.
    CancelInvoke(kStartFading);
    CancelInvoke(kAllowFadeOut);
    started_ = fadeOutAllowed_ = fadeInDone_ = fadeOutDone_ = collided_ = cycleDone_ = false;
    current_ = 0.0f;
    write(hasFadeIn_ ? 0.0f : peak_);
    if (hasDelay_)
        Invoke(kStartFading, startDelay);
    else
        started_ = true;
    // Without a fade-in the value is at its peak at once, even during startDelay, and the fade-out
    // delay counts from here unless a collision has to start it.
    if (!hasFadeIn_) {
        current_ = peak_;
        if (!fadeOutAfterCollision) Invoke(kAllowFadeOut, fadeOutDelay);
    }
}

void EffectFader::fadeInStep() {
    // With fadeInTime 2, a frame of 0.5 s and a peak of 8, step is 0.25. Scaled by the peak it
    // adds 2, reaching 8 in four updates; unscaled it adds 0.25, so the time then means seconds
    // per unit of value.
    const float step = engine::Time::deltaTime() / fadeInTime;
    next_ = current_ + (scaledByPeak_ ? step * peak_ : step);
    if (next_ >= peak_) {
        next_ = peak_;
        fadeInDone_ = true;
        // No fade-out will follow to end the cycle, so reaching the peak ends it.
        if (kind_ == Kind::Cycle && !hasFadeOut_) cycleDone_ = true;
        Invoke(kAllowFadeOut, fadeOutDelay);
    }
    write(next_);
    current_ = next_;
}

void EffectFader::fadeOutStep() {
    const float step = engine::Time::deltaTime() / fadeOutTime;
    next_ = current_ - (scaledByPeak_ ? step * peak_ : step);
    if (next_ <= 0.0f) {
        next_ = 0.0f;
        fadeOutDone_ = true;
        if (kind_ == Kind::Cycle) cycleDone_ = true;
    }
    write(next_);
    current_ = next_;
}

void EffectFader::Update() {
    if (!initialised_ || !started_) return;
    if (kind_ == Kind::Cycle)
        updateCycle();
    else
        updateFollow();
}

void EffectFader::updateCycle() {
    EffectController* c = controller_.get();
    if (c && followVisibility && cycleDone_ && c->isVisible) {
        Reset();
        // Reset may have set up a new start delay; going on would begin the fade-in before it has
        // passed.
        if (!started_) return;
    }
    if (hasFadeIn_ && !fadeInDone_ && (!c || !followVisibility || c->isVisible)) fadeInStep();
    if (!hasFadeOut_ || fadeOutDone_ || !fadeOutAllowed_) return;
    // Without a controller neither visibility nor collisions are reported, so an allowed fade-out
    // simply runs.
    bool run;
    if (!c)
        run = true;
    else if (followVisibility)
        run = !c->isVisible || (collided_ && fadesOutWhenCollidedAndVisible());
    else
        run = !fadeOutAfterCollision || collided_;
    if (run) fadeOutStep();
}

void EffectFader::updateFollow() {
    EffectController* c = controller_.get();
    if (followVisibility) {
        if (!c) return;
        // Being hidden re-arms the fade-in and being visible re-arms the fade-out. Both steps work
        // from current_, so an effect hidden at 3 of 8 fades down from 3. This branch does not
        // wait for fadeOutAllowed_.
        if (!c->isVisible)
            fadeInDone_ = false;
        else
            fadeOutDone_ = false;
        if (hasFadeIn_ && c->isVisible && !fadeInDone_) fadeInStep();
        if (hasFadeOut_ && !c->isVisible && !fadeOutDone_) fadeOutStep();
        return;
    }
    if (hasFadeIn_ && !fadeInDone_) fadeInStep();
    if (hasFadeOut_ && fadeOutAllowed_ && !fadeOutDone_ && (!fadeOutAfterCollision || collided_)) fadeOutStep();
}

// ---- members ----------------------------------------------------------------------------------

bool LightFader::acquireTarget() {
    light_ = engine::Ref<engine::Light>(GetComponent<engine::Light>());
    if (!light_) engine::Debug::LogError(std::string(EffectTexts::NoLight) + gameObject()->name());
    return static_cast<bool>(light_);
}
// Needs no null check because initialise calls it only after acquireTarget succeeded; write
// checks, as the light may be destroyed later.
float LightFader::readPeak() { return light_->intensity(); }
void LightFader::write(float value) {
    if (engine::Light* l = light_.get()) l->setIntensity(value);
}

void AudioVolumeFader::Describe(engine::reflection::ClassBuilder<AudioVolumeFader, EffectFader>& c) {
    c.field("maxVolume", &AudioVolumeFader::maxVolume);
}
bool AudioVolumeFader::acquireTarget() {
    source_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    return static_cast<bool>(source_);
}
void AudioVolumeFader::write(float value) {
    if (engine::AudioSource* s = source_.get()) s->setVolume(value);
}

void ShaderFader::Describe(engine::reflection::ClassBuilder<ShaderFader, EffectFader>& c) {
    c.field("propertyName", &ShaderFader::propertyName);
}

void ShaderFader::SetMaterial(engine::Material* material) {
    given_ = engine::Ref<engine::Material>(material);
    // Has an effect only until the fader is initialised; after that a new material is stored but
    // not faded.
    initialise();
}

bool ShaderFader::acquireTarget() {
    // The object's own renderer comes first, then its projector; a material from SetMaterial
    // counts only when it has neither.
    if (engine::Renderer* r = GetComponent<engine::Renderer>())
        material_ = engine::Ref<engine::Material>(OwnedAssets::InstanceOf(*r));
    else if (engine::Projector* p = GetComponent<engine::Projector>())
        material_ = engine::Ref<engine::Material>(ColorHueUtility::GetPrivateProjectorMaterial(p));
    else
        material_ = given_.value;
    return static_cast<bool>(material_);
}

ShaderColorFader::ShaderColorFader() : ShaderFader(std::string(EffectTexts::ColorProperties[0]), false) {}

float ShaderColorFader::readPeak() {
    startColor_ = material_->GetColor(propertyName);
    // The alpha is what fades: a start colour of (1, 0.5, 0, 0.8) gives a peak of 0.8.
    return startColor_.a;
}
void ShaderColorFader::write(float value) {
    // Red, green and blue come from the start colour, so changes made to them elsewhere are
    // overwritten by each write.
    if (engine::Material* m = material_.get())
        m->SetColor(propertyName, engine::Color(startColor_.r, startColor_.g, startColor_.b, value));
}

void ShaderFloatFader::Describe(engine::reflection::ClassBuilder<ShaderFloatFader, ShaderFader>& c) {
    c.field("maxValue", &ShaderFloatFader::maxValue);
}
ShaderFloatFader::ShaderFloatFader() : ShaderFader(std::string(EffectTexts::FadeFloatProperty), true) {}
void ShaderFloatFader::write(float value) {
    if (engine::Material* m = material_.get()) m->SetFloat(propertyName, value);
}

}  // namespace effects

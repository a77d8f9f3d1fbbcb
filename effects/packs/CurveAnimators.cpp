/*
 * Animates volumes, light intensities, wind, scale and shader properties along curves or gradients
 * over time. Most classes here follow one pattern: Start finds the target and sets its first
 * value, OnEnable restarts the clock, and Update passes the clock state to CurveClock::Step, which
 * calls back with the curve position to write. EffectVisibilityFade works against them: while
 * hidden it clears the running flag of the gradients and light curves it meets, so that its own
 * alpha and intensity stay. MirroredReflectionProbe has no curve and follows the camera.
 */
#include "effects/packs/CurveAnimators.h"

#include <algorithm>
#include <string>

#include "effects/controller/OwnedAssets.h"
#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/TextureSheetAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Time;

// The builder's type differs for each derived class, hence the auto parameter; the derived
// Describe methods pass theirs on.
void CurveAnimator::DescribeCommon(auto& c) {
    c.field("curve", &CurveAnimator::curve);
    c.field("duration", &CurveAnimator::duration);
    c.field("multiplier", &CurveAnimator::multiplier);
    c.field("loop", &CurveAnimator::loop);
}

void CurveAnimator::OnEnable() {
    // Switching the object off and on replays the curve from its beginning.
    startTime = Time::time();
    running = true;
}

void CurveAnimator::Update() {
    // The derived class decides through Write what the curve position drives; this base knows
    // nothing of the target.
    CurveClock::Step(startTime, running, duration, loop, Time::time(), [this](float t) { Write(t); });
}

// ---------------------------------------------------------------------------------------------

void AudioVolumeCurve::Describe(engine::reflection::ClassBuilder<AudioVolumeCurve, engine::MonoBehaviour>& c) {
    // The multiplier is left out because Write scales by the source's own starting volume instead.
    c.field("curve", &CurveAnimator::curve);
    c.field("duration", &CurveAnimator::duration);
    c.field("loop", &CurveAnimator::loop);
}

void AudioVolumeCurve::Start() {
    source_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (engine::AudioSource* s = source_.value.get()) {
        // Read before the next line overwrites it. Write multiplies by it: a starting volume of
        // 0.5 and a curve value of 0.8 give 0.4.
        baseVolume_ = s->volume();
        s->setVolume(curve.Evaluate(0.0f));
    }
}

void AudioVolumeCurve::Write(float t) {
    if (engine::AudioSource* s = source_.value.get()) s->setVolume(curve.Evaluate(t) * baseVolume_);
}

void LightIntensityCurve::Describe(engine::reflection::ClassBuilder<LightIntensityCurve, engine::MonoBehaviour>& c) {
    DescribeCommon(c);
}

void LightIntensityCurve::Start() {
    light_ = engine::Ref<engine::Light>(GetComponent<engine::Light>());
    if (engine::Light* l = light_.value.get()) l->setIntensity(curve.Evaluate(0.0f));
}

void LightIntensityCurve::Write(float t) {
    // An object without a light leaves the reference empty, and the clock then runs without
    // effect.
    if (engine::Light* l = light_.value.get()) l->setIntensity(curve.Evaluate(t) * multiplier);
}

void WindZoneCurve::Describe(engine::reflection::ClassBuilder<WindZoneCurve, engine::MonoBehaviour>& c) {
    DescribeCommon(c);
}

void WindZoneCurve::Start() {
    wind_ = engine::Ref<engine::WindZone>(GetComponent<engine::WindZone>());
    if (engine::WindZone* w = wind_.value.get()) w->setWindMain(curve.Evaluate(0.0f));
}

void WindZoneCurve::Write(float t) {
    if (engine::WindZone* w = wind_.value.get()) w->setWindMain(curve.Evaluate(t) * multiplier);
}

void ScaleCurve::Describe(engine::reflection::ClassBuilder<ScaleCurve, engine::MonoBehaviour>& c) { DescribeCommon(c); }

void ScaleCurve::Awake() {
    // The base is read before the scale is zeroed, or the object would never show.
    baseScale_ = transform()->localScale();
    transform()->setLocalScale(engine::Vector3::zero);
}

// Awake stores the base once, while this runs at each enabling. Zeroing again hides the size left
// from the last run without touching the stored base.
void ScaleCurve::OnEnable() {
    CurveAnimator::OnEnable();
    transform()->setLocalScale(engine::Vector3::zero);
}

void ScaleCurve::Start() { projector_ = engine::Ref<engine::Projector>(GetComponent<engine::Projector>()); }

void ScaleCurve::Write(float t) {
    const float v = curve.Evaluate(t) * multiplier;
    transform()->setLocalScale(baseScale_ * v);
    // The projector takes the curve value itself: with a base scale of 2 and a value of 0.5 the
    // object is scaled to 1 but the projector's size is 0.5.
    if (engine::Projector* p = projector_.value.get()) p->setOrthographicSize(v);
}

// ---------------------------------------------------------------------------------------------
// Shader members


void ShaderFloatCurve::Describe(engine::reflection::ClassBuilder<ShaderFloatCurve, engine::MonoBehaviour>& c) {
    DescribeCommon(c);
    c.field("propertyName", &ShaderFloatCurve::propertyName);
    c.field("useSharedMaterial", &ShaderFloatCurve::useSharedMaterial);
}

void ShaderFloatCurve::Start() {
    engine::Material* m = EffectMaterial(*this, useSharedMaterial, useSharedMaterial);
    material_ = engine::Ref<engine::Material>(m);
    const std::string_view name = Name(propertyName);
    // Leaving here keeps initialised_ false, which turns Update and the writes in OnEnable and
    // OnDisable into no-ops.
    if (!m || !m->HasProperty(name)) return;
    property_ = engine::Shader::PropertyToID(name);
    // The value must be read before the first write below, because OnDisable puts it back into a
    // shared material.
    base_ = m->GetFloat(property_);
    m->SetFloat(property_, curve.Evaluate(0.0f) * multiplier);
    initialised_ = true;
}

// The first call comes before Start, when material_ is still empty, so it just starts the clock.
// Later calls also write the first value at once, so no frame shows the old one.
void ShaderFloatCurve::OnEnable() {
    CurveAnimator::OnEnable();
    if (engine::Material* m = material_.value.get(); m && initialised_)
        m->SetFloat(property_, curve.Evaluate(0.0f) * multiplier);
}

void ShaderFloatCurve::Update() {
    if (initialised_) CurveAnimator::Update();
}

void ShaderFloatCurve::Write(float t) {
    if (engine::Material* m = material_.value.get()) m->SetFloat(property_, curve.Evaluate(t) * multiplier);
}

void ShaderFloatCurve::OnDisable() {
    // The shared asset is left as it was found.
    if (engine::Material* m = material_.value.get(); m && initialised_ && useSharedMaterial)
        m->SetFloat(property_, base_);
}

// A material that isn't shared is destroyed along with this component; a shared one may be in use
// elsewhere and is left alone.
void ShaderFloatCurve::OnDestroy() {
    if (engine::Material* m = material_.value.get(); m && !useSharedMaterial) engine::Object::DestroyImmediate(m);
}

void ShaderColorGradient::Describe(engine::reflection::ClassBuilder<ShaderColorGradient, engine::MonoBehaviour>& c) {
    c.field("propertyName", &ShaderColorGradient::propertyName);
    c.field("useSharedMaterial", &ShaderColorGradient::useSharedMaterial);
    c.field("gradient", &ShaderColorGradient::gradient);
    c.field("duration", &ShaderColorGradient::duration);
    c.field("loop", &ShaderColorGradient::loop);
    c.field("hue", &ShaderColorGradient::hue);
}

void ShaderColorGradient::Start() {
    const std::string_view name = Name(propertyName);
    // Start sets the clock itself because the OnEnable before it returns early while initialised_
    // is false.
    startTime = Time::time();
    running = true;
    engine::Material* m = EffectMaterial(*this, useSharedMaterial, false);
    material_ = engine::Ref<engine::Material>(m);
    if (!m || !m->HasProperty(name)) {
        running = false;
        return;
    }
    property_ = engine::Shader::PropertyToID(name);
    base_ = m->GetColor(property_);
    // The gradient tints the material's own colour: a gradient red of 0.5 over a base red of 0.8
    // shows 0.4.
    m->SetColor(property_, gradient.Evaluate(0.0f) * base_);
    initialised_ = true;
}

void ShaderColorGradient::OnEnable() {
    if (!initialised_) return;
    startTime = Time::time();
    running = true;
}

void ShaderColorGradient::Update() {
    engine::Material* m = material_.value.get();
    if (!m || !initialised_) return;
    CurveClock::Step(startTime, running, duration, loop, Time::time(), [&](float t) {
        engine::Color c = gradient.Evaluate(t);
        // Hues from ColorToHsv lie between 0 and 1, so a value of -0.9 or below means that no hue
        // was given and the gradient keeps its own colours.
        if (hue > -0.9f) {
            c = ColorHueUtility::ConvertColorHue(c, hue);
            // The base is recoloured too, since a base in the old hue would tint the product.
            // OnDisable then restores the recoloured base, and converting again with the same hue
            // leaves it practically unchanged.
            base_ = ColorHueUtility::ConvertColorHue(base_, hue);
        }
        m->SetColor(property_, c * base_);
    });
}

void ShaderColorGradient::OnDisable() {
    // Putting the base back removes the gradient's last tint, whether the material is shared or
    // not.
    if (engine::Material* m = material_.value.get(); m && initialised_) m->SetColor(property_, base_);
}

// ---------------------------------------------------------------------------------------------

void EffectVisibilityFade::Describe(engine::reflection::ClassBuilder<EffectVisibilityFade, engine::MonoBehaviour>& c) {
    c.field("isVisible", &EffectVisibilityFade::isVisible);
    c.field("fadeAlpha", &EffectVisibilityFade::fadeAlpha);
}

void EffectVisibilityFade::Update() {
    // The alpha moves by 1 per second, so a full fade takes one second; reversing halfway, at 0.5,
    // takes half a second back.
    fadeAlpha = std::clamp(fadeAlpha + (isVisible ? Time::deltaTime() : -Time::deltaTime()), 0.0f, 1.0f);
    if (!isVisible) {
        fadeOut();
        wasVisible_ = false;
    } else if (!wasVisible_) {
        // Runs on the first visible frame after a hidden one, not on each visible frame;
        // wasVisible_ remembers the change.
        restartParticles();
        wasVisible_ = true;
    }
}

void EffectVisibilityFade::fadeOut() {
    // A private copy of the eight names, as the component keeps its own.
    static constexpr auto names = EffectTexts::ColorProperties;
    auto fadeMaterial = [&](engine::Material* m, engine::GameObject* owner) {
        if (!m) return;
        // A running gradient would write its own colour, alpha included, in its next Update and
        // undo the fade.
        if (auto* gradient = owner->GetComponent<ShaderColorGradient>()) gradient->running = false;
        for (std::string_view n : names) ColorHueUtility::SetMaterialAlpha(m, n, fadeAlpha);
    };
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        // Particle renderers are left out because their systems are stopped below and fade by
        // running out of particles.
        if (dynamic_cast<engine::ParticleSystemRenderer*>(r) || !r->enabled()) continue;
        if (r->gameObject()->name().find(PackTexts::FadeMarker) == std::string::npos) continue;
        fadeMaterial(OwnedAssets::InstanceOf(*r), r->gameObject());
    }
    for (engine::Projector* p : gameObject()->GetComponentsInChildren<engine::Projector>()) {
        if (!p->enabled() || p->gameObject()->name().find(PackTexts::FadeMarker) == std::string::npos) continue;
        fadeMaterial(ColorHueUtility::GetPrivateProjectorMaterial(p), p->gameObject());
    }
    // StopEmitting lets living particles finish. The false leaves children out of the call, since
    // this loop visits them itself.
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmitting);
    for (engine::Light* l : gameObject()->GetComponentsInChildren<engine::Light>(true)) {
        if (!l->isActiveAndEnabled()) continue;
        if (auto* curve = l->GetComponent<LightIntensityCurve>()) {
            // A light with a curve fades from its multiplier: 3 at an alpha of 0.5 gives 1.5. The
            // curve is stopped so that it doesn't overwrite this.
            l->setIntensity(fadeAlpha * curve->multiplier);
            curve->running = false;
        } else {
            l->setIntensity(fadeAlpha);
        }
    }
}

void EffectVisibilityFade::restartParticles() {
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        engine::GameObject* go = ps->gameObject();
        // Switching the object off and on restarts its system, and it also runs OnEnable on the
        // other scripts there, so their curves begin again.
        go->SetActive(false);
        go->SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------------

void LightFlashCurve::Describe(engine::reflection::ClassBuilder<LightFlashCurve, engine::MonoBehaviour>& c) {
    c.field("intensityCurve", &LightFlashCurve::intensityCurve);
    c.field("curveDuration", &LightFlashCurve::curveDuration);
    c.field("intensityScale", &LightFlashCurve::intensityScale);
    c.field("loop", &LightFlashCurve::loop);
}

void LightFlashCurve::Start() {
    light_ = engine::Ref<engine::Light>(GetComponent<engine::Light>());
    if (engine::Light* l = light_.value.get()) l->setIntensity(intensityCurve.Evaluate(0.0f));
}

void LightFlashCurve::OnEnable() {
    startTime_ = Time::time();
    running_ = true;
}

// Uses the same clock as the curve animators, but with its own start time and running flag.
void LightFlashCurve::Update() {
    CurveClock::Step(startTime_, running_, curveDuration, loop, Time::time(), [this](float t) {
        if (engine::Light* l = light_.value.get()) l->setIntensity(intensityCurve.Evaluate(t) * intensityScale);
    });
}

void MirroredReflectionProbe::Describe(
    engine::reflection::ClassBuilder<MirroredReflectionProbe, engine::MonoBehaviour>& c) {
    c.field("renderEveryFrame", &MirroredReflectionProbe::renderEveryFrame);
}

void MirroredReflectionProbe::Start() {
    probe_ = engine::Ref<engine::ReflectionProbe>(GetComponent<engine::ReflectionProbe>());
    // The camera is looked up once, so a main camera that appears or changes later isn't followed.
    // Without a probe or camera one warning is logged and Update does nothing.
    if (engine::Camera* main = engine::Camera::main()) camera_ = engine::Ref<engine::Transform>(main->transform());
    if (!probe_.value || !camera_.value) engine::Debug::LogWarning(std::string(PackTexts::NoProbe) + name(), this);
}

void MirroredReflectionProbe::Update() {
    engine::ReflectionProbe* probe = probe_.value.get();
    engine::Transform* cam = camera_.value.get();
    if (!probe || !cam) return;
    const engine::Vector3 p = cam->position();
    // Mirrors the camera in the horizontal plane at height 0: a camera at (3, 5, -2) puts the
    // probe at (3, -5, -2). The probe is moved before it renders, so the reflection matches this
    // frame's camera position.
    probe->transform()->setPosition(engine::Vector3(p.x, -p.y, p.z));
    if (renderEveryFrame) probe->RenderProbe();
}

}  // namespace effects

namespace effects {
namespace {

// Recolouring a tree hands its hue to every gradient animator in it.
void handHueToGradients(engine::GameObject& root, float hue) {
    // The hue is just stored here; an animator applies it the next time its clock steps, and
    // inactive ones keep it until they run.
    for (ShaderColorGradient* g : root.GetComponentsInChildren<ShaderColorGradient>(true)) g->hue = hue;
}
// The initialiser registers the step at program start, so recolouring reaches gradients without
// ColorHueUtility knowing their class. The constant exists for that side effect alone.
[[maybe_unused]] const bool gradientStepAdded = (ColorHueUtility::AddTreeStep(&handHueToGradients), true);

}  // namespace
}  // namespace effects

/*
 * Drives two effect animations from per-frame updates: a scale pulse that follows a rising sine,
 * and a switch that mirrors the controller's visibility onto particle systems. The pulse takes its
 * start time in the first running Update after a Reset, and ends itself at the first frame where
 * the sine falls. Reset writes back the scale captured in Start, so OnEnable calls it only once
 * Start has run.
 */
#include "effects/controller/PulseScale.h"

#include <cmath>
#include <string>

#include "effects/controller/EffectTexts.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace effects {

void PulseScale::Describe(engine::reflection::ClassBuilder<PulseScale, engine::MonoBehaviour>& c) {
    c.field("scaleMode", &PulseScale::scaleMode);
    c.field("period", &PulseScale::period);
    c.field("maxScale", &PulseScale::maxScale);
}

void PulseScale::Start() {
    initialScale_ = transform()->localScale();
    initialised_ = true;
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    if (EffectController* c = controller_.get())
        c->AddCollisionEnterHandler(CollisionHandler::Method(this, &PulseScale::OnEffectCollision));
}

void PulseScale::OnEnable() {
    if (initialised_) Reset();
}

void PulseScale::OnEffectCollision(engine::Object*, const CollisionInfo&) {
    collided_ = true;
    running_ = true;
}

void PulseScale::Reset() {
    if (scaleMode == 5) {
        transform()->setLocalScale(initialScale_);
        running_ = false;
    } else {
        transform()->setLocalScale(engine::Vector3::zero);
        running_ = true;
    }
    needsStartTime_ = true;
    startTime_ = 0.0f;
    previousSine_ = 0.0f;
    collided_ = false;
}

void PulseScale::Update() {
    if (!running_) return;
    // A period of 0 has no sine to follow: the pulse holds the scale it starts from.
    if (period == 0.0f) {
        running_ = false;
        return;
    }
    const float now = engine::Time::time();
    if (needsStartTime_) {
        startTime_ = now;
        needsStartTime_ = false;
    }
    // The peak is found by the first drop in the sine, and that frame uses maxScale itself, so the
    // end value is exact at any frame rate. With period 1, maxScale 2 and frames 0.5 s apart, the
    // sines are 0.479, 0.841, 0.997, then 0.909: the fourth is lower, so f becomes 2 and the pulse
    // stops.
    const float s = std::sin((now - startTime_) / period);
    float f;
    if (s < previousSine_) {
        running_ = false;
        f = maxScale;
    } else {
        f = s * maxScale;
    }
    const engine::Vector3 o = initialScale_;
    const auto shrink = [&] {
        transform()->setLocalScale(f > 0.0f ? o * maxScale - o * f : engine::Vector3::zero);
    };
    switch (scaleMode) {
    case 0: transform()->setLocalScale(o * f); break;
    case 1: shrink(); break;
    case 5:
        if (collided_) shrink();
        break;
    default: break;
    }
    previousSine_ = s;
}

void ParticleVisibilitySwitch::Start() {
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    EffectController* c = controller_.get();
    if (!c) {
        engine::Debug::LogError(std::string(EffectTexts::NoController) + gameObject()->name());
        return;
    }
    for (engine::ParticleSystem* p : c->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        systems_.emplace_back(p);
    // Taking the present state as the baseline means the first Update acts only if visibility has
    // changed since Start.
    lastVisible_ = c->isVisible;
}

void ParticleVisibilitySwitch::Update() {
    EffectController* c = controller_.get();
    if (!c || c->isVisible == lastVisible_) return;
    for (const auto& ref : systems_) {
        engine::ParticleSystem* p = ref.get();
        // A system destroyed since Start leaves an empty reference here, which is skipped.
        if (!p) continue;
        if (c->isVisible)
            p->Play();
        else
            p->Stop();
        p->emission().enabled = c->isVisible;
    }
    lastVisible_ = c->isVisible;
}

}  // namespace effects

/*
 * Update keeps the clocks and decides, from the vertical sync setting and the quality, whether
 * this frame gets a Pass. Pass reads the live particles into a buffer, pushes one slice of them
 * with Perlin noise, writes them back and steps on to the next slice. With vertical sync off, the
 * time of frames without a Pass gathers in skipped_, which Pass adds to its own frame time. Start
 * has to find the particle system first, since Pass returns at once without one.
 */
#include "effects/packs/ParticleTurbulence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Mathf;
using engine::Vector3;

void ParticleTurbulence::Describe(engine::reflection::ClassBuilder<ParticleTurbulence, engine::MonoBehaviour>& c) {
    using C = ParticleTurbulence;
    c.field("strength", &C::strength);
    c.field("useLifetimeCurve", &C::useLifetimeCurve);
    c.field("startDelay", &C::startDelay);
    c.field("lifetimeCurve", &C::lifetimeCurve);
    c.field("frequency", &C::frequency);
    c.field("scrollSpeed", &C::scrollSpeed);
    c.field("amplitude", &C::amplitude);
    c.field("velocityBias", &C::velocityBias);
    c.field("useGlobalTime", &C::useGlobalTime);
    c.field("lifetimeThreshold", &C::lifetimeThreshold);
    c.field("distanceCurve", &C::distanceCurve);
    c.field("maxDistance", &C::maxDistance);
}

void ParticleTurbulence::Start() {
    system_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    slices_ = 2;
    // -1 matches no quality, so the call below cannot return early and does set the rate and
    // interval.
    appliedQuality_ = -1;
    ApplyQuality();
}

void ParticleTurbulence::OnEnable() { sinceEnable_ = 0.0f; }

void ParticleTurbulence::OnValidate() { ApplyQuality(); }

// Update calls this too, so a quality changed while running takes effect; the early return keeps
// the repeat calls cheap. High gives an interval of 1 / 80 = 0.0125 s, Medium 1 / 40 = 0.025 s.
void ParticleTurbulence::ApplyQuality() {
    const int q = static_cast<int>(quality);
    if (q == appliedQuality_) return;
    appliedQuality_ = q;
    if (quality == TurbulenceQuality::High) {
        rate_ = 80.0f;
        slices_ = 2;
    } else if (quality == TurbulenceQuality::Medium) {
        rate_ = 40.0f;
        slices_ = 2;
    }
    // Rate 0 means no pass; its interval is never reached.
    interval_ = rate_ > 0.0f ? 1.0f / rate_ : std::numeric_limits<float>::infinity();
}

void ParticleTurbulence::Update() {
    const bool playing = engine::Application::isPlaying();
    float dt = engine::Time::deltaTime();
    if (!playing) {
        const float now = engine::Time::realtimeSinceStartup();
        dt = now - lastRealTime_;
        lastRealTime_ = now;
    }
    sinceEnable_.value += dt;
    // During the delay neither offset_ nor accumulated_ changes, though the real clock above is
    // still followed.
    if (sinceEnable_ < startDelay) return;
    // On the shared clock, systems with equal scrollSpeed scroll in step; otherwise the offset
    // builds up from this component's own frame times.
    if (useGlobalTime)
        offset_ = scrollSpeed * (playing ? engine::Time::time() : engine::Time::realtimeSinceStartup());
    else
        offset_.value += scrollSpeed * dt;
    ApplyQuality();
    accumulated_.value += dt;

    switch (engine::QualitySettings::vSyncCount()) {
    case 2: Pass(dt); break;
    case 1:
        if (quality == TurbulenceQuality::High) {
            Pass(dt);
        } else if (quality == TurbulenceQuality::Medium) {
            toggle_ = !toggle_;
            if (toggle_) Pass(dt);
        }
        break;
    case 0:
        // With frames of 0.005 s and High, the third frame reaches 0.015 s and runs: Pass gets
        // 0.005 and adds the 0.010 in skipped_. That is why skipped_ is cleared after the call and
        // not before it.
        if (rate_ > 0.0f && accumulated_ >= interval_) {
            accumulated_ = 0.0f;
            Pass(dt);
            skipped_ = 0.0f;
        } else {
            skipped_.value += dt;
        }
        break;
    default: break;
    }
}

void ParticleTurbulence::Pass(float dt) {
    engine::ParticleSystem* ps = system_.value.get();
    if (!ps) return;
    std::vector<engine::Particle>& buffer = buffer_.value;
    const std::size_t wanted = static_cast<std::size_t>(std::max(ps->main().maxParticles, 0));
    if (buffer.size() < wanted) buffer.resize(wanted);
    const int n = ps->GetParticles(std::span<engine::Particle>(buffer.data(), buffer.size()));
    int first = 0, last = n;
    float c = 1.0f;
    const int slices = std::max(slices_.value, 1);
    if (slices > 1) {
        // The start rounds down and the end rounds up, so no particle is missed: 5 particles in 2
        // slices give 0 to 2 and 2 to 4, with particle 2 in both.
        first = sliceIndex_ * (n / slices);
        last = std::min(n, static_cast<int>(std::ceil(static_cast<float>(n) / slices * (sliceIndex_ + 1))));
        c = static_cast<float>(slices);
    }
    const float k = dt + skipped_;
    const Vector3 o = offset_;
    const Vector3 centre = transform()->position();
    const float scale = strength * c;
    const bool threshold = lifetimeThreshold > 0.0000001f;
    for (int i = first; i < last; ++i) {
        engine::Particle& p = buffer[static_cast<std::size_t>(i)];
        float b = 1.0f;
        // The curve is read by age, 0 at birth and 1 at death: 1.5 s left of 2 s reads it at 0.25.
        if (useLifetimeCurve) b = lifetimeCurve.Evaluate(1.0f - p.remainingLifetime / p.startLifetime);
        if (threshold && b < lifetimeThreshold) continue;
        // Dividing means a larger frequency stretches the field; the tiny term keeps a frequency
        // of 0 from dividing by zero.
        const Vector3 q(p.position.x / (frequency.x + 0.0000001f), p.position.y / (frequency.y + 0.0000001f),
                        p.position.z / (frequency.z + 0.0000001f));
        // Perlin noise runs from about 0 to 1 and is mapped to -1 to 1, so it pushes both ways.
        // Each axis samples a different pair of coordinates, or the three components would move
        // together.
        Vector3 noise(k * amplitude.x * (2.0f * Mathf::PerlinNoise(q.z - o.z, q.y - o.y) - 1.0f),
                      k * amplitude.y * (2.0f * Mathf::PerlinNoise(q.x - o.x, q.z - o.z) - 1.0f),
                      k * amplitude.z * (2.0f * Mathf::PerlinNoise(q.y - o.y, q.x - o.x) - 1.0f));
        float a = 1.0f;
        if (maxDistance > 0.0f) a = distanceCurve.Evaluate(Mathf::Clamp01((p.position - centre).magnitude() / maxDistance));
        noise = noise * (b * scale);
        switch (mode) {
        case TurbulenceMode::Position: p.position += noise * a; break;
        case TurbulenceMode::Velocity: p.velocity += noise * a; break;
        case TurbulenceMode::VelocitySteer:
            // The step grows with the particle's speed, so one at rest is not shifted here but
            // gains a velocity below. Only the noise's direction steers; 85% of the old velocity
            // is kept per pass.
            p.position += noise * p.velocity.magnitude();
            p.velocity = p.velocity * 0.85f + noise.normalized() * (0.15f * a) + velocityBias * a;
            break;
        }
    }
    ps->SetParticles(std::span<const engine::Particle>(buffer.data(), static_cast<std::size_t>(n)), n);
    sliceIndex_ = (sliceIndex_ + 1) % slices;
    ++passes_.value;
}

}  // namespace effects

/*
 * Moves and turns the main camera from a coroutine that adds a small change each frame. Enabling a
 * component only arms it and takes the active flag from the other enabled ones through a shared
 * static list; its next Update starts the coroutine. A running shake checks its own flag whenever
 * it resumes, so losing the flag ends it without a direct call between components.
 */
#include "effects/packs/CameraShake.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Mathf;
using engine::Vector3;

namespace {

// Every shake ever enabled in this run; the one-active rule walks the live, active ones.
std::vector<engine::Ref<CameraShake>>& shakes() {
    static std::vector<engine::Ref<CameraShake>> list;
    return list;
}
void resetShakes() { shakes().clear(); }

}  // namespace

void CameraShake::Describe(engine::reflection::ClassBuilder<CameraShake, engine::MonoBehaviour>& c) {
    c.field("shakeCurve", &CameraShake::shakeCurve);
    c.field("duration", &CameraShake::duration);
    c.field("frequency", &CameraShake::frequency);
    c.field("amplitude", &CameraShake::amplitude);
    c.field("maxDistance", &CameraShake::maxDistance);
    c.field("rotationAmplitude", &CameraShake::rotationAmplitude);
    c.field("shakeOnEnable", &CameraShake::shakeOnEnable);
}

void CameraShake::OnEnable() {
    // The static initialiser runs once, so the reset hook is registered a single time however many
    // shakes are enabled.
    static const bool resetAdded = (engine::detail::FrameHooks::AddReset(&resetShakes), true);
    (void)resetAdded;
    pending = true;
    auto& list = shakes();
    // Dead references go first, because the loop below uses each pointer without a null check.
    std::erase_if(list, [](const engine::Ref<CameraShake>& s) { return !s; });
    bool known = false;
    for (const engine::Ref<CameraShake>& ref : list) {
        CameraShake* s = ref.get();
        known = known || s == this;
        // A re-enabled component is already listed and clears its own flag here, so the flag must
        // be set after the loop.
        if (s->isActiveAndEnabled()) s->isActiveShake = false;
    }
    if (!known) list.emplace_back(this);
    isActiveShake = true;
}

void CameraShake::Update() {
    // With shakeOnEnable off the request stays pending, and switching it on later starts the
    // shake.
    if (pending && shakeOnEnable) {
        pending = false;
        StartShake();
    }
}

void CameraShake::StartShake() {
    // Two loops on one camera would add up their pushes.
    StopAllCoroutines();
    StartCoroutine(Shake());
}

engine::IEnumerator CameraShake::Shake() {
    engine::Camera* main = engine::Camera::main();
    if (!main) co_return;
    const engine::Ref<engine::Transform> cam(main->transform());
    Vector3 base = cam->rotation().eulerAngles();
    const Vector3 direction = (transform()->position() - cam->position()).normalized();
    float phase = 0.0f, elapsed = 0.0f;
    const float seed = engine::Random::Range(-1000.0f, 1000.0f);
    Vector3 offset;
    // At the camera with no fall-off distance the ratio is 0/0: it takes its limit there, 1.
    const float distance = Vector3::Distance(cam->position(), transform()->position());
    const float ratio = distance == 0.0f && maxDistance == 0.0f ? 1.0f : distance / maxDistance;
    // Fixed for the whole shake: at distance 25 of 100 the strength is 0.75, and from 100 on it is
    // 0.
    const float attenuation = 1.0f - Mathf::Clamp01(ratio);
    for (;;) {
        engine::Transform* t = cam.get();
        // The camera may be destroyed between frames, so it is fetched anew. A duration of zero
        // stops here, before the division by it.
        if (!t || !(elapsed < duration) || !isActiveShake) break;
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float nt = elapsed / duration;
        const float k = shakeCurve.Evaluate(nt) * attenuation;
        phase += dt * k;
        const float s = std::sin(phase * frequency);
        // The push adds to the current position, while the rotation below is rebuilt from base
        // plus offset and so doesn't accumulate.
        t->setPosition(t->position() - direction * (dt * s * k * amplitude / 2.0f));
        const float d = seed + frequency * nt / 10.0f;
        const float noiseA = 2.0f * Mathf::PerlinNoise(d, 0.0f) - 1.0f;
        const float noiseB = 2.0f * Mathf::PerlinNoise(d + 1000.0f, d + 1000.0f) - 1.0f;
        const float noiseC = 2.0f * Mathf::PerlinNoise(0.0f, d) - 1.0f;
        // Something else turned the camera: shake about its new orientation.
        if (!(engine::Quaternion::Euler(base + offset) == t->rotation())) base = t->rotation().eulerAngles();
        offset = Vector3(noiseB + 0.5f, noiseA + 0.3f, noiseC + 0.3f) * (s * k * amplitude * rotationAmplitude);
        t->setRotation(engine::Quaternion::Euler(base + offset));
        co_yield nullptr;
    }
}

}  // namespace effects

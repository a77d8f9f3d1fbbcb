/*
 * Drives a set of small, independent scene behaviours from engine callbacks. Most either schedule
 * one of their own methods with Invoke or InvokeRepeating, or switch another object on or off. The
 * scheduled names are strings that match the names registered through c.method in the same class's
 * Describe, so a renamed method has to be changed in both places. One-bit flags carry state from
 * one callback to the next, chiefly to tell the first enabling from later ones.
 */
#include "effects/packs/TimingUtilities.h"

#include <algorithm>

#include "effects/packs/SceneTexts.h"
#include "engine/device/Application.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::GameObject;
using engine::Vector3;

void FollowTarget::Describe(engine::reflection::ClassBuilder<FollowTarget, engine::MonoBehaviour>& c) {
    c.field("target", &FollowTarget::target);
}
// Copies the world position only, so this object keeps its own rotation and scale. Without a
// target it stays where it is.
void FollowTarget::Update() {
    if (engine::Transform* t = target.get()) transform()->setPosition(t->position());
}

void DeactivateAfterDelay::Describe(engine::reflection::ClassBuilder<DeactivateAfterDelay, engine::MonoBehaviour>& c) {
    c.field("delay", &DeactivateAfterDelay::delay);
    c.method("Deactivate", &DeactivateAfterDelay::Deactivate);
}
void DeactivateAfterDelay::OnEnable() { pending_ = true; }
// The delay starts at the first Update after enabling, not in OnEnable. Clearing pending_ before
// the Invoke gives one scheduled call per enabling instead of one per frame.
void DeactivateAfterDelay::Update() {
    if (!pending_) return;
    pending_ = false;
    Invoke("Deactivate", delay);
}
void DeactivateAfterDelay::Deactivate() { gameObject()->SetActive(false); }

void DelayedActivation::Describe(engine::reflection::ClassBuilder<DelayedActivation, engine::MonoBehaviour>& c) {
    c.field("target", &DelayedActivation::target);
    c.field("delay", &DelayedActivation::delay);
    c.method("Activate", &DelayedActivation::Activate);
}
// The target is hidden at once, even if it was active, and shown again when the delay has passed.
void DelayedActivation::OnEnable() {
    if (GameObject* t = target.get()) t->SetActive(false);
    Invoke("Activate", delay);
}
// Drops a call that is still waiting, so disabling this component before the delay is over leaves
// the target off.
void DelayedActivation::OnDisable() { CancelInvoke("Activate"); }
void DelayedActivation::Activate() {
    if (GameObject* t = target.get()) t->SetActive(true);
}

void PeriodicRestart::Describe(engine::reflection::ClassBuilder<PeriodicRestart, engine::MonoBehaviour>& c) {
    c.field("interval", &PeriodicRestart::interval);
    c.field("target", &PeriodicRestart::target);
    c.method("Restart", &PeriodicRestart::Restart);
}
// The first restart comes without delay, the following ones every interval seconds.
void PeriodicRestart::Start() { InvokeRepeating("Restart", 0.0f, interval); }
void PeriodicRestart::Restart() {
    GameObject* t = target.get();
    if (!t) return;
    // Switching off first matters: activating an object that is already active does nothing, while
    // off and on runs OnEnable of its components again.
    t->SetActive(false);
    t->SetActive(true);
}

void TriggerActivation::Describe(engine::reflection::ClassBuilder<TriggerActivation, engine::MonoBehaviour>& c) {
    c.field("target", &TriggerActivation::target);
}
void TriggerActivation::OnTriggerEnter(engine::Collider* other) {
    // The flag is tested as well as the tag, so a second collider entering before this object is
    // gone changes nothing.
    if (triggered_ || !other || !other->gameObject()->CompareTag(SceneTexts::TriggerTag)) return;
    triggered_ = true;
    if (GameObject* t = target.get()) t->SetActive(true);
    engine::Object::Destroy(gameObject());
}

void MaterialSwapTimer::Describe(engine::reflection::ClassBuilder<MaterialSwapTimer, engine::MonoBehaviour>& c) {
    c.field("swapMaterial", &MaterialSwapTimer::swapMaterial);
    c.field("delay", &MaterialSwapTimer::delay);
    c.method("Swap", &MaterialSwapTimer::Swap);
}
// Runs after the first OnEnable and before any swap, so the material remembered here is the one
// the renderer began with.
void MaterialSwapTimer::Start() {
    started_ = true;
    if (auto* r = GetComponent<engine::Renderer>()) original_ = engine::Ref<engine::Material>(r->sharedMaterial());
    Invoke("Swap", delay);
}
// Returns on the first enabling, because original_ is not recorded until Start. Each later
// enabling puts the original back and begins a new delay, so a reused effect plays the swap again.
void MaterialSwapTimer::OnEnable() {
    if (!started_) return;
    if (auto* r = GetComponent<engine::Renderer>()) r->setSharedMaterial(original_.value.get());
    Invoke("Swap", delay);
}
void MaterialSwapTimer::Swap() {
    if (auto* r = GetComponent<engine::Renderer>()) r->setSharedMaterial(swapMaterial.get());
}

void RenderQueueSetter::Describe(engine::reflection::ClassBuilder<RenderQueueSetter, engine::MonoBehaviour>& c) {
    c.field("renderQueue", &RenderQueueSetter::renderQueue);
}
void RenderQueueSetter::Start() { Apply(); }
// Outside play mode the queues are written at every update, so changed values take effect there;
// in play mode only Start writes them.
void RenderQueueSetter::Update() {
    if (!engine::Application::isPlaying()) Apply();
}
// The queues go into shared materials and so reach every renderer that uses them. The single value
// is written first and the list after it, so an entry for the same material wins. With two entries
// and three materials, the third material is not touched by the list.
void RenderQueueSetter::Apply() {
    auto* r = GetComponent<engine::Renderer>();
    if (!r || !r->sharedMaterial()) return;
    r->sharedMaterial()->setRenderQueue(renderQueue);
    const std::vector<engine::Material*> shared = r->sharedMaterials();
    for (std::size_t i = 0; i < materialQueues.size() && i < shared.size(); ++i)
        if (shared[i]) shared[i]->setRenderQueue(materialQueues[i]);
}

void TransformReset::Describe(engine::reflection::ClassBuilder<TransformReset, engine::MonoBehaviour>&) {}
void TransformReset::OnEnable() { SaveOrRestore(); }
void TransformReset::OnDisable() { SaveOrRestore(); }
// The first call, made by the first enabling, stores the pose. Every later call restores it, on
// disabling as well as enabling. Position and rotation are kept in world space, scale in local
// space.
void TransformReset::SaveOrRestore() {
    engine::Transform* t = transform();
    if (!saved_) {
        saved_ = true;
        position_ = t->position();
        rotation_ = t->rotation();
        scale_ = t->localScale();
        return;
    }
    t->setPosition(position_.value);
    t->setRotation(rotation_.value);
    t->setLocalScale(scale_.value);
}

void TimedRotation::Describe(engine::reflection::ClassBuilder<TimedRotation, engine::MonoBehaviour>& c) {
    c.field("rotationSpeed", &TimedRotation::rotationSpeed);
    c.field("rotationDuration", &TimedRotation::rotationDuration);
}
// Awake comes before the first OnEnable, which already needs the saved rotation.
void TimedRotation::Awake() { saved_ = transform()->rotation(); }
void TimedRotation::OnEnable() {
    elapsed_ = 0.0f;
    transform()->setRotation(saved_.value);
}
void TimedRotation::Update() {
    // A duration of 0.0001 or less means turning without end. Time is tested before the step: with
    // a duration of 1 and frames of 0.4 s, steps run at 0, 0.4 and 0.8, then stop.
    if (rotationDuration > 0.0001f && elapsed_ >= rotationDuration) return;
    const float dt = engine::Time::deltaTime();
    elapsed_.value += dt;
    transform()->Rotate(rotationSpeed * dt, engine::Space::Self);
}

void RandomYawSpin::Describe(engine::reflection::ClassBuilder<RandomYawSpin, engine::MonoBehaviour>& c) {
    c.field("speed", &RandomYawSpin::speed);
}
// A random starting yaw keeps copies that appear together from facing the same way.
void RandomYawSpin::Start() { transform()->Rotate(Vector3(0, 1, 0), engine::Random::Range(0.0f, 360.0f)); }
void RandomYawSpin::Update() { transform()->Rotate(Vector3(0, 1, 0), speed * engine::Time::deltaTime()); }

void AnimationEventEffects::Describe(engine::reflection::ClassBuilder<AnimationEventEffects, engine::MonoBehaviour>& c) {
    using C = AnimationEventEffects;
    c.method("ActivateEffect1", &C::ActivateEffect1);
    c.method("ActivateEffect2", &C::ActivateEffect2);
    c.method("ActivateEffect3", &C::ActivateEffect3);
    c.method("ActivateEffect4", &C::ActivateEffect4);
}
void AnimationEventEffects::OnEnable() {
    for (auto* e : {&effect1, &effect2, &effect3, &effect4})
        if (GameObject* go = e->get()) go->SetActive(false);
}
// Inactive effects are moved too, so one that an event switches on is already near its attach
// point. A pair lacking its effect or its point is skipped.
void AnimationEventEffects::Update() {
    const std::array<std::pair<engine::Ref<GameObject>*, engine::Ref<engine::Transform>*>, 4> pairs = {
        std::pair{&effect1, &attachPoint1}, std::pair{&effect2, &attachPoint2}, std::pair{&effect3, &attachPoint3},
        std::pair{&effect4, &attachPoint4}};
    for (const auto& [effect, point] : pairs) {
        GameObject* go = effect->get();
        engine::Transform* at = point->get();
        if (go && at) go->transform()->setPosition(at->position());
    }
}
// This and the next three only activate; an effect that is still active is not restarted.
void AnimationEventEffects::ActivateEffect1() {
    if (GameObject* go = effect1.get()) go->SetActive(true);
}
void AnimationEventEffects::ActivateEffect2() {
    if (GameObject* go = effect2.get()) go->SetActive(true);
}
void AnimationEventEffects::ActivateEffect3() {
    if (GameObject* go = effect3.get()) go->SetActive(true);
}
void AnimationEventEffects::ActivateEffect4() {
    if (GameObject* go = effect4.get()) go->SetActive(true);
}

}  // namespace effects

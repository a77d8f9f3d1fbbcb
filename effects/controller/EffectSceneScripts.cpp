/*
 * Gives effect scenes helpers that keep their own state and work from engine callbacks or from
 * methods that Describe registers by name. They do not call one another, except for the preset
 * pair, where the applier looks up a receiver on its target and hands it two levels. The debris
 * finds its body and audio source once in Awake, and the enable and collision callbacks then use
 * them. The animator feed needs Update and LateUpdate together, since one measures from the
 * position the other stored. The preset choice goes through PlayerPrefs, from which Start applies
 * it again.
 */
#include "effects/controller/EffectSceneScripts.h"

#include <array>
#include <cmath>
#include <utility>

#include "effects/controller/EffectTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"

namespace effects {

void DelayedDestroy::Describe(engine::reflection::ClassBuilder<DelayedDestroy, engine::MonoBehaviour>& c) {
    c.field("delay", &DelayedDestroy::delay);
    c.field("destroyRoot", &DelayedDestroy::destroyRoot);
}
void DelayedDestroy::Start() {
    // The root is the topmost ancestor, so with destroyRoot set, this object's siblings go as
    // well. Both fields are read here once, and changing them after Start has no effect.
    engine::Object::Destroy(destroyRoot ? transform()->root()->gameObject() : gameObject(), delay);
}

void ReplaceWithPrefabs::Describe(engine::reflection::ClassBuilder<ReplaceWithPrefabs, engine::MonoBehaviour>& c) {
    c.field("prefabs", &ReplaceWithPrefabs::prefabs);
    c.method("Replace", &ReplaceWithPrefabs::Replace);
}
void ReplaceWithPrefabs::Replace() {
    // The pose is read after this call, so the method counts on Destroy leaving the object usable
    // until it returns; an immediate destroy here would take the transform away too early.
    engine::Object::Destroy(gameObject());
    const engine::Vector3 p = transform()->position();
    const engine::Quaternion r = transform()->rotation();
    for (const auto& prefab : prefabs)
        if (prefab) engine::Object::Instantiate(prefab.get(), p, r);
}

void DebrisPhysics::Describe(engine::reflection::ClassBuilder<DebrisPhysics, engine::MonoBehaviour>& c) {
    c.field("disableChanceThreshold", &DebrisPhysics::disableChanceThreshold);
    c.field("impactClips", &DebrisPhysics::impactClips);
    c.method("PlayRandomClip", &DebrisPhysics::PlayRandomClip);
}
void DebrisPhysics::Awake() {
    body_ = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    source_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (engine::AudioSource* s = source_.get()) {
        s->setPlayOnAwake(false);
        s->setDopplerLevel(0.0f);
    }
}
// Clears what an earlier activation left behind, so that debris switched off and on again starts
// at rest, unconstrained, and with the collider that OnCollisionEnter may have turned off.
void DebrisPhysics::OnEnable() {
    if (engine::Rigidbody* b = body_.get()) {
        b->setMaxAngularVelocity(100.0f);
        b->setVelocity(engine::Vector3::zero);
        b->setAngularVelocity(engine::Vector3::zero);
        b->setConstraints(engine::RigidbodyConstraints::None);
    }
    if (engine::Collider* c = GetComponent<engine::Collider>()) c->setEnabled(true);
}
// One random draw serves both branches: above an impact speed of 2 it picks the torque's sign,
// otherwise it decides whether the debris stops colliding. With a threshold of 0.7, a slow contact
// that draws 0.8 turns the collider off, while a draw of 0.6 leaves it on.
void DebrisPhysics::OnCollisionEnter(const engine::Collision& collision) {
    const float r = engine::Random::value();
    if (collision.relativeVelocity.magnitude() > 2.0f) {
        // Random angles serve as the torque vector: 90 degrees becomes about 1.57, and about 0.24
        // after the factor 0.15.
        engine::Vector3 torque = engine::Random::rotation().eulerAngles() * engine::Mathf::Deg2Rad;
        if (r > 0.5f) torque = -torque;
        if (engine::Rigidbody* b = body_.get()) b->AddRelativeTorque(torque * 0.15f);
        PlayRandomClip();
    } else if (r > disableChanceThreshold) {
        if (engine::Collider* c = GetComponent<engine::Collider>()) c->setEnabled(false);
    }
}
void DebrisPhysics::PlayRandomClip() {
    engine::AudioSource* s = source_.get();
    if (!s || impactClips.empty()) return;
    // Ties the sound to slow motion: at a time scale of 0.5 the clip plays at half pitch.
    s->setPitch(engine::Time::timeScale());
    // The index stays valid only because the integer Range leaves out its upper bound: three clips
    // give 0, 1 or 2.
    s->PlayOneShot(impactClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(impactClips.size())))].get());
}

AnimatorSpeedFromMotion::AnimatorSpeedFromMotion() : speedParameter(EffectTexts::AnimatorSpeedParameter) {}
void AnimatorSpeedFromMotion::Describe(
    engine::reflection::ClassBuilder<AnimatorSpeedFromMotion, engine::MonoBehaviour>& c) {
    c.field("speedParameter", &AnimatorSpeedFromMotion::speedParameter);
}
void AnimatorSpeedFromMotion::Start() {
    animator_ = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
    previous_ = transform()->position();
}
void AnimatorSpeedFromMotion::Update() {
    engine::Animator* a = animator_.get();
    const float dt = engine::Time::deltaTime();
    // A zero frame time, as in a paused game, would divide by zero below, so the parameter keeps
    // its last value.
    if (!a || !a->isActiveAndEnabled() || dt <= 0.0f) return;
    // Moving 0.1 units in a frame of 0.02 seconds gives a speed of 5.
    a->SetFloat(speedParameter, (transform()->position() - previous_).magnitude() / dt);
}
// Stored after the Update calls of the frame, so the next Update measures the movement made since
// this point.
void AnimatorSpeedFromMotion::LateUpdate() { previous_ = transform()->position(); }

void TagTriggerSwap::Describe(engine::reflection::ClassBuilder<TagTriggerSwap, engine::MonoBehaviour>& c) {
    c.field("objectToShow", &TagTriggerSwap::objectToShow);
    c.field("objectToHide", &TagTriggerSwap::objectToHide);
}
void TagTriggerSwap::OnTriggerEnter(engine::Collider* other) {
    // The latch keeps further trigger events from repeating the swap before the object is gone.
    if (triggered_ || !other || !other->gameObject()->CompareTag(EffectTexts::TriggerTagE)) return;
    triggered_ = true;
    if (objectToShow) objectToShow->SetActive(true);
    if (objectToHide) objectToHide->SetActive(false);
    engine::Object::Destroy(gameObject());
}

void PresetLevelReceiver::Describe(engine::reflection::ClassBuilder<PresetLevelReceiver, engine::MonoBehaviour>& c) {
    c.field("firstLevel", &PresetLevelReceiver::firstLevel);
    c.field("secondLevel", &PresetLevelReceiver::secondLevel);
}

void PresetLevelApplier::Describe(engine::reflection::ClassBuilder<PresetLevelApplier, engine::MonoBehaviour>& c) {
    using C = PresetLevelApplier;
    c.field("target", &C::target);
    c.method("SelectStep0", &C::SelectStep0);
    c.method("SelectStep1", &C::SelectStep1);
    c.method("SelectStep2", &C::SelectStep2);
    c.method("SelectStep3", &C::SelectStep3);
    c.method("SelectStep4", &C::SelectStep4);
}
void PresetLevelApplier::Start() { Apply(engine::PlayerPrefs::GetInt(EffectTexts::PresetLevel)); }
// Stores the step whether or not Apply found a receiver, so a choice made without one still counts
// at the next Start.
void PresetLevelApplier::Select(int step) {
    Apply(step);
    engine::PlayerPrefs::SetInt(EffectTexts::PresetLevel, step);
}
bool PresetLevelApplier::Apply(int step) {
    // The index is the step, and the pairs do not rise with it: step 0 gives 0.43 and 0.33, more
    // than step 1 with 0.3 and 0.25. Sorting them would change what a stored step means.
    static constexpr std::array<std::pair<float, float>, 5> kSteps = {
        {{0.43f, 0.33f}, {0.3f, 0.25f}, {0.7f, 0.6f}, {1.0f, 1.1f}, {1.5f, 1.4f}}};
    if (step < 0 || step >= static_cast<int>(kSteps.size())) return false;
    engine::GameObject* t = target.get();
    PresetLevelReceiver* receiver = t ? t->GetComponent<PresetLevelReceiver>() : nullptr;
    if (!receiver) return false;
    receiver->SetLevels(kSteps[static_cast<std::size_t>(step)].first, kSteps[static_cast<std::size_t>(step)].second);
    return true;
}

}  // namespace effects

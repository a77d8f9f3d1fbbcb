/*
 * Awake records the pieces and their local poses; each OnEnable restores those poses, applies the
 * blast and sets the timers. Each pushed piece has a timer that destroys it, and one more sets
 * Done, which Update needs along with a silent sound before it destroys the whole object.
 */
#include "combat/impacts/fp_ExplosionFragments.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/time/fp_Timer.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

void fp_ExplosionFragments::Describe(engine::reflection::ClassBuilder<fp_ExplosionFragments, engine::MonoBehaviour>& c) {
    using C = fp_ExplosionFragments;
    c.field("Radius", &C::Radius);
    c.field("Force", &C::Force);
    c.field("UpwardModifier", &C::UpwardModifier);
    c.field("FragmentSounds", &C::FragmentSounds);
    c.field("FragmentSoundPitch", &C::FragmentSoundPitch);
    c.field("Lifetime", &C::Lifetime);
    c.method("MarkDone", &C::MarkDone);
}

void fp_ExplosionFragments::Awake() {
    audio_ = GetComponent<engine::AudioSource>();
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>(false)) {
        pieces_.emplace_back(t);
        // Transforms without a rigidbody get no rest pose, and OnEnable passes over them.
        if (t->GetComponent<engine::Rigidbody>())
            restPoses_[t->GetInstanceID()] = RestPose{t->localPosition(), t->localRotation()};
    }
}

void fp_ExplosionFragments::OnEnable() {
    Done = false;
    engine::AudioSource* audio = audio_.get();
    if (audio) audio->setPlayOnAwake(true);
    const engine::Vector3 centre = transform()->position();
    // Stronger in slow motion: a Force of 10 at a time scale of 0.5 becomes 20 before the second
    // divisor.
    const float force = Force / engine::Time::timeScale() / fp_TimeUtility::AdjustedTimeScale();
    for (const auto& ref : pieces_) {
        engine::Transform* piece = ref.get();
        if (!piece) continue;
        engine::Rigidbody* body = piece->GetComponent<engine::Rigidbody>();
        auto pose = restPoses_.find(piece->GetInstanceID());
        if (!body || pose == restPoses_.end()) continue;
        // The pose goes back before the push, because the explosion force depends on where the
        // piece lies relative to the centre.
        piece->setLocalPosition(pose->second.localPosition);
        piece->setLocalRotation(pose->second.localRotation);
        // Speed left from the previous use would otherwise add to the new blast.
        body->setVelocity(engine::Vector3::zero);
        body->setAngularVelocity(engine::Vector3::zero);
        body->AddExplosionForce(force, centre, Radius, UpwardModifier);
        engine::Ref<engine::GameObject> pieceObject = piece->gameObject();
        // With a Lifetime of 5 each piece goes after 2.5 to 4.75, ahead of MarkDone at 5. The
        // lambda holds a Ref and checks it, as the piece may be gone by then.
        fp_Timer::In(engine::Random::Range(0.5f * Lifetime, 0.95f * Lifetime),
                     fp_Timer::Callback::Lambda(this, [pieceObject] {
                         if (pieceObject) fp_Utility::Destroy(pieceObject.get());
                     }));
    }
    fp_Timer::In(Lifetime, fp_Timer::Callback::Method(this, &fp_ExplosionFragments::MarkDone));
    if (audio && !FragmentSounds.empty()) {
        audio->setRolloffMode(engine::AudioRolloffMode::Linear);
        audio->setClip(FragmentSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(FragmentSounds.size())))].get());
        audio->setPitch(engine::Random::Range(FragmentSoundPitch.x, FragmentSoundPitch.y) * engine::Time::timeScale());
        audio->Play();
    }
}

void fp_ExplosionFragments::Update() {
    engine::AudioSource* audio = audio_.get();
    // A sound longer than Lifetime keeps the object until it ends.
    if (Done && (!audio || !audio->isPlaying())) fp_Utility::Destroy(gameObject());
}

}  // namespace fp

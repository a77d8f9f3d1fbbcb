/*
 * Casts one ray forward from the object's pose and turns the object itself into the mark at the
 * point it hits. A new object hits from Start, a reused one from the first Update after it is
 * enabled. Hit then attaches the mark, pushes the body, spawns effects, alerts agents, plays a
 * sound and deals damage, in that order. Last, the object goes to the decal manager or waits for
 * its sound to end before removal.
 */
#include "combat/impacts/fp_BulletImpact.h"

#include <algorithm>

#include "combat/impacts/fp_AgentHooks.h"
#include "combat/impacts/fp_DecalManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/Time.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/time/fp_Timer.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

void fp_BulletImpact::Describe(engine::reflection::ClassBuilder<fp_BulletImpact, engine::MonoBehaviour>& c) {
    using C = fp_BulletImpact;
    c.field("AlertRadius", &C::AlertRadius);
    c.field("Range", &C::Range);
    c.field("Force", &C::Force);
    c.field("Damage", &C::Damage);
    c.field("DamageMethodName", &C::DamageMethodName);
    c.field("Source", &C::Source);
    c.field("ImpactPrefab3Chance", &C::ImpactPrefab3Chance);
    c.field("ImpactPrefab1", &C::ImpactPrefab1);
    c.field("ImpactPrefab2", &C::ImpactPrefab2);
    c.field("ImpactPrefab3", &C::ImpactPrefab3);
    c.field("ImpactPrefab4", &C::ImpactPrefab4);
    c.field("LayerImpactPrefabs", &C::LayerImpactPrefabs);
    c.field("HitSounds", &C::HitSounds);
    c.field("HitSoundPitch", &C::HitSoundPitch);
    c.field("NoMarkLayers", &C::NoMarkLayers);
    c.method("SetSource", &C::SetSource);
    c.method("AssignSource", &C::AssignSource);
    c.method("Hit", &C::Hit);
    c.method("RemoveWhenSilent", &C::RemoveWhenSilent);
}

void fp_BulletImpact::Awake() {
    renderer_ = GetComponent<engine::Renderer>();
    audio_ = GetComponent<engine::AudioSource>();
}

void fp_BulletImpact::Start() {
    // The first OnEnable comes before Start and finds this still false, so a new object does not
    // hit a second time in Update.
    Started = true;
    Hit();
}

// A pooled bullet is enabled inside the shooter's spawn, before the shooter sends SetSource:
// it hits in its next Update, with the new shot's source.
void fp_BulletImpact::OnEnable() {
    if (Started) pendingHit_ = true;
}

void fp_BulletImpact::Update() {
    if (!pendingHit_) return;
    pendingHit_ = false;
    Hit();
}

// Spawns at the object's own pose, so Hit may call it only after moving the object to the impact
// point.
void fp_BulletImpact::SpawnEffect(engine::GameObject* prefab) {
    if (prefab) fp_Utility::Instantiate(prefab, transform()->position(), transform()->rotation());
}

void fp_BulletImpact::Hit() {
    engine::Transform* self = transform();
    // Kept from before the object is turned to the surface normal; the push below needs the
    // direction of flight.
    const engine::Vector3 direction = self->forward();
    const engine::Ray ray(self->position(), direction);
    // From the current source every time, so a reused bullet of another shooter can hit layer 30.
    engine::Transform* source = Source.get();
    // Without a source the default mask applies.
    HitMask = source && source->gameObject()->layer() == kLocalPlayerLayer ? kLocalPlayerHitMask : kDefaultHitMask;

    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, Range, HitMask)) {
        // A miss ends here: no effects, alert, sound or damage.
        fp_Utility::Destroy(gameObject());
        return;
    }
    engine::Collider* collider = hit.collider.get();
    engine::Transform* hitTransform = hit.transform();

    const engine::Vector3 scale = self->localScale();
    // The parent has to be set first, as the local position below is given in the hit object's
    // space.
    self->SetParent(hitTransform);
    self->setLocalPosition(hitTransform->InverseTransformPoint(hit.point));
    self->setRotation(engine::Quaternion::LookRotation(hit.normal));
    if (hitTransform->lossyScale() == engine::Vector3::one) {
        self->Rotate(0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360)));
    } else {
        // While the mark has no parent its local scale is its world scale, so the saved size is
        // applied then and the mark attached again afterwards.
        self->SetParent(nullptr);
        self->setLocalScale(scale);
        self->SetParent(hitTransform);
    }

    // Only bodies that react to forces are pushed. Dividing by the time scale strengthens the push
    // in slow motion: at 0.5 this first division doubles it.
    if (engine::Rigidbody* body = collider->attachedRigidbody(); body && !body->isKinematic())
        body->AddForceAtPosition(direction * Force / engine::Time::timeScale() / fp_TimeUtility::AdjustedTimeScale(),
                                 hit.point, engine::ForceMode::Force);

    SpawnEffect(ImpactPrefab1.get());
    SpawnEffect(ImpactPrefab2.get());
    const int colliderLayer = collider->gameObject()->layer();
    // The list is indexed by the layer of the collider's object; a list too short or an empty slot
    // means no extra effect. This effect is removed after 2 seconds.
    if (colliderLayer < static_cast<int>(LayerImpactPrefabs.size()))
        if (engine::GameObject* prefab = LayerImpactPrefabs[static_cast<std::size_t>(colliderLayer)].get()) {
            engine::GameObject* effect = engine::Object::Instantiate(
                prefab, hit.point, engine::Quaternion::FromToRotation(engine::Vector3::forward, hit.normal));
            engine::Object::Destroy(effect, 2.0f);
        }
    // The chance is a fraction: 0.3 spawns the effect on about three hits in ten.
    if (ImpactPrefab3 && engine::Random::value() < ImpactPrefab3Chance) SpawnEffect(ImpactPrefab3.get());
    SpawnEffect(ImpactPrefab4.get());

    fp_AgentHooks::AlertAgentsInRadius(hit.point, AlertRadius);

    if (engine::AudioSource* audio = audio_.get(); audio && !HitSounds.empty()) {
        // The pitch follows the time scale, so a pitch of 1 drops to 0.5 at half speed.
        audio->setPitch(engine::Random::Range(HitSoundPitch.x, HitSoundPitch.y) * engine::Time::timeScale());
        audio->setClip(HitSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(HitSounds.size())))].get());
        audio->Stop();
        audio->Play();
    }

    // The agent hook needs a source to credit, while the message below is sent with or without
    // one. The hook's answer does not affect that message.
    if (Source) fp_AgentHooks::DamageReceiver(collider->gameObject(), Source.get(), Damage);

    // Only described methods answer a message, so a configured name reaches nothing else.
    collider->gameObject()->SendMessageUpwards(DamageMethodName, engine::reflection::Value(Damage),
                                               engine::SendMessageOptions::DontRequireReceiver);

    engine::Renderer* r = renderer_.get();
    const int markLayer = hitTransform->gameObject()->layer();
    // On these layers the object stays alive but unseen, so that its sound can finish.
    if (r && std::find(NoMarkLayers.begin(), NoMarkLayers.end(), markLayer) != NoMarkLayers.end()) {
        r->setEnabled(false);
        RemoveWhenSilent();
    } else if (r) {
        fp_DecalManager::Add(gameObject());
    } else {
        // With no renderer there is no mark to keep, so the first check for removal comes after a
        // second.
        fp_Timer::In(1.0f, fp_Timer::Callback::Method(this, &fp_BulletImpact::RemoveWhenSilent));
    }
}

// Checks again each second while the sound plays. A timer may fire after the object is gone, hence
// the first test.
void fp_BulletImpact::RemoveWhenSilent() {
    if (isDestroyed()) return;
    if (engine::AudioSource* audio = audio_.get(); audio && audio->isPlaying()) {
        fp_Timer::In(1.0f, fp_Timer::Callback::Method(this, &fp_BulletImpact::RemoveWhenSilent));
        return;
    }
    // Undoes the hiding on no-mark layers, so a pooled object is visible when it is used again.
    if (engine::Renderer* r = renderer_.get()) r->setEnabled(true);
    fp_Utility::Destroy(gameObject());
}

}  // namespace fp

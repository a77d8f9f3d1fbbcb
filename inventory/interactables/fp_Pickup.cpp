/*
 * Runs a collectable from its setup in Start, through idle motion, to being taken and then
 * respawned or destroyed. A trigger entry that passes the tag and handler checks calls TryGive;
 * success hides the renderer and sets Depleted, and Update then waits for the audio to end before
 * calling Remove. Remove deactivates the object and starts a timer that leads to Respawn, or
 * destroys it when RespawnDelay is 0. Start must run first, because it caches the components, the
 * spawn pose and the timer callbacks that the later steps use.
 */
#include "inventory/interactables/fp_Pickup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

using engine::Time;
using engine::Vector3;

// Settings are registered by name, and Remove and Respawn as methods. Runtime state such as
// Depleted, SpawnPosition and the timer handle is left out.
void fp_Pickup::Describe(engine::reflection::ClassBuilder<fp_Pickup, engine::MonoBehaviour>& c) {
    using C = fp_Pickup;
    c.field("ItemName", &C::ItemName);
    c.field("RecipientTags", &C::RecipientTags);
    c.field("GiveMessage", &C::GiveMessage);
    c.field("FailMessage", &C::FailMessage);
    c.field("FaceCamera", &C::FaceCamera);
    c.field("Spin", &C::Spin);
    c.field("BobAmplitude", &C::BobAmplitude);
    c.field("BobRate", &C::BobRate);
    c.field("BobOffset", &C::BobOffset);
    c.field("InitialForce", &C::InitialForce);
    c.field("InitialTorque", &C::InitialTorque);
    c.field("RespawnDelay", &C::RespawnDelay);
    c.field("RespawnGrowTime", &C::RespawnGrowTime);
    c.field("RemoveDelay", &C::RemoveDelay);
    c.field("PickupSound", &C::PickupSound);
    c.field("FailSound", &C::FailSound);
    c.field("RespawnSound", &C::RespawnSound);
    c.field("PickupSoundScaled", &C::PickupSoundScaled);
    c.field("FailSoundScaled", &C::FailSoundScaled);
    c.field("RespawnSoundScaled", &C::RespawnSoundScaled);
    c.method("Remove", &C::Remove);
    c.method("Respawn", &C::Respawn);
}

void fp_Pickup::Start() {
    Transform = transform();
    Rigidbody = GetComponent<engine::Rigidbody>();
    Audio = GetComponent<engine::AudioSource>();
    if (engine::Camera* main = engine::Camera::main()) CameraTransform = main->transform();

    engine::Collider* collider = GetComponent<engine::Collider>();
    if (!collider || !Audio) {
        engine::Debug::LogError("fp_Pickup on '" + gameObject()->name() + "': a pickup needs a " +
                                    (collider ? "AudioSource" : "Collider") + "; it is disabled.",
                                this);
        setEnabled(false);
        return;
    }
    collider->setIsTrigger(true);

    Audio->setClip(PickupSound.get());
    Audio->setPlayOnAwake(false);
    Audio->setMinDistance(3.0f);
    Audio->setMaxDistance(150.0f);
    Audio->setRolloffMode(engine::AudioRolloffMode::Linear);
    Audio->setDopplerLevel(0.0f);

    SpawnPosition = Transform->position();
    SpawnScale = Transform->localScale();
    // A pickup with a rigidbody never grows back, since UpdateMotion returns early for it and
    // nothing would restore a zero scale. The absolute value keeps a negative setting from giving
    // a negative lerp step.
    RespawnGrowTime = Rigidbody ? 0.0f : std::fabs(RespawnGrowTime);
    if (BobOffset == -1.0f) BobOffset = engine::Random::value();
    if (RecipientTags.empty()) RecipientTags.emplace_back(inventory_names::kPlayerTag);

    callbacks_.value.remove = fp_Timer::Callback::Method(this, &fp_Pickup::Remove);
    callbacks_.value.respawn = fp_Timer::Callback::Method(this, &fp_Pickup::Respawn);
    if (RemoveDelay != 0.0f) fp_Timer::In(RemoveDelay, callbacks_.value.remove);

    if (Rigidbody) {
        if (InitialForce != Vector3::zero) Rigidbody->AddForce(InitialForce, engine::ForceMode::Impulse);
        if (InitialTorque != 0.0f)
            Rigidbody->AddTorque(engine::Random::rotation().eulerAngles() * InitialTorque, engine::ForceMode::Force);
    }
}

void fp_Pickup::Update() {
    UpdateMotion();
    if (Depleted) {
        // The object stays active until the source falls silent, so the pickup sound can finish
        // while the renderer is already hidden.
        if (Audio && !Audio->isPlaying()) Remove();
        return;
    }
    FreezeWhenAsleep();
}

// Acts once per rest: after the body turns kinematic, the early return skips it until Respawn
// makes it dynamic again and re-enables the solid colliders. Triggers are untouched, so a frozen
// pickup can still be collected.
void fp_Pickup::FreezeWhenAsleep() {
    engine::Rigidbody* body = Rigidbody.get();
    if (!body || !body->IsSleeping() || body->isKinematic()) return;
    body->setIsKinematic(true);
    SetSolidCollidersEnabled(false);
}

void fp_Pickup::SetSolidCollidersEnabled(bool enabled) {
    for (engine::Collider* collider : GetComponents<engine::Collider>())
        if (!collider->isTrigger()) collider->setEnabled(enabled);
}

void fp_Pickup::UpdateMotion() {
    if (Rigidbody || !Transform) return;
    engine::Transform* t = Transform.get();
    if (FaceCamera) {
        if (engine::Transform* camera = CameraTransform.get()) t->setLocalEulerAngles(camera->eulerAngles());
    } else {
        t->setLocalEulerAngles(t->localEulerAngles() + Spin * Time::deltaTime());
    }
    // The height is computed from SpawnPosition each frame instead of being accumulated, so it
    // can't drift, but a position set elsewhere is overwritten. With BobRate 1 the phase advances
    // 10 radians a second, about 0.63 s per cycle; BobAmplitude 0.1 swings from 0.1 above to 0.1
    // below.
    if (BobRate != 0.0f && BobAmplitude != 0.0f)
        t->setPosition(SpawnPosition + Vector3::up * (std::cos((Time::time() + BobOffset) * BobRate * 10.0f) * BobAmplitude));
    // Each frame closes a share of the remaining gap, so growth slows towards the end. With
    // RespawnGrowTime 2 and 0.02 s frames the share is 1%, which leaves about 37% of the gap after
    // 2 s.
    if (t->localScale() != SpawnScale)
        t->setLocalScale(Vector3::Lerp(t->localScale(), SpawnScale, Time::deltaTime() / RespawnGrowTime));
}

void fp_Pickup::PlayOnce(engine::AudioClip* clip, bool scaled) {
    if (!Audio) return;
    // A scaled sound follows the time scale: at 0.5 it plays at half pitch. The pitch is set on
    // the source even when there is no clip.
    Audio->setPitch(scaled ? Time::timeScale() : 1.0f);
    if (clip) Audio->PlayOneShot(clip);
}

// The tag and the event handler are both read from the collider's own object, not from its root. A
// failed attempt gives its sound and text once, and FailSoundPlayed mutes repeats until a collider
// leaves the trigger.
void fp_Pickup::OnTriggerEnter(engine::Collider* other) {
    if (Depleted || !other || !Audio) return;  // a pickup missing its parts was disabled at Start
    const std::string& tag = other->gameObject()->tag();
    if (std::find(RecipientTags.begin(), RecipientTags.end(), tag) == RecipientTags.end()) return;
    Recipient = other->gameObject()->GetComponent<fp_FirstPersonEventHandler>();
    fp_FirstPersonEventHandler* recipient = Recipient.get();
    if (!recipient) return;

    if (TryGive(recipient)) {
        Audio->setPitch(PickupSoundScaled ? Time::timeScale() : 1.0f);
        Audio->Play();
        if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->setEnabled(false);
        // From here on further entries are ignored, so one pickup can't be given twice while its
        // sound plays.
        Depleted = true;
        recipient->HudText->Send(GiveMessage);
    } else if (!FailSoundPlayed) {
        PlayOnce(FailSound.get(), FailSoundScaled);
        FailSoundPlayed = true;
        recipient->HudText->Send(FailMessage);
    }
}

// The flag clears for whichever collider leaves, with no tag check.
void fp_Pickup::OnTriggerExit(engine::Collider*) { FailSoundPlayed = false; }

bool fp_Pickup::TryGive(fp_FirstPersonEventHandler* player) { return TryGiveOne(player); }

bool fp_Pickup::TryGiveOne(fp_FirstPersonEventHandler* player) {
    using engine::reflection::Value;
    return player->AddItem->Try(Value(std::vector<Value>{Value(ItemName), Value(1)}));
}

// Reached from Update, from the RemoveDelay timer or by name, so it must tolerate repeated calls
// and a call after destruction.
void fp_Pickup::Remove() {
    if (isDestroyed()) return;
    if (RespawnDelay != 0.0f) {
        // A second call during the wait returns here; otherwise it would start the respawn delay
        // over again.
        if (RespawnTimer.value.Active()) return;
        fp_Utility::Activate(gameObject(), false);
        fp_Timer::In(RespawnDelay, callbacks_.value.respawn, &RespawnTimer.value);
    } else {
        fp_Utility::Destroy(gameObject());
    }
}

void fp_Pickup::Respawn() {
    if (!Transform) return;
    if (engine::Camera* main = engine::Camera::main()) CameraTransform = main->transform();
    // Matters when Respawn is called directly: a timer still pending would otherwise respawn the
    // pickup a second time.
    RespawnTimer.value.Cancel();
    Transform->setPosition(SpawnPosition);
    // Shrinking before activation keeps the pickup from showing at full size first; UpdateMotion
    // then grows it back.
    if (!Rigidbody && RespawnGrowTime > 0.0f) Transform->setLocalScale(Vector3::zero);
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->setEnabled(true);
    fp_Utility::Activate(gameObject(), true);
    PlayOnce(RespawnSound.get(), RespawnSoundScaled);
    Depleted = false;
    if (BobOffset == -1.0f) BobOffset = engine::Random::value();
    if (Rigidbody) {
        Rigidbody->setIsKinematic(false);
        SetSolidCollidersEnabled(true);
    }
}

}  // namespace fp

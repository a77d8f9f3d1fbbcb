/*
 * Lets a player send a moving platform to its other stop, by using the switch or by walking into
 * its trigger. Both ways end in TryInteract, which checks the cooldown, plays a sound, and then
 * either messages the platform on the master or, for a used switch elsewhere, messages its own
 * object. The free functions hold the audio and trigger checks and take what they need as
 * arguments.
 */
#include "inventory/interactables/fp_PlatformSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_Gameplay.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp {

namespace in = inventory_names;

engine::AudioSource* OwnAudioSource(engine::GameObject* go) {
    engine::AudioSource* audio = go->GetComponent<engine::AudioSource>();
    return audio ? audio : go->AddComponent<engine::AudioSource>();
}

// Returns false only when the audio source is missing; an empty list or an unset clip counts as
// success and stays silent. The random index relies on the upper bound being excluded: three
// sounds give 0 to 2.
bool PlaySwitchSound(engine::AudioSource* audio, const std::vector<engine::Ref<engine::AudioClip>>& sounds,
                     engine::Vector2 pitchRange) {
    if (!audio) return false;
    if (sounds.empty()) return true;
    engine::AudioClip* clip = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))].get();
    if (!clip) return true;
    audio->setPitch(engine::Random::Range(pitchRange.x, pitchRange.y));
    audio->PlayOneShot(clip);
    return true;
}

// The tag comes from the collider's own object, but the handler is looked up on its root. Player
// is overwritten as soon as the tag matches, even if a later check returns null.
fp_FirstPersonEventHandler* SwitchTriggerPlayer(fp_Interactable& self, engine::Collider* other) {
    if (self.InteractType != fp_Interactable::Trigger || !other) return nullptr;
    const std::string& tag = other->gameObject()->tag();
    bool recipient = false;
    for (const std::string& t : self.RecipientTags)
        if (t == tag) {
            recipient = true;
            break;
        }
    if (!recipient) return nullptr;
    self.Player = other->transform()->root()->GetComponent<fp_PlayerEventHandler>();
    fp_PlayerEventHandler* player = self.Player.get();
    if (!player) return nullptr;
    // The collider of an object the player is carrying doesn't work the switch.
    if (fp_Interactable* carried = player->Interactable->Get(); carried && carried->GetComponent<engine::Collider>() == other)
        return nullptr;
    return dynamic_cast<fp_FirstPersonEventHandler*>(player);
}

void fp_PlatformSwitch::Describe(engine::reflection::ClassBuilder<fp_PlatformSwitch, fp_Interactable>& c) {
    using C = fp_PlatformSwitch;
    c.field("Cooldown", &C::Cooldown);
    c.field("TargetPlatform", &C::TargetPlatform);
    c.field("SwitchPitchRange", &C::SwitchPitchRange);
}

void fp_PlatformSwitch::Start() {
    fp_Interactable::Start();
    if (!Audio) Audio = OwnAudioSource(gameObject());
}

bool fp_PlatformSwitch::TryInteract(fp_FirstPersonEventHandler* player) {
    fp_MovingPlatform* platform = TargetPlatform.get();
    if (!platform) return false;
    if (!Player) Player = static_cast<fp_PlayerEventHandler*>(player);
    // With Cooldown 2, a use at time 10 blocks further ones until 12.
    if (engine::Time::time() < NextAllowedTime) return false;
    PlaySound();
    if (fp_Gameplay::IsMaster()) {
        // Waypoint 0 leads to 1 and any other to 0, so a platform targeting 3 is sent to 0.
        platform->gameObject()->SendMessage(in::kGoToMessage, engine::reflection::Value(platform->TargetedWaypoint() == 0 ? 1 : 0),
                                            engine::SendMessageOptions::DontRequireReceiver);
    } else if (InteractType == Use) {
        gameObject()->SendMessage(in::kSwitchRequest, engine::SendMessageOptions::RequireReceiver);
    }
    // The cooldown starts and true is returned whether or not the platform reacts, also for a
    // trigger switch off the master, which only plays its sound.
    NextAllowedTime = engine::Time::time() + Cooldown;
    return true;
}

void fp_PlatformSwitch::PlaySound() {
    if (!PlaySwitchSound(Audio.get(), SwitchSounds, SwitchPitchRange))
        engine::Debug::LogWarning(in::kSwitchNoAudio, this);
}

void fp_PlatformSwitch::OnTriggerEnter(engine::Collider* other) {
    if (fp_FirstPersonEventHandler* player = SwitchTriggerPlayer(*this, other)) TryInteract(player);
}

}  // namespace fp

/*
 * Each use plays a sound and then sends Message to Target; walking into the trigger and direct use
 * meet in TryInteract.
 */
#include "inventory/interactables/fp_MessageSwitch.h"

#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/interactables/fp_PlatformSwitch.h"

namespace fp {

void fp_MessageSwitch::Describe(engine::reflection::ClassBuilder<fp_MessageSwitch, fp_Interactable>& c) {
    using C = fp_MessageSwitch;
    c.field("Target", &C::Target);
    c.field("Message", &C::Message);
    c.field("SwitchPitchRange", &C::SwitchPitchRange);
}

void fp_MessageSwitch::Start() {
    fp_Interactable::Start();
    // A source set beforehand is kept.
    if (!Audio) Audio = OwnAudioSource(gameObject());
}

bool fp_MessageSwitch::TryInteract(fp_FirstPersonEventHandler* player) {
    engine::GameObject* target = Target.get();
    // Refused before the sound is played, so a switch without a target stays silent.
    if (!target) return false;
    if (!Player) Player = static_cast<fp_PlayerEventHandler*>(player);
    PlaySound();
    // A target that has no such method is no error.
    target->SendMessage(Message, engine::SendMessageOptions::DontRequireReceiver);
    return true;
}

void fp_MessageSwitch::PlaySound() { PlaySwitchSound(Audio.get(), SwitchSounds, SwitchPitchRange); }

void fp_MessageSwitch::OnTriggerEnter(engine::Collider* other) {
    if (fp_FirstPersonEventHandler* player = SwitchTriggerPlayer(*this, other)) TryInteract(player);
}

}  // namespace fp

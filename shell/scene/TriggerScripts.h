#pragma once
// Trigger volumes the level designers place: on the player walking in they show or hide
// prepared objects and remove themselves, keep one object shown while the player is inside, or
// give a physics object one push with a sound. Objects are the progress objects' list (object 1
// is Objects[0]); only colliders tagged Player count.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "shell/rules/TriggerZones.h"

namespace game {

// The family: one-shot members set `triggered` before they switch (so two players entering in
// one frame act once) and destroy their object; TriggerPresence switches on every entry and
// exit, with `playerInside`, and stays.
class TriggerObjectSwitch : public EntrySwitch {
public:
    static void Describe(engine::reflection::ClassBuilder<TriggerObjectSwitch, EntrySwitch>& c);
    bool triggered = false;
    bool playerInside = false;

protected:
    using EntrySwitch::EntrySwitch;
    bool& Flag() override { return rule().once ? triggered : playerInside; }
};

#define GAME_TRIGGER_SWITCH(Name)                  \
    class Name final : public TriggerObjectSwitch { \
    public:                                         \
        Name();                                     \
    };
GAME_TRIGGER_SWITCH(TriggerRevealThree)
GAME_TRIGGER_SWITCH(TriggerHideOne)
GAME_TRIGGER_SWITCH(TriggerRevealTwo)
GAME_TRIGGER_SWITCH(TriggerRevealOne)
GAME_TRIGGER_SWITCH(TriggerPresence)
GAME_TRIGGER_SWITCH(TriggerHideThree)
GAME_TRIGGER_SWITCH(TriggerSwap)
#undef GAME_TRIGGER_SWITCH

// The player's first entry plays pushSound on pushTarget's AudioSource, applies force and then
// torque to its Rigidbody, and destroys the trigger.
class TriggerPush : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TriggerPush, engine::MonoBehaviour>& c);

    engine::Ref<engine::AudioClip> pushSound;
    engine::Ref<engine::Component> pushTarget;
    engine::Vector3 force;
    engine::Vector3 torque;
    bool pushed = false;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game

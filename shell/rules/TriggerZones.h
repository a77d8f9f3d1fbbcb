#pragma once
// The invisible trigger volumes levels are dressed with. Each kind is a family of members of one
// shape that differ in their tag, their number of object slots and which slot goes on or off;
// a member is its family's class with its row of a table. Slots are the progress objects' list
// (object 1 is Objects[0]); an empty slot stops the entry at that step with the engine's
// null-reference error, what was switched before it staying switched.
//
// Damage zones hurt what stands in them with the Damage message (no receiver required); D2-D5
// also switch a screen effect on their EffectHolder and swap objects while the player is inside.
// Switch zones show and hide objects on entry, once unless their row says every time; the toggle
// alternates two objects; effect zones switch an effect at entry and exit; list zones switch
// whole lists and destroy others.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "shell/rules/ProgressFlags.h"
#include "shell/rules/RuleNames.h"

namespace game {

class IntensityEffect;

// Which of the shell's screen effects a zone switches: A frost, B vignette, C desaturation.
enum class ZoneEffect { A, B, C };
// The effect component of that type on the holder (the null-reference error when either is
// missing).
IntensityEffect& ZoneEffectOn(engine::GameObject* holder, ZoneEffect type);

// What an entry does to the zone's own object afterwards.
enum class AfterEntry { Stay, Deactivate, Destroy };

// An entry-switched member's row: the tag it answers to, its slot count, what it switches at
// start, on each accepted entry and on an exit, and what it does to itself after an entry.
struct EntrySwitchRule {
    std::string_view tag;
    int slots = 0;
    std::span<const ObjectSwitch> atStart;
    std::span<const ObjectSwitch> onEntry;
    AfterEntry after = AfterEntry::Stay;
    // Acts on the first accepted entry only.
    bool once = true;
    // Exits of the tag switch these (and clear the flag); empty: exits do nothing.
    std::span<const ObjectSwitch> onExit{};
};

// The shape shared by the switch zones and the scene's trigger scripts. The flag is set before
// anything is switched, so two qualifying colliders in one physics step act once.
class EntrySwitch : public ProgressObjects {
public:
    const EntrySwitchRule& rule() const noexcept { return *rule_; }
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    explicit EntrySwitch(const EntrySwitchRule& rule);
    EntrySwitch(const EntrySwitch&) = default;
    // The member's once flag (or, for a member acting on every entry, its inside flag).
    virtual bool& Flag() = 0;

private:
    const EntrySwitchRule* rule_;
};

// ---- Damage zones -------------------------------------------------------------------------------

class DamageZone : public ProgressObjects {
public:
    static void Describe(engine::reflection::ClassBuilder<DamageZone, ProgressObjects>& c);

    float Damage = 0.01f;      // per hit; the upper bound when random
    float MinDamage = 0.001f;  // the lower bound when random
    float LastDamage = 0.0f;
    std::string DamageMessage{rule_names::DamageMessage};
    bool RandomDamage = true;
    engine::LayerMask IgnoreLayers;

    // One hit of the other collider's object, whatever its layer.
    void Hit(engine::Collider* other);
    // The hit, skipped when the object's layer is in IgnoreLayers.
    void HitUnlessIgnored(engine::Collider* other);

protected:
    DamageZone() = default;
    DamageZone(const DamageZone&) = default;
    virtual void PlayHurt() {}
};

// D1: hurts whatever enters or stays (no tag test), with a hurt sound when it has clips.
class DamageZoneD1 final : public DamageZone {
public:
    static void Describe(engine::reflection::ClassBuilder<DamageZoneD1, DamageZone>& c);

    engine::Ref<engine::AudioSource> SoundSource;  // the zone's own, taken at start
    std::vector<engine::Ref<engine::AudioClip>> HurtSounds;
    engine::Vector2 PitchRange{1.0f, 1.5f};

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

protected:
    void PlayHurt() override;
};

// D2-D5's row: the effect they switch and their swaps at the player's entry and exit.
struct SwappingDamageRule {
    int slots = 0;
    ZoneEffect effect = ZoneEffect::A;
    std::span<const ObjectSwitch> onEntry;
    std::span<const ObjectSwitch> onExit;
};

// The player entering is hit, switches the effect on and swaps; anything staying is hit every
// physics step; the player leaving switches the effect off and swaps back.
class SwappingDamageZone : public DamageZone {
public:
    static void Describe(engine::reflection::ClassBuilder<SwappingDamageZone, DamageZone>& c);

    engine::Ref<engine::GameObject> EffectHolder;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    explicit SwappingDamageZone(const SwappingDamageRule& rule);
    SwappingDamageZone(const SwappingDamageZone&) = default;

private:
    const SwappingDamageRule* rule_;
};

class DamageZoneD2 final : public SwappingDamageZone {
public:
    DamageZoneD2();
};
class DamageZoneD3 final : public SwappingDamageZone {
public:
    DamageZoneD3();
};
class DamageZoneD4 final : public SwappingDamageZone {
public:
    DamageZoneD4();
};
class DamageZoneD5 final : public SwappingDamageZone {
public:
    DamageZoneD5();
};

// ---- Switch zones -------------------------------------------------------------------------------

class SwitchZone : public EntrySwitch {
public:
    static void Describe(engine::reflection::ClassBuilder<SwitchZone, EntrySwitch>& c);
    bool Fired = false;

protected:
    using EntrySwitch::EntrySwitch;
    bool& Flag() override { return Fired; }
};

#define GAME_SWITCH_ZONE(Name)              \
    class Name final : public SwitchZone {  \
    public:                                 \
        Name();                             \
    };
GAME_SWITCH_ZONE(SwitchZoneS1)
GAME_SWITCH_ZONE(SwitchZoneS2)
GAME_SWITCH_ZONE(SwitchZoneS3)
GAME_SWITCH_ZONE(SwitchZoneS4)
GAME_SWITCH_ZONE(SwitchZoneS5)
GAME_SWITCH_ZONE(SwitchZoneS6)
GAME_SWITCH_ZONE(SwitchZoneS7)
#undef GAME_SWITCH_ZONE

// ---- Toggle zone --------------------------------------------------------------------------------

// T1: each entry of the player shows one of its two objects and hides the other, alternately.
class ToggleZoneT1 final : public ProgressObjects {
public:
    static void Describe(engine::reflection::ClassBuilder<ToggleZoneT1, ProgressObjects>& c);

    bool Disabled = false;
    bool State = true;

    ToggleZoneT1();
    void OnTriggerEnter(engine::Collider* other) override;
};

// ---- Effect zones -------------------------------------------------------------------------------

// E1 (effect C) and E2 (effect B): the player's entry and exit, each unless switched off.
class EffectZone : public ProgressObjects {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectZone, ProgressObjects>& c);

    engine::Ref<engine::GameObject> EffectHolder;
    bool NoEnter = false;
    bool NoExit = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    explicit EffectZone(ZoneEffect effect);
    EffectZone(const EffectZone&) = default;

private:
    ZoneEffect effect_;
};

class EffectZoneE1 final : public EffectZone {
public:
    EffectZoneE1();
};
class EffectZoneE2 final : public EffectZone {
public:
    EffectZoneE2();
};

// E3 (effect C): on at each entry while not entered; its exit works once, so after the first
// exit nothing switches the effect off again.
class EffectZoneE3 final : public ProgressObjects {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectZoneE3, ProgressObjects>& c);

    engine::Ref<engine::GameObject> EffectHolder;
    bool Entered = false;
    bool ExitDone = false;

    EffectZoneE3();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

// ---- List zones ---------------------------------------------------------------------------------

// On each entry of the member's tag: Objects switched to Activate in order, then (L2-L4)
// DestroyObjects destroyed, then the zone itself when DestroyAfter. No once flag.
class ListZone : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ListZone, engine::MonoBehaviour>& c);

    std::vector<engine::Ref<engine::GameObject>> Objects;
    std::vector<engine::Ref<engine::GameObject>> DestroyObjects;  // not used by L1
    bool Activate = true;
    bool DestroyAfter = true;

    void OnTriggerEnter(engine::Collider* other) override;

protected:
    ListZone(std::string_view tag, bool destroysObjects) : tag_(tag), destroysObjects_(destroysObjects) {}
    ListZone(const ListZone&) = default;

private:
    std::string_view tag_;
    bool destroysObjects_;
};

class ListZoneL1 final : public ListZone {
public:
    ListZoneL1() : ListZone(rule_names::TriggerTagC, false) {}
};
class ListZoneL2 final : public ListZone {
public:
    ListZoneL2() : ListZone(rule_names::TriggerTagD, true) {}
};
class ListZoneL3 final : public ListZone {
public:
    ListZoneL3() : ListZone(rule_names::TriggerTagE, true) {}
};
class ListZoneL4 final : public ListZone {
public:
    ListZoneL4() : ListZone(rule_names::PlayerTag, true) {}
};

}  // namespace game

/*
 * Runs the trigger volumes from constant tables: a row says which slots to switch and which tag or
 * effect applies, and the family class supplies the behaviour. A callback first filters the
 * collider, then carries out its steps in a fixed order, such as hit, effect, swaps. An error at
 * one step leaves the earlier ones in force, so that order decides what state a badly filled zone
 * ends in. Flags that limit repetition live in the zone objects, not in the shared rows.
 */
#include "shell/rules/TriggerZones.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/Time.h"
#include "shell/rules/ScreenEffects.h"

namespace game {

using namespace engine;
namespace names = rule_names;

namespace {

using S = ObjectSwitch;

// ---- The members' rows --------------------------------------------------------------------------

constexpr std::array<S, 1> d2Enter{{{1, true}}};
constexpr std::array<S, 1> d2Exit{{{1, false}}};
// Each pair is a slot number counted from 1 and the active state it gets. Entry leaves 2 and 4
// showing, exit leaves 1 and 3.
constexpr std::array<S, 4> d3Enter{{{1, false}, {3, false}, {2, true}, {4, true}}};
constexpr std::array<S, 4> d3Exit{{{1, true}, {2, false}, {3, true}, {4, false}}};
constexpr std::array<S, 3> d45Enter{{{1, false}, {2, false}, {3, true}}};
// Not a full reversal of the entry: slot 2 is hidden both times, so it stays hidden after the
// first visit.
constexpr std::array<S, 3> d45Exit{{{1, true}, {2, false}, {3, false}}};

// Zones keep a pointer to their rule, and the rule keeps spans into the arrays above, so both need
// static storage. The slot count must reach the highest slot number in the row.
const SwappingDamageRule d2Rule{1, ZoneEffect::A, d2Enter, d2Exit};
const SwappingDamageRule d3Rule{4, ZoneEffect::A, d3Enter, d3Exit};
const SwappingDamageRule d4Rule{3, ZoneEffect::B, d45Enter, d45Exit};
const SwappingDamageRule d5Rule{3, ZoneEffect::C, d45Enter, d45Exit};

constexpr std::array<S, 2> bothOn{{{1, true}, {2, true}}};
constexpr std::array<S, 2> firstOnSecondOff{{{1, true}, {2, false}}};
constexpr std::array<S, 4> fourOff{{{1, false}, {2, false}, {3, false}, {4, false}}};
constexpr std::array<S, 4> fourOn{{{1, true}, {2, true}, {3, true}, {4, true}}};
// Shows 1, 5 and 6 and hides 2, 3, 4 and 7, which is why its rule asks for seven slots.
constexpr std::array<S, 7> s4Enter{{{1, true}, {5, true}, {2, false}, {3, false}, {4, false}, {6, true}, {7, false}}};
constexpr std::array<S, 1> firstOn{{{1, true}}};

// The values follow the struct's order: tag, slots, switches at start, switches on entry, what
// happens afterwards, once. None of these seven rows sets onExit, so leaving such a zone does
// nothing.
const EntrySwitchRule s1Rule{names::PlayerTag, 2, {}, bothOn, AfterEntry::Destroy};
const EntrySwitchRule s2Rule{names::TriggerTagB, 2, {}, firstOnSecondOff, AfterEntry::Deactivate};
// The one row with switches at start: all four objects are hidden when the zone starts and shown
// by the player's entry.
const EntrySwitchRule s3Rule{names::PlayerTag, 4, fourOff, fourOn, AfterEntry::Destroy};
const EntrySwitchRule s4Rule{names::TriggerTagB, 7, {}, s4Enter, AfterEntry::Deactivate};
const EntrySwitchRule s5Rule{names::PlayerTag, 1, {}, firstOn, AfterEntry::Deactivate};
const EntrySwitchRule s6Rule{names::PlayerTag, 2, {}, firstOnSecondOff, AfterEntry::Deactivate};
// The trailing false is the once value, so this zone switches at every entry and stays in place.
const EntrySwitchRule s7Rule{names::PlayerTag, 2, {}, firstOnSecondOff, AfterEntry::Stay, false};

// Slot 3 is hidden at entry and at exit alike, so the zone never shows it.
constexpr std::array<S, 3> e12Enter{{{1, false}, {2, true}, {3, false}}};
constexpr std::array<S, 3> e12Exit{{{1, true}, {2, false}, {3, false}}};
constexpr std::array<S, 2> e3Enter{{{1, false}, {2, true}}};
constexpr std::array<S, 2> e3Exit{{{1, true}, {2, false}}};

// A null collider counts as untagged, which lets callers use the collider freely after this test.
bool IsTagged(const Collider* other, std::string_view tag) { return other && other->CompareTag(tag); }

// Throws instead of returning null, so callers can switch the result without a check of their own.
template <class T>
IntensityEffect& EffectOf(GameObject& holder, const char* typeName) {
    T* effect = holder.GetComponent<T>();
    if (!effect) throw NullReferenceException("'" + holder.name() + "' carries no " + typeName + " for its zone to switch");
    return *effect;
}

}  // namespace

IntensityEffect& ZoneEffectOn(GameObject* holder, ZoneEffect type) {
    if (!holder) throw NullReferenceException("the zone's EffectHolder is not set");
    switch (type) {
        case ZoneEffect::A: return EffectOf<FrostEffect>(*holder, "FrostEffect");
        case ZoneEffect::B: return EffectOf<VignetteEffect>(*holder, "VignetteEffect");
        // C leaves the switch for the return below, which gives the function a result on every
        // path.
        case ZoneEffect::C: break;
    }
    return EffectOf<DesaturationEffect>(*holder, "DesaturationEffect");
}

// ---- EntrySwitch --------------------------------------------------------------------------------

EntrySwitch::EntrySwitch(const EntrySwitchRule& rule) : rule_(&rule) { Objects.resize(static_cast<std::size_t>(rule.slots)); }

void EntrySwitch::Start() { ApplySwitches(rule_->atStart); }

void EntrySwitch::OnTriggerEnter(Collider* other) {
    if (!IsTagged(other, rule_->tag)) return;
    bool& flag = Flag();
    // With once set, the flag goes up before the switches: a second collider is turned away, and
    // an empty slot that throws midway still leaves the zone used up.
    if (rule_->once) {
        if (flag) return;
        flag = true;
        ApplySwitches(rule_->onEntry);
    } else {
        // Here the flag bars nothing; it goes up only after all the switches have gone through.
        ApplySwitches(rule_->onEntry);
        flag = true;
    }
    // Comes last, so an error among the switches leaves the zone's own object active and in place.
    switch (rule_->after) {
        case AfterEntry::Stay: break;
        case AfterEntry::Deactivate: gameObject()->SetActive(false); break;
        case AfterEntry::Destroy: Object::Destroy(gameObject()); break;
    }
}

void EntrySwitch::OnTriggerExit(Collider* other) {
    // A row without exit switches also never clears the flag here, so a once zone stays used up.
    // With them, leaving makes the next entry count again.
    if (rule_->onExit.empty() || !IsTagged(other, rule_->tag)) return;
    ApplySwitches(rule_->onExit);
    Flag() = false;
}

// ---- Damage zones -------------------------------------------------------------------------------

void DamageZone::Describe(reflection::ClassBuilder<DamageZone, ProgressObjects>& c) {
    using C = DamageZone;
    c.field("Damage", &C::Damage);
    c.field("MinDamage", &C::MinDamage);
    c.field("LastDamage", &C::LastDamage);
    c.field("DamageMessage", &C::DamageMessage);
    c.field("RandomDamage", &C::RandomDamage);
    c.field("IgnoreLayers", &C::IgnoreLayers);
}

// Needs a non-null collider; HitUnlessIgnored tests that first. The amount is recorded before the
// sound and the message, so it holds even if no one receives the hit.
void DamageZone::Hit(Collider* other) {
    // The amount is per call and not scaled by time, so staying in a zone costs one such amount
    // for each stay callback.
    const float amount = RandomDamage ? Random::Range(MinDamage, Damage) : Damage;
    LastDamage = amount;
    PlayHurt();
    other->gameObject()->SendMessage(DamageMessage, reflection::Value(amount), SendMessageOptions::DontRequireReceiver);
}

void DamageZone::HitUnlessIgnored(Collider* other) {
    if (!other) return;
    // Shifts the object's layer bit down to bit 0. With a mask of 32, layer 5 gives 1 and is
    // skipped, while layer 4 gives 2, whose lowest bit is 0, and is hit.
    if ((IgnoreLayers.value >> other->gameObject()->layer()) & 1) return;
    Hit(other);
}

void DamageZoneD1::Describe(reflection::ClassBuilder<DamageZoneD1, DamageZone>& c) {
    c.field("SoundSource", &DamageZoneD1::SoundSource);
    c.field("HurtSounds", &DamageZoneD1::HurtSounds);
    c.field("PitchRange", &DamageZoneD1::PitchRange);
}

void DamageZoneD1::Start() { SoundSource = GetComponent<AudioSource>(); }
void DamageZoneD1::OnTriggerEnter(Collider* other) { HitUnlessIgnored(other); }
void DamageZoneD1::OnTriggerStay(Collider* other) { HitUnlessIgnored(other); }

void DamageZoneD1::PlayHurt() {
    // Without clips the audio source is not touched, so a silent zone needs none.
    if (HurtSounds.empty()) return;
    // Scaling by the time scale lowers the sound in slow motion: a drawn pitch of 1.2 at half
    // speed plays at 0.6.
    SoundSource->setPitch(Random::Range(PitchRange.x, PitchRange.y) * Time::timeScale());
    // Relies on the integer Range leaving out its upper bound: three clips must give 0 to 2.
    const auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(HurtSounds.size())));
    SoundSource->PlayOneShot(HurtSounds[index].get());
}

void SwappingDamageZone::Describe(reflection::ClassBuilder<SwappingDamageZone, DamageZone>& c) {
    c.field("EffectHolder", &SwappingDamageZone::EffectHolder);
}

SwappingDamageZone::SwappingDamageZone(const SwappingDamageRule& rule) : rule_(&rule) {
    // Makes room for each slot the row names; the entries stay empty until they are filled in.
    Objects.resize(static_cast<std::size_t>(rule.slots));
}

void SwappingDamageZone::OnTriggerEnter(Collider* other) {
    if (!IsTagged(other, names::PlayerTag)) return;
    // An ignored layer spares the player the hit only; the effect and the swaps below still
    // happen. A missing effect throws after the hit and before any swap.
    HitUnlessIgnored(other);
    ZoneEffectOn(EffectHolder.get(), rule_->effect).setEnabled(true);
    ApplySwitches(rule_->onEntry);
}

// There is no tag test here, so other objects are hit from their first stay callback, while the
// player was already hit on entering.
void SwappingDamageZone::OnTriggerStay(Collider* other) { HitUnlessIgnored(other); }

// Only the player leaving ends the effect: a thrown object leaving must not.
void SwappingDamageZone::OnTriggerExit(Collider* other) {
    if (!IsTagged(other, names::PlayerTag)) return;
    ZoneEffectOn(EffectHolder.get(), rule_->effect).setEnabled(false);
    ApplySwitches(rule_->onExit);
}

DamageZoneD2::DamageZoneD2() : SwappingDamageZone(d2Rule) {}
DamageZoneD3::DamageZoneD3() : SwappingDamageZone(d3Rule) {}
// D4 and D5 share their swaps and differ only in the effect, B against C.
DamageZoneD4::DamageZoneD4() : SwappingDamageZone(d4Rule) {}
DamageZoneD5::DamageZoneD5() : SwappingDamageZone(d5Rule) {}

// ---- Switch zones -------------------------------------------------------------------------------

void SwitchZone::Describe(reflection::ClassBuilder<SwitchZone, EntrySwitch>& c) { c.field("Fired", &SwitchZone::Fired); }

SwitchZoneS1::SwitchZoneS1() : SwitchZone(s1Rule) {}
SwitchZoneS2::SwitchZoneS2() : SwitchZone(s2Rule) {}
SwitchZoneS3::SwitchZoneS3() : SwitchZone(s3Rule) {}
SwitchZoneS4::SwitchZoneS4() : SwitchZone(s4Rule) {}
SwitchZoneS5::SwitchZoneS5() : SwitchZone(s5Rule) {}
SwitchZoneS6::SwitchZoneS6() : SwitchZone(s6Rule) {}
SwitchZoneS7::SwitchZoneS7() : SwitchZone(s7Rule) {}

// ---- Toggle zone --------------------------------------------------------------------------------

void ToggleZoneT1::Describe(reflection::ClassBuilder<ToggleZoneT1, ProgressObjects>& c) {
    c.field("Disabled", &ToggleZoneT1::Disabled);
    c.field("State", &ToggleZoneT1::State);
}

ToggleZoneT1::ToggleZoneT1() { Objects.resize(2); }

// With State true at first, entry one shows object 1 and hides object 2, entry two does the
// reverse, and entry three repeats the first.
void ToggleZoneT1::OnTriggerEnter(Collider* other) {
    if (Disabled || !IsTagged(other, names::PlayerTag)) return;
    ObjectAt(1).SetActive(State);
    ObjectAt(2).SetActive(!State);
    // Flipped only after both objects were switched, so an entry stopped by an empty slot is tried
    // the same way next time.
    State = !State;
}

// ---- Effect zones -------------------------------------------------------------------------------

void EffectZone::Describe(reflection::ClassBuilder<EffectZone, ProgressObjects>& c) {
    c.field("EffectHolder", &EffectZone::EffectHolder);
    c.field("NoEnter", &EffectZone::NoEnter);
    c.field("NoExit", &EffectZone::NoExit);
}

EffectZone::EffectZone(ZoneEffect effect) : effect_(effect) { Objects.resize(3); }

// Nothing is latched, so each entry switches again. NoEnter and NoExit work separately: with only
// NoExit set, the effect and the swaps stay as the entry left them.
void EffectZone::OnTriggerEnter(Collider* other) {
    if (NoEnter || !IsTagged(other, names::PlayerTag)) return;
    ZoneEffectOn(EffectHolder.get(), effect_).setEnabled(true);
    ApplySwitches(e12Enter);
}

void EffectZone::OnTriggerExit(Collider* other) {
    if (NoExit || !IsTagged(other, names::PlayerTag)) return;
    ZoneEffectOn(EffectHolder.get(), effect_).setEnabled(false);
    ApplySwitches(e12Exit);
}

EffectZoneE1::EffectZoneE1() : EffectZone(ZoneEffect::C) {}
EffectZoneE2::EffectZoneE2() : EffectZone(ZoneEffect::B) {}

void EffectZoneE3::Describe(reflection::ClassBuilder<EffectZoneE3, ProgressObjects>& c) {
    c.field("EffectHolder", &EffectZoneE3::EffectHolder);
    c.field("Entered", &EffectZoneE3::Entered);
    c.field("ExitDone", &EffectZoneE3::ExitDone);
}

EffectZoneE3::EffectZoneE3() { Objects.resize(2); }

void EffectZoneE3::OnTriggerEnter(Collider* other) {
    if (Entered || !IsTagged(other, names::PlayerTag)) return;
    // Set before the effect is looked up, so a further player collider is ignored even if that
    // look-up throws.
    Entered = true;
    ZoneEffectOn(EffectHolder.get(), ZoneEffect::C).setEnabled(true);
    ApplySwitches(e3Enter);
}

void EffectZoneE3::OnTriggerExit(Collider* other) {
    // Entry and exit run in full the first time. A second entry switches the effect on again, but
    // its exit returns here and leaves Entered true, so from then on entries do nothing either.
    if (ExitDone || !IsTagged(other, names::PlayerTag)) return;
    Entered = false;
    ExitDone = true;
    ZoneEffectOn(EffectHolder.get(), ZoneEffect::C).setEnabled(false);
    ApplySwitches(e3Exit);
}

// ---- List zones ---------------------------------------------------------------------------------

void ListZone::Describe(reflection::ClassBuilder<ListZone, MonoBehaviour>& c) {
    using C = ListZone;
    c.field("Objects", &C::Objects);
    c.field("DestroyObjects", &C::DestroyObjects);
    c.field("Activate", &C::Activate);
    c.field("DestroyAfter", &C::DestroyAfter);
}

// The order matters for an object in both lists: it is switched first and destroyed after.
void ListZone::OnTriggerEnter(Collider* other) {
    if (!IsTagged(other, tag_)) return;
    for (const Ref<GameObject>& object : Objects) object->SetActive(Activate);
    if (destroysObjects_)
        for (const Ref<GameObject>& object : DestroyObjects) Object::Destroy(object.get());
    // The zone goes last, once both lists are done. With DestroyAfter off it remains and works
    // through them again at the next entry.
    if (DestroyAfter) Object::Destroy(gameObject());
}

}  // namespace game

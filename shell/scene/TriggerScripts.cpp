/*
 * Holds the switch tables of the trigger volumes and runs the one that pushes a physics object.
 * Each switch trigger's constructor hands its constant rule to the shared base, so the triggers
 * differ in data and not in code, and a change to a rule changes every placed trigger of that
 * type. The push trigger has its own entry handler and uses no rule.
 */
#include "shell/scene/TriggerScripts.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/rules/RuleNames.h"

namespace game {

using namespace engine;

namespace {

using S = ObjectSwitch;
constexpr std::string_view player = rule_names::PlayerTag;

// Each pair is an object number, counted from 1, and whether that object is shown: this list shows
// objects 1 to 3 and hides object 4.
constexpr std::array<S, 4> revealThree{{{1, true}, {2, true}, {3, true}, {4, false}}};
constexpr std::array<S, 1> hideFirst{{{1, false}}};
constexpr std::array<S, 1> showFirst{{{1, true}}};
constexpr std::array<S, 2> showBoth{{{1, true}, {2, true}}};
constexpr std::array<S, 3> showThree{{{1, true}, {2, true}, {3, true}}};
constexpr std::array<S, 3> hideThree{{{1, false}, {2, false}, {3, false}}};
constexpr std::array<S, 2> swap{{{1, false}, {2, true}}};

// The number after the tag equals the highest object number used in the rule's lists, here 4; a
// list that names a further object needs it raised too.
const EntrySwitchRule revealThreeRule{player, 4, {}, revealThree, AfterEntry::Destroy};
const EntrySwitchRule hideOneRule{player, 1, {}, hideFirst, AfterEntry::Destroy};
const EntrySwitchRule revealTwoRule{player, 2, hideFirst, showBoth, AfterEntry::Destroy};
const EntrySwitchRule revealOneRule{player, 1, {}, showFirst, AfterEntry::Destroy};
// The false makes this the one rule that is not one-shot, so Flag() picks playerInside for it
// instead of triggered.
const EntrySwitchRule presenceRule{player, 1, hideFirst, showFirst, AfterEntry::Stay, false, hideFirst};
const EntrySwitchRule hideThreeRule{player, 3, showThree, hideThree, AfterEntry::Destroy};
const EntrySwitchRule swapRule{player, 2, {}, swap, AfterEntry::Destroy};

// The component of pushTarget's object, or the null-reference error naming it.
template <class T>
T& PartOf(const Ref<Component>& target, const char* what) {
    T* part = target->GetComponent<T>();
    if (!part) throw NullReferenceException("TriggerPush: pushTarget '" + target->gameObject()->name() + "' has no " + what);
    return *part;
}

}  // namespace

void TriggerObjectSwitch::Describe(reflection::ClassBuilder<TriggerObjectSwitch, EntrySwitch>& c) {
    c.field("triggered", &TriggerObjectSwitch::triggered);
    c.field("playerInside", &TriggerObjectSwitch::playerInside);
}

TriggerRevealThree::TriggerRevealThree() : TriggerObjectSwitch(revealThreeRule) {}
TriggerHideOne::TriggerHideOne() : TriggerObjectSwitch(hideOneRule) {}
TriggerRevealTwo::TriggerRevealTwo() : TriggerObjectSwitch(revealTwoRule) {}
TriggerRevealOne::TriggerRevealOne() : TriggerObjectSwitch(revealOneRule) {}
TriggerPresence::TriggerPresence() : TriggerObjectSwitch(presenceRule) {}
TriggerHideThree::TriggerHideThree() : TriggerObjectSwitch(hideThreeRule) {}
TriggerSwap::TriggerSwap() : TriggerObjectSwitch(swapRule) {}

void TriggerPush::Describe(reflection::ClassBuilder<TriggerPush, MonoBehaviour>& c) {
    using C = TriggerPush;
    c.field("pushSound", &C::pushSound);
    c.field("pushTarget", &C::pushTarget);
    c.field("force", &C::force);
    c.field("torque", &C::torque);
    c.field("pushed", &C::pushed);
}

void TriggerPush::OnTriggerEnter(Collider* other) {
    // The flag covers a second player collider arriving before the destroyed trigger is gone.
    if (!other || !other->CompareTag(player) || pushed) return;
    // The sound comes before the flag: a target without an AudioSource throws here and leaves the
    // trigger ready for another entry. One without a Rigidbody throws after the flag is set, so
    // the sound has played, the trigger stays in the scene and later entries do nothing.
    PartOf<AudioSource>(pushTarget, "AudioSource").PlayOneShot(pushSound.get());
    pushed = true;
    Rigidbody& body = PartOf<Rigidbody>(pushTarget, "Rigidbody");
    body.AddForce(force);
    body.AddTorque(torque);
    Object::Destroy(gameObject());
}

}  // namespace game

/*
 * Two components add up frame time and act on their own object once the sum passes a lifetime. The
 * delayed event goes through Invoke, while the random switch runs a coroutine that begins on
 * enable and is stopped on disable, with isOn keeping its events from repeating. The relays differ
 * in the tag they give to their base, which filters a collider before passing it to the matching
 * event.
 */
#include "utilities/scene/TimedTriggerHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/coroutines/Waits.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

void TimedDeactivate::Describe(engine::reflection::ClassBuilder<TimedDeactivate, engine::MonoBehaviour>& c) {
    c.field("lifetime", &TimedDeactivate::lifetime);
    c.field("age", &TimedDeactivate::age);
}

// Update does not run while the object is inactive, so just its active time counts towards age.
void TimedDeactivate::Update() {
    age += engine::Time::deltaTime();
    if (age > lifetime) gameObject()->SetActive(false);
}

void TimedDestroy::Describe(engine::reflection::ClassBuilder<TimedDestroy, engine::MonoBehaviour>& c) {
    c.field("lifetime", &TimedDestroy::lifetime);
    c.field("age", &TimedDestroy::age);
}

// Counts as TimedDeactivate does, but the end is final: the object goes and takes this component
// with it.
void TimedDestroy::Update() {
    age += engine::Time::deltaTime();
    if (age > lifetime) engine::Object::Destroy(gameObject());
}

void DelayedEventInvoker::Describe(engine::reflection::ClassBuilder<DelayedEventInvoker, engine::MonoBehaviour>& c) {
    using C = DelayedEventInvoker;
    c.field("delay", &C::delay);
    c.field("onFire", &C::onFire);
    c.method("SetDelay", &C::SetDelay);
    c.method("Schedule", &C::Schedule);
    c.method("Fire", &C::Fire);
}

// Invoke finds the method by name, so the string must match the one registered in Describe. The
// delay is read here, so a later SetDelay does not move a call already scheduled.
void DelayedEventInvoker::Schedule() { Invoke("Fire", delay); }

void RandomIntervalSwitch::Describe(
    engine::reflection::ClassBuilder<RandomIntervalSwitch, engine::MonoBehaviour>& c) {
    using C = RandomIntervalSwitch;
    c.field("onTurnOn", &C::onTurnOn);
    c.field("onTurnOff", &C::onTurnOff);
    c.field("offMin", &C::offMin);
    c.field("offMax", &C::offMax);
    c.field("onMin", &C::onMin);
    c.field("onMax", &C::onMax);
    c.field("isOn", &C::isOn);
    c.method("TurnOn", &C::TurnOn);
    c.method("TurnOff", &C::TurnOff);
}

void RandomIntervalSwitch::OnEnable() {
    // OnDisable can leave isOn true. Resetting it here tells the listeners about the off state,
    // and it lets the first TurnOn of Cycle raise its event instead of returning early.
    if (isOn) {
        isOn = false;
        onTurnOff.Invoke();
    }
    StartCoroutine(Cycle());
}

void RandomIntervalSwitch::OnDisable() { StopAllCoroutines(); }

// Begins with the on phase and draws a new length for each phase. With the defaults it is on for 4
// to 10 seconds and off for 2 to 5, so a round takes 6 to 15.
engine::IEnumerator RandomIntervalSwitch::Cycle() {
    while (true) {
        TurnOn();
        co_await engine::WaitForSeconds(engine::Random::Range(onMin, onMax));
        TurnOff();
        co_await engine::WaitForSeconds(engine::Random::Range(offMin, offMax));
    }
}

// Also callable from outside Cycle, without changing its timing; a call that finds the switch
// already on raises no event. The flag is set before the event, so listeners already see the new
// state.
void RandomIntervalSwitch::TurnOn() {
    if (isOn) return;
    isOn = true;
    onTurnOn.Invoke();
}

void RandomIntervalSwitch::TurnOff() {
    if (!isOn) return;
    isOn = false;
    onTurnOff.Invoke();
}

void TriggerRelayBase::Describe(engine::reflection::ClassBuilder<TriggerRelayBase, engine::MonoBehaviour>& c) {
    c.field("onEnter", &TriggerRelayBase::onEnter);
    c.field("onStay", &TriggerRelayBase::onStay);
    c.field("onExit", &TriggerRelayBase::onExit);
}

// The null test comes first, so the relay events are never raised with a null collider.
bool TriggerRelayBase::accepts(const engine::Collider* other) const {
    return other && (acceptedTag_.empty() || other->CompareTag(acceptedTag_));
}

void TriggerRelayBase::OnTriggerEnter(engine::Collider* other) {
    if (accepts(other)) onEnter.Invoke(other);
}
void TriggerRelayBase::OnTriggerStay(engine::Collider* other) {
    if (accepts(other)) onStay.Invoke(other);
}
void TriggerRelayBase::OnTriggerExit(engine::Collider* other) {
    if (accepts(other)) onExit.Invoke(other);
}

TriggerRelay::TriggerRelay() : TriggerRelayBase({}) {}
// The base keeps a view of the tag, not a copy, so the characters behind it must outlive the
// relay.
PlayerTriggerRelay::PlayerTriggerRelay() : TriggerRelayBase(names::kPlayerTag) {}
TagTriggerRelayA::TagTriggerRelayA() : TriggerRelayBase(names::kRelayTagA) {}
TagTriggerRelayB::TagTriggerRelayB() : TriggerRelayBase(names::kRelayTagB) {}

void DestroyOnPlayerEnter::Describe(
    engine::reflection::ClassBuilder<DestroyOnPlayerEnter, engine::MonoBehaviour>& c) {
    c.field("objectsToDestroy", &DestroyOnPlayerEnter::objectsToDestroy);
    c.field("destroySelf", &DestroyOnPlayerEnter::destroySelf);
}

// The own object comes last, after the listed ones. With destroySelf off the trigger remains and
// goes through the list again at the next entry.
void DestroyOnPlayerEnter::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(names::kPlayerTag)) return;
    for (const auto& object : objectsToDestroy) engine::Object::Destroy(object.get());
    if (destroySelf) engine::Object::Destroy(gameObject());
}

}  // namespace utilities

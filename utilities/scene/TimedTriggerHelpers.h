#pragma once
// Scene components that act after a time or on a trigger contact: self-deactivation and
// self-destruction after a lifetime, a delayed event, a switch alternating two events at random
// intervals, trigger relays that pass enter, stay and exit on with the touching collider (all,
// or only of one tag), and a trigger that destroys listed objects when the player enters.

#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace utilities {

class TimedDeactivate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedDeactivate, engine::MonoBehaviour>& c);
    void Update() override;
    float lifetime = 5.1f;
    float age = 0.0f;  // never reset: activated again, the object goes at its next update
};

class TimedDestroy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedDestroy, engine::MonoBehaviour>& c);
    void Update() override;
    float lifetime = 5.1f;
    float age = 0.0f;
};

// Fires only when Schedule is called (a button or another event starts the delay).
class DelayedEventInvoker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedEventInvoker, engine::MonoBehaviour>& c);
    void SetDelay(float value) { delay = value; }
    void Schedule();
    void Fire() { onFire.Invoke(); }
    float delay = 0.0f;
    engine::UnityEvent<> onFire;
};

class RandomIntervalSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomIntervalSwitch, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void TurnOn();
    void TurnOff();
    void SuppressWhileOn(int& value) const {
        if (isOn) value = 0;
    }

    engine::UnityEvent<> onTurnOn;
    engine::UnityEvent<> onTurnOff;
    float offMin = 2.0f;
    float offMax = 5.0f;
    float onMin = 4.0f;
    float onMax = 10.0f;
    bool isOn = false;

private:
    engine::IEnumerator Cycle();
};

// What the four relays share: the three events and the tag test (an empty tag accepts all).
class TriggerRelayBase : public engine::MonoBehaviour {
public:
    class ColliderEvent : public engine::UnityEvent<engine::Collider*> {};
    static void Describe(engine::reflection::ClassBuilder<TriggerRelayBase, engine::MonoBehaviour>& c);
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    ColliderEvent onEnter;
    ColliderEvent onStay;
    ColliderEvent onExit;

protected:
    explicit TriggerRelayBase(std::string_view acceptedTag) : acceptedTag_(acceptedTag) {}

private:
    bool accepts(const engine::Collider* other) const;
    std::string_view acceptedTag_;
};

class TriggerRelay : public TriggerRelayBase {
public:
    using ColliderEvent = TriggerRelayBase::ColliderEvent;
    static void Describe(engine::reflection::ClassBuilder<TriggerRelay, TriggerRelayBase>&) {}
    TriggerRelay();
};

class PlayerTriggerRelay : public TriggerRelayBase {
public:
    using ColliderEvent = TriggerRelayBase::ColliderEvent;
    static void Describe(engine::reflection::ClassBuilder<PlayerTriggerRelay, TriggerRelayBase>&) {}
    PlayerTriggerRelay();
};

class TagTriggerRelayA : public TriggerRelayBase {
public:
    using ColliderEvent = TriggerRelayBase::ColliderEvent;
    static void Describe(engine::reflection::ClassBuilder<TagTriggerRelayA, TriggerRelayBase>&) {}
    TagTriggerRelayA();
};

class TagTriggerRelayB : public TriggerRelayBase {
public:
    using ColliderEvent = TriggerRelayBase::ColliderEvent;
    static void Describe(engine::reflection::ClassBuilder<TagTriggerRelayB, TriggerRelayBase>&) {}
    TagTriggerRelayB();
};

class DestroyOnPlayerEnter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DestroyOnPlayerEnter, engine::MonoBehaviour>& c);
    void OnTriggerEnter(engine::Collider* other) override;
    std::vector<engine::Ref<engine::GameObject>> objectsToDestroy;
    bool destroySelf = true;
};

}  // namespace utilities

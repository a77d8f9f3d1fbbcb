/*
 * Runs a stamina budget against the hub's Run activity. LateUpdate drains it while running and
 * refills it otherwise; at zero it asks Run to stop, enables the exhaustion effect, plays a sound
 * and starts Recover, which later disables the effect. CanStartRun gates new runs through the hub
 * registration.
 */
#include "utilities/characters/SprintStamina.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/coroutines/Waits.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace utilities {

void SprintStamina::Describe(engine::reflection::ClassBuilder<SprintStamina, engine::MonoBehaviour>& c) {
    using C = SprintStamina;
    c.field("exhaustionEffect", &C::exhaustionEffect);
    c.field("soundSource", &C::soundSource);
    c.field("exhaustedSound", &C::exhaustedSound);
    c.field("capacity", &C::capacity);
    c.field("recoveryRate", &C::recoveryRate);
    c.field("minimumToRun", &C::minimumToRun);
    c.field("stamina", &C::stamina);
    // The framework's start-condition prefix makes this a condition of Run.
    c.method("AllowStart_Run", &C::CanStartRun);
}

void SprintStamina::Awake() {
    hub = engine::Object::FindObjectOfType<fp::fp_PlayerEventHandler>();
    stamina = capacity;
}

void SprintStamina::OnEnable() {
    if (fp::fp_PlayerEventHandler* h = hub.get()) h->Register(this);
}

void SprintStamina::OnDisable() {
    if (fp::fp_PlayerEventHandler* h = hub.get()) h->Unregister(this);
}

// Checked for starting only: a run already under way may continue below this threshold down to
// zero.
bool SprintStamina::CanStartRun() { return stamina >= minimumToRun; }

engine::Behaviour* SprintStamina::EffectComponent() const {
    engine::GameObject* effect = exhaustionEffect.get();
    return effect ? effect->GetComponent<engine::Behaviour>() : nullptr;
}

void SprintStamina::LateUpdate() {
    fp::fp_PlayerEventHandler* h = hub.get();
    if (!h) throw engine::NullReferenceException("SprintStamina: no player event hub in the scene");
    const float dt = engine::Time::deltaTime();
    if (!h->Run->Active()) {
        // Drain is one unit per second, so capacity reads as seconds of running. With capacity 5
        // and recoveryRate 0.5, a 4-second run leaves 1 and refilling takes 8 seconds.
        stamina = std::min(stamina + dt * recoveryRate, capacity);
        if (stamina > 0.0f) exhausted_ = false;
        return;
    }
    stamina -= dt;
    if (stamina > 0.0f) return;
    h->Run->TryStop(true);
    // Removes the overshoot below zero, so recovery starts from exactly 0.
    stamina = 0.0f;
    // A refused stop keeps the run going at zero; the exhaustion shows once per depletion.
    if (exhausted_) return;
    exhausted_ = true;
    if (engine::Behaviour* effect = EffectComponent()) effect->setEnabled(true);
    engine::GameObject* sound = soundSource.get();
    if (auto* source = sound ? sound->GetComponent<engine::AudioSource>() : nullptr)
        source->PlayOneShot(exhaustedSound.get());
    StartCoroutine(Recover());
}

engine::IEnumerator SprintStamina::Recover() {
    co_await engine::WaitForSeconds(recoveryRate);
    // The effect is looked up again because it may have gone during the wait.
    if (engine::Behaviour* effect = EffectComponent()) effect->setEnabled(false);
}

}  // namespace utilities

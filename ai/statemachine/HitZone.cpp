/*
 * Passes damage on a body part up the hierarchy. Start looks up the receiver once, and IsDead and
 * Damage both reach it through Receiver(). With no receiver the zone reports not dead and drops
 * the hit.
 */
#include "ai/statemachine/HitZone.h"

#include "ai/statemachine/AgentDamageHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace ai {

void HitZone::Describe(engine::reflection::ClassBuilder<HitZone, engine::MonoBehaviour>& c) {
    c.field("Multiplier", &HitZone::Multiplier);
}

void HitZone::Awake() { InstallAgentDamageHook(); }

void HitZone::Start() {
    receiver_ = nullptr;
    // The nearest object wins. The zone is a receiver itself and must be skipped, or Damage would
    // call itself without end. Another zone higher up does qualify, and the factors then multiply:
    // 2 and 1.5 give 3.
    for (engine::Transform* at = transform(); at && !receiver_; at = at->parent())
        for (IDamageReceiver* r : at->GetComponents<IDamageReceiver>())
            if (r != this) {
                receiver_ = dynamic_cast<engine::Component*>(r);
                break;
            }
    if (!receiver_)
        engine::Debug::LogError("HitZone on '" + gameObject()->name() +
                                    "' has no damage receiver on its object or above it; its hits are ignored.",
                                this);
}

IDamageReceiver* HitZone::Receiver() const { return dynamic_cast<IDamageReceiver*>(receiver_.get()); }

bool HitZone::IsDead() const {
    const IDamageReceiver* receiver = Receiver();
    return receiver && receiver->IsDead();
}

void HitZone::Damage(engine::Component* source, float amount) {
    if (IDamageReceiver* receiver = Receiver()) receiver->Damage(source, amount * Multiplier);
}

}  // namespace ai

#pragma once
// A body part's collider: forwards each hit, times Multiplier, to the nearest damage receiver on
// its own object or above it (found in Start; a head zone doubling damage, for one). A zone with
// no receiver above it logs one error naming its object and ignores damage.

#include "ai/statemachine/DamageInterfaces.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class HitZone : public engine::MonoBehaviour, public IDamageReceiver {
public:
    static void Describe(engine::reflection::ClassBuilder<HitZone, engine::MonoBehaviour>& c);

    bool IsDead() const override;
    void Damage(engine::Component* source, float amount) override;
    // The receiver damage goes to, or null.
    IDamageReceiver* Receiver() const;

    void Awake() override;
    void Start() override;

    float Multiplier = 1.0f;

private:
    engine::Ref<engine::Component> receiver_;
};

}  // namespace ai

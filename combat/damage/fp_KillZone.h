#pragma once
// A trigger volume on layer 27 that kills whatever damageable object enters it, through the
// object's normal death; an object that respawned less than a second ago is spared.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_DamageHandler;
class fp_Respawner;

class fp_KillZone : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_KillZone, engine::MonoBehaviour>&) {}

    static constexpr int kLayer = 27;
    static constexpr float kRespawnGrace = 1.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<fp_DamageHandler> victim_;
    engine::Ref<fp_Respawner> respawner_;
};

}  // namespace fp

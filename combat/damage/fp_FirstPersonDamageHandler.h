#pragma once
// The first-person player's health: the HUD's damage record with every accepted hit, a camera
// jolt toward the side of the hit, no input while dead, the time scale brought back to 1 while
// dead, and the player's own body colliders kept from colliding with its character controller.
//
// Hub answers (besides the player handler's): the stops of Dead and Climb refresh the collider
// pairs.

#include "combat/damage/fp_PlayerDamageHandler.h"

namespace fp {

class fp_FirstPersonCamera;
class fp_FirstPersonEventHandler;

class fp_FirstPersonDamageHandler : public fp_PlayerDamageHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonDamageHandler, fp_PlayerDamageHandler>& c);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    using fp_PlayerDamageHandler::Damage;
    void Damage(float damage) override;
    void Damage(const fp_DamageInfo& info) override;
    void Die() override;
    void Reset() override;
    virtual void RefreshColliders();

    void Stopped_Dead() { RefreshColliders(); }
    void Stopped_Climb() { RefreshColliders(); }

    fp_FirstPersonEventHandler* FirstPersonPlayer();
    fp_FirstPersonCamera* Camera();
    engine::Collider* ControllerCollider();

    float HeadImpactFactor = 0.02f;
    float HitAngle = 0.0f;
    float HitAngleFactor = 1.0f;

private:
    engine::Ref<fp_FirstPersonEventHandler> fpPlayer_;
    engine::Ref<fp_FirstPersonCamera> camera_;
    engine::Ref<engine::Collider> controllerCollider_;
};

}  // namespace fp

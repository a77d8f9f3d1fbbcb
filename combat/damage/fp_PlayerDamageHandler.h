#pragma once
// The player's health: published through the hub's Health and MaxHealth values, hurt by fall
// impacts, and at death the Dead activity instead of destroying anything (weapon put away,
// movement activities stopped, body colliders and the input component off). The respawner's
// Reset brings the player back.
//
// Hub answers: the values Health (write capped at MaxHealth) and MaxHealth, the message
// FallImpact.

#include <vector>

#include "combat/damage/fp_DamageHandler.h"
#include "engine/math/Vector2.h"

namespace engine {
class Behaviour;
class Collider;
}  // namespace engine

namespace fp {

class fp_PlayerEventHandler;

class fp_PlayerDamageHandler : public fp_DamageHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PlayerDamageHandler, fp_DamageHandler>& c);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Die() override;
    void Reset() override;

    // Hub answers.
    float get_Value_Health() { return CurrentHealth; }
    void set_Value_Health(float value);
    float get_Value_MaxHealth() { return MaxHealth; }
    void Receive_FallImpact(float impact) { OnFallImpact(impact); }
    virtual void OnFallImpact(float impact);

    fp_PlayerEventHandler* Player();
    // The component switched off while dead: the player's input component.
    engine::Behaviour* SwitchedComponent();
    // Colliders on layer 23 on the object and its active children (built once).
    std::vector<engine::Collider*> BodyColliders();
    void CopySettingsFrom(const fp_PlayerDamageHandler& other);

    bool AllowFallDamage = true;
    float FallImpactThreshold = 0.15f;
    bool DeathOnFallImpactThreshold = false;
    engine::Vector2 FallImpactPitch{1.0f, 1.5f};
    std::vector<engine::Ref<engine::AudioClip>> FallImpactSounds;

protected:
    engine::Ref<fp_PlayerEventHandler> player_;

private:
    engine::Ref<engine::Behaviour> switched_;
    bool switchedLooked_ = false;
    bool savedEnabled_ = true;
    std::vector<engine::Ref<engine::Collider>> bodyColliders_;
    bool bodyCollidersBuilt_ = false;
};

}  // namespace fp

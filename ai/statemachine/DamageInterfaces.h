#pragma once
// How damage reaches the state-machine agents and other damageable objects. Projectiles that hit
// a collider call Damage on the receiver of its GameObject (through fp_AgentHooks); modifiers on
// the receiver's object may change each hit; the agent's states hear who hit it.

namespace engine {
class Component;
}

namespace ai {

class SensorTarget;

// Implemented by Damageable and HitZone.
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual bool IsDead() const = 0;
    virtual void Damage(engine::Component* source, float amount) = 0;
};

// Any component on a Damageable's object (armour, resistances): changes each hit in turn.
class IDamageModifier {
public:
    virtual ~IDamageModifier() = default;
    virtual void ModifyDamage(float& amount) = 0;
};

// States told of each hit a Damageable takes, before modifiers; the attacker may be null.
class IDamageListener {
public:
    virtual ~IDamageListener() = default;
    virtual void OnDamaged(SensorTarget* attacker, float amount) = 0;
};

}  // namespace ai

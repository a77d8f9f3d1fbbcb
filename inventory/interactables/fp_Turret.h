#pragma once
// A stationary gun: every ScanInterval it looks for the local player (layer 30) within
// SearchRadius, keeps a target only in free line of sight, turns toward it at RotationSpeed and
// fires its shooter while the target is within FireAngle of its forward axis. A scan that finds a
// target set clears it, so a visible player is fought one interval in two.

#include "combat/weapons/fp_Shooter.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_Turret : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Turret, engine::MonoBehaviour>& c);

    // Layer 30 only.
    static constexpr int kTargetMask = 0x40000000;

    float SearchRadius = 10.0f;
    float RotationSpeed = 50.0f;  // degrees per second
    float ScanInterval = 2.0f;
    float FireAngle = 10.0f;  // degrees, horizontal
    engine::Ref<engine::Transform> Target;
    fp_Uncopied<fp_Timer::Handle> ScanTimer;

    void Awake() override;
    void Update() override;
    virtual engine::Transform* FindTarget();
    virtual void AimAndFire();
    // The scan timer's callback.
    void ScanForTarget();

protected:
    engine::Ref<fp_Shooter> shooter_;
    engine::Ref<engine::Transform> transform_;

private:
    fp_Uncopied<fp_Timer::Callback> scan_;
};

}  // namespace fp

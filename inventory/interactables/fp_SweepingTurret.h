#pragma once
// A turret that sweeps its yaw back and forth while it has no target (an angle bob it adds to
// its object), stops sweeping while it fights and resumes 2 x ScanInterval after losing the
// target; its Head follows the turret's yaw and keeps its own pitch and roll. Without a Head it
// logs an error and acts as a plain turret.

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/components/fp_AngleBob.h"
#include "inventory/interactables/fp_Turret.h"

namespace fp {

class fp_SweepingTurret : public fp_Turret {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SweepingTurret, fp_Turret>& c);

    engine::Ref<engine::GameObject> Head;
    float SweepAmplitude = 100.0f;  // degrees of yaw
    float SweepRate = 0.5f;
    float SweepOffset = 0.0f;  // degrees of yaw
    fp_Uncopied<fp_Timer::Handle> ResumeTimer;

    void Awake() override;
    void Update() override;
    // The resume timer's callback.
    void ResumeSweep();

    fp_AngleBob* Sweep() const { return sweep_.get(); }

private:
    engine::Ref<fp_AngleBob> sweep_;
    engine::Vector3 headAngles_ = engine::Vector3::zero;
    fp_Uncopied<fp_Timer::Callback> resume_;
};

}  // namespace fp

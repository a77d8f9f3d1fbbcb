/*
 * Adds an idle yaw sweep to the base turret by switching an added fp_AngleBob off and on. Awake
 * creates the bob and binds the resume callback. Each Update runs the base scan and aim, then
 * stops the sweep or schedules its return depending on Target, and last passes the yaw on to Head.
 */
#include "inventory/interactables/fp_SweepingTurret.h"

#include "engine/log/Debug.h"

namespace fp {

void fp_SweepingTurret::Describe(engine::reflection::ClassBuilder<fp_SweepingTurret, fp_Turret>& c) {
    using C = fp_SweepingTurret;
    c.field("Head", &C::Head);
    c.field("SweepAmplitude", &C::SweepAmplitude);
    c.field("SweepRate", &C::SweepRate);
    c.field("SweepOffset", &C::SweepOffset);
    c.method("ResumeSweep", &C::ResumeSweep);
}

void fp_SweepingTurret::Awake() {
    fp_Turret::Awake();
    resume_.value = fp_Timer::Callback::Method(this, &fp_SweepingTurret::ResumeSweep);
    if (!Head) {
        engine::Debug::LogError("fp_SweepingTurret on '" + gameObject()->name() +
                                    "' has no Head; it does not sweep and fights as a plain turret.",
                                this);
        return;
    }
    fp_AngleBob* sweep = gameObject()->AddComponent<fp_AngleBob>();
    sweep->Amplitude.y = SweepAmplitude;
    sweep->Rate.y = SweepRate;
    sweep->YawOffset = SweepOffset;
    sweep->Smooth = true;
    sweep_ = sweep;
    headAngles_ = Head->transform()->eulerAngles();
}

void fp_SweepingTurret::Update() {
    fp_Turret::Update();
    fp_AngleBob* sweep = sweep_.get();
    if (!sweep || !Head) return;
    if (Target) {
        if (sweep->enabled()) {
            sweep->setEnabled(false);
            ResumeTimer.value.Cancel();
        }
    } else if (!sweep->enabled() && !ResumeTimer.value.Active()) {
        // With the default ScanInterval of 2 the wait is 4 seconds; the Active test keeps later
        // frames from starting it over.
        fp_Timer::In(2.0f * ScanInterval, resume_.value, &ResumeTimer.value);
    }
    // Done last so Head gets this frame's yaw.
    Head->transform()->setEulerAngles(engine::Vector3(headAngles_.x, transform_->eulerAngles().y, headAngles_.z));
}

void fp_SweepingTurret::ResumeSweep() {
    if (fp_AngleBob* sweep = sweep_.get()) sweep->setEnabled(true);
}

}  // namespace fp

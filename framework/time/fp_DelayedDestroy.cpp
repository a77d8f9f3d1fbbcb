/*
 * Start, later enablings and direct calls all schedule through one timer handle, which disabling
 * cancels.
 */
#include "framework/time/fp_DelayedDestroy.h"

#include "engine/math/Mathf.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

void fp_DelayedDestroy::Describe(engine::reflection::ClassBuilder<fp_DelayedDestroy, engine::MonoBehaviour>& c) {
    c.field("Delay", &fp_DelayedDestroy::Delay);
    c.method("DestroyNow", &fp_DelayedDestroy::DestroyNow);
}

void fp_DelayedDestroy::Start() {
    started_.value = true;
    ScheduleDestroy();
}

void fp_DelayedDestroy::OnEnable() {
    // The first enabling waits for Start; later ones start the wait again.
    if (started_.value) ScheduleDestroy();
}

void fp_DelayedDestroy::OnDisable() { CancelDestroy(); }

void fp_DelayedDestroy::ScheduleDestroy() {
    // Bound once and kept, so later schedules reuse the same callback.
    if (destroyNow_.value.empty()) destroyNow_.value = fp_Timer::Callback::Method(this, &fp_DelayedDestroy::DestroyNow);
    // A Delay of 0 or -5 becomes 0.1, so the removal goes through the timer instead of running
    // inside Start.
    fp_Timer::In(engine::Mathf::Max(Delay, 0.1f), destroyNow_.value, &DestroyTimer.value);
}

void fp_DelayedDestroy::CancelDestroy() { DestroyTimer.value.Cancel(); }

void fp_DelayedDestroy::DestroyNow() { fp_Utility::Destroy(gameObject()); }

}  // namespace fp

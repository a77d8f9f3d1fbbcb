#pragma once
// Removes its own game object Delay seconds (at least 0.1) after it starts, through the timer
// and fp_Utility::Destroy (so through the object pool when one is active). Disabling it cancels
// the removal; enabling it again schedules a fresh one. A copy made mid-way waits its own whole
// Delay from its own start and leaves its original's removal alone.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_DelayedDestroy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_DelayedDestroy, engine::MonoBehaviour>& c);

    float Delay = 10.0f;
    fp_Uncopied<fp_Timer::Handle> DestroyTimer;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScheduleDestroy();
    void CancelDestroy();
    // The timer's callback.
    void DestroyNow();

private:
    // A copy schedules its own removal, bound to itself, from its own Start.
    fp_Uncopied<fp_Timer::Callback> destroyNow_;
    fp_Uncopied<bool> started_;
};

}  // namespace fp

#pragma once
// A pickup that switches a fixed player state on for RespawnDelay seconds (about until it comes
// back), or until the pickup is destroyed, whichever comes first. Unlike the base it never
// freezes a resting body.

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "inventory/interactables/fp_Pickup.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_TimedStatePickup : public fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TimedStatePickup, fp_Pickup>& c);

    fp_Uncopied<fp_Timer::Handle> StateTimer;

    bool TryGive(fp_FirstPersonEventHandler* player) override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndState();
    // The player the pending end is for: a copy gave no state and ends none.
    fp_Uncopied<engine::Ref<fp_FirstPersonEventHandler>> statePlayer_;
    fp_Uncopied<fp_Timer::Callback> endState_;
};

}  // namespace fp

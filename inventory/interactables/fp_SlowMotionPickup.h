#pragma once
// A pickup of slow motion: taken only at normal time; game time then fades to 0.2 and the pickup
// goes; time fades back to 1 once it has respawned, or at once when its player dies. A pickup
// that is destroyed (with RespawnDelay 0 instead of respawning, or by a script or the level's
// end while it waits) sets normal time back as it goes, so the game never stays slowed.

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "inventory/interactables/fp_Pickup.h"

namespace fp {

class fp_SlowMotionPickup : public fp_Pickup {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SlowMotionPickup, fp_Pickup>& c);

    static constexpr float kSlowTimeScale = 0.2f;

    engine::Ref<fp_FirstPersonEventHandler> Player;

    bool TryGive(fp_FirstPersonEventHandler* player) override;
    void Update() override;
    void Remove() override;
    void OnDestroy() override;

private:
    void RestoreNormalTime();
    // From its give until time is back at 1: the slow motion is this pickup's.
    bool holdsTime_ = false;
};

}  // namespace fp

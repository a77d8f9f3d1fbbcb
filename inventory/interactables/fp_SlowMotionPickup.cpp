#include "inventory/interactables/fp_SlowMotionPickup.h"

#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_TimeUtility.h"

namespace fp {

using engine::Time;

void fp_SlowMotionPickup::Describe(engine::reflection::ClassBuilder<fp_SlowMotionPickup, fp_Pickup>&) {}

bool fp_SlowMotionPickup::TryGive(fp_FirstPersonEventHandler* player) {
    Player = player;
    return !Depleted && Time::timeScale() == 1.0f;
}

void fp_SlowMotionPickup::Update() {
    UpdateMotion();
    if (!Depleted) {
        if (Time::timeScale() < 1.0f && !fp_TimeUtility::Paused()) fp_TimeUtility::FadeTimeScale(1.0f, 0.05f);
        return;
    }
    if (fp_FirstPersonEventHandler* player = Player.get(); player && player->Dead->Active() && !RespawnTimer.Active()) {
        Respawn();
        return;
    }
    if (Time::timeScale() > kSlowTimeScale && !fp_TimeUtility::Paused())
        fp_TimeUtility::FadeTimeScale(kSlowTimeScale, 0.1f);
    else if (Audio && !Audio->isPlaying())
        Remove();
}

void fp_SlowMotionPickup::Remove() {
    if (RespawnDelay == 0.0f && !isDestroyed() && !fp_TimeUtility::Paused()) fp_TimeUtility::SetTimeScale(1.0f);
    fp_Pickup::Remove();
}

}  // namespace fp

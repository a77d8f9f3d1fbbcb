#include "inventory/interactables/fp_SlowMotionPickup.h"

#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_TimeUtility.h"

namespace fp {

using engine::Time;

void fp_SlowMotionPickup::Describe(engine::reflection::ClassBuilder<fp_SlowMotionPickup, fp_Pickup>&) {}

bool fp_SlowMotionPickup::TryGive(fp_FirstPersonEventHandler* player) {
    Player = player;
    const bool given = !Depleted && Time::timeScale() == 1.0f;
    if (given) holdsTime_ = true;
    return given;
}

void fp_SlowMotionPickup::Update() {
    UpdateMotion();
    if (!Depleted) {
        if (Time::timeScale() < 1.0f && !fp_TimeUtility::Paused()) fp_TimeUtility::FadeTimeScale(1.0f, 0.05f);
        if (Time::timeScale() >= 1.0f) holdsTime_ = false;
        return;
    }
    if (fp_FirstPersonEventHandler* player = Player.get();
        player && player->Dead->Active() && !RespawnTimer.value.Active()) {
        Respawn();
        return;
    }
    if (Time::timeScale() > kSlowTimeScale && !fp_TimeUtility::Paused())
        fp_TimeUtility::FadeTimeScale(kSlowTimeScale, 0.1f);
    else if (Audio && !Audio->isPlaying())
        Remove();
}

void fp_SlowMotionPickup::Remove() {
    if (RespawnDelay == 0.0f && !isDestroyed()) RestoreNormalTime();
    fp_Pickup::Remove();
}

void fp_SlowMotionPickup::OnDestroy() {
    // Its own Update (after the respawn its timer would have made) was what brought normal
    // time back.
    if (holdsTime_) RestoreNormalTime();
    fp_Pickup::OnDestroy();
}

void fp_SlowMotionPickup::RestoreNormalTime() {
    holdsTime_ = false;
    // While paused the scale to come back to is the one saved by the pause.
    if (fp_TimeUtility::Paused()) fp_TimeUtility::TimeScaleBeforePause = 1.0f;
    else fp_TimeUtility::SetTimeScale(1.0f);
}

}  // namespace fp

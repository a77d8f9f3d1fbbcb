/*
 * Hands the placement chosen by the base respawner to the player's hub, and takes the dead state
 * from the hub's Dead activity.
 */
#include "combat/damage/fp_PlayerRespawner.h"

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

void fp_PlayerRespawner::Describe(engine::reflection::ClassBuilder<fp_PlayerRespawner, fp_Respawner>&) {}

fp_PlayerEventHandler* fp_PlayerRespawner::Player() const {
    if (!player_) player_ = GetComponent<fp_PlayerEventHandler>();
    return player_.get();
}

// A dead player's object can still be active, so RespawnAll needs this answer to include it among
// those to bring back.
bool fp_PlayerRespawner::IsDead() const {
    fp_PlayerEventHandler* player = Player();
    return player && player->Dead && player->Dead->Active();
}

void fp_PlayerRespawner::OnEnable() {
    if (fp_PlayerEventHandler* player = Player()) player->Register(this);
    fp_Respawner::OnEnable();
}

void fp_PlayerRespawner::OnDisable() {
    if (fp_PlayerEventHandler* player = Player()) player->Unregister(this);
}

void fp_PlayerRespawner::Reset() {
    fp_PlayerEventHandler* player = Player();
    if (!engine::Application::isPlaying() || !player) return;
    player->Position->Set(Placement.Position);
    const engine::Vector3 euler = Placement.Rotation.eulerAngles();
    // Only the x and y angles are passed on; a roll around z in the placement is dropped.
    player->Rotation->Set(engine::Vector2(euler.x, euler.y));
    player->Stop->Send();
}

}  // namespace fp

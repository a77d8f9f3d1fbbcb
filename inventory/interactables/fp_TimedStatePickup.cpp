/*
 * Switches a player state on when picked up and leaves its end to a timer of RespawnDelay seconds.
 * TryGive remembers the player, EndState forgets the player and switches the state off, and
 * OnDestroy does the same early while a player is still remembered.
 */
#include "inventory/interactables/fp_TimedStatePickup.h"

#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp {

void fp_TimedStatePickup::Describe(engine::reflection::ClassBuilder<fp_TimedStatePickup, fp_Pickup>&) {}

bool fp_TimedStatePickup::TryGive(fp_FirstPersonEventHandler* player) {
    // One player is remembered at a time, so a second give is refused while the state runs.
    if (StateTimer.value.Active()) return false;
    player->SetState(inventory_names::kTimedState, true, true, false);
    statePlayer_.value = player;
    if (endState_.value.empty()) endState_.value = fp_Timer::Callback::Method(this, &fp_TimedStatePickup::EndState);
    fp_Timer::In(RespawnDelay, endState_.value, &StateTimer.value);
    return true;
}

void fp_TimedStatePickup::EndState() {
    fp_FirstPersonEventHandler* player = statePlayer_.value.get();
    statePlayer_.value = nullptr;
    if (player) player->SetState(inventory_names::kTimedState, false, true, false);
}

void fp_TimedStatePickup::OnDestroy() {
    // The timer's callback goes with the pickup: end the state now rather than never.
    if (statePlayer_.value) {
        StateTimer.value.Cancel();
        EndState();
    }
    fp_Pickup::OnDestroy();
}

void fp_TimedStatePickup::Update() {
    UpdateMotion();
    if (Depleted && Audio && !Audio->isPlaying()) Remove();
}

}  // namespace fp

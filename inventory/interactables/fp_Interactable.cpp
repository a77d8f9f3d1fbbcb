/*
 * Holds what interactables share: a trigger finds the entering player, keeps it in Player and
 * hands it to TryInteract, which subclasses override. Enabling and disabling register and
 * unregister the component with that player's hub, so both do nothing here until a player is
 * known.
 */
#include "inventory/interactables/fp_Interactable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/items/fp_InventoryNames.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"

namespace fp {

void fp_Interactable::Describe(engine::reflection::ClassBuilder<fp_Interactable, engine::MonoBehaviour>& c) {
    using C = fp_Interactable;
    c.field("InteractType", &C::InteractType);
    c.field("RecipientTags", &C::RecipientTags);
    c.field("InteractDistance", &C::InteractDistance);
    c.field("InteractCrosshair", &C::InteractCrosshair);
    c.field("InteractText", &C::InteractText);
    c.field("InteractTextDelay", &C::InteractTextDelay);
}

void fp_Interactable::Start() {
    Transform = transform();
    if (RecipientTags.empty()) RecipientTags.emplace_back(inventory_names::kPlayerTag);
    // Read once at Start: a type changed later does not touch the collider.
    if (InteractType == Trigger)
        if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->setIsTrigger(true);
}

void fp_Interactable::OnEnable() {
    if (fp_PlayerEventHandler* player = Player.get()) player->Register(this);
}

void fp_Interactable::OnDisable() {
    if (fp_PlayerEventHandler* player = Player.get()) player->Unregister(this);
}

bool fp_Interactable::IsRecipient(const std::string& tag) const {
    return std::find(RecipientTags.begin(), RecipientTags.end(), tag) != RecipientTags.end();
}

fp_FirstPersonEventHandler* fp_Interactable::FirstPersonPlayer() const {
    // Null both without a player and for a hub of another kind.
    return dynamic_cast<fp_FirstPersonEventHandler*>(Player.get());
}

void fp_Interactable::OnTriggerEnter(engine::Collider* other) {
    if (InteractType != Trigger || !other) return;
    if (!IsRecipient(other->gameObject()->tag())) return;
    // Replaces the earlier player, and clears it when the entering object has no hub.
    Player = other->gameObject()->GetComponent<fp_PlayerEventHandler>();
    if (!Player) return;
    // Interactables are used by first-person players; another hub is remembered but not served.
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer()) TryInteract(player);
}

// The base refuses every use.
bool fp_Interactable::TryInteract(fp_FirstPersonEventHandler*) { return false; }

}  // namespace fp

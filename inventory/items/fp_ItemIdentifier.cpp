/*
 * Lets other objects ask, through two target events on this transform, which item type and id the
 * object stands for, without holding a pointer to the component.
 */
#include "inventory/items/fp_ItemIdentifier.h"

#include "engine/core/Transform.h"
#include "framework/events/fp_TargetEvent.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp {

void fp_ItemIdentifier::Describe(engine::reflection::ClassBuilder<fp_ItemIdentifier, engine::MonoBehaviour>& c) {
    c.field("Type", &fp_ItemIdentifier::Type);
    c.field("ID", &fp_ItemIdentifier::ID);
}

void fp_ItemIdentifier::OnEnable() {
    // Both delegates call the getters at send time, so a later change of Type or ID needs no new
    // registration.
    fp_TargetEventReturn<fp_ItemType*>::Register(
        transform(), inventory_names::kGetItemType,
        engine::Delegate<fp_ItemType*()>::Method(this, &fp_ItemIdentifier::GetItemType));
    fp_TargetEventReturn<int>::Register(transform(), inventory_names::kGetItemID,
                                        engine::Delegate<int()>::Method(this, &fp_ItemIdentifier::GetID));
}

// Only its own callbacks: other components answer events on the same object.
void fp_ItemIdentifier::OnDisable() { fp_TargetEventStore::UnregisterComponent(this); }

}  // namespace fp

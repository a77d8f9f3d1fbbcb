/*
 * Lists the item types' data fields for reflection under text names; a derived class names only
 * its own fields, because its builder is already tied to its parent class.
 */
#include "inventory/items/fp_ItemType.h"

namespace fp {

void fp_ItemType::Describe(engine::reflection::ClassBuilder<fp_ItemType, engine::ScriptableObject>& c) {
    c.field("NamePrefix", &fp_ItemType::NamePrefix);
    c.field("DisplayName", &fp_ItemType::DisplayName);
    c.field("Description", &fp_ItemType::Description);
    c.field("Space", &fp_ItemType::Space);
}

void fp_ValueItemType::Describe(engine::reflection::ClassBuilder<fp_ValueItemType, fp_ItemType>& c) {
    c.field("Value", &fp_ValueItemType::Value);
}

// Loose units have no data beyond that of a plain item, so nothing is added here.
void fp_UnitType::Describe(engine::reflection::ClassBuilder<fp_UnitType, fp_ItemType>&) {}

void fp_UnitBankType::Describe(engine::reflection::ClassBuilder<fp_UnitBankType, fp_ItemType>& c) {
    c.field("Capacity", &fp_UnitBankType::Capacity);
    c.field("AcceptsUnits", &fp_UnitBankType::AcceptsUnits);
    c.field("RemoveWhenDepleted", &fp_UnitBankType::RemoveWhenDepleted);
}

}  // namespace fp

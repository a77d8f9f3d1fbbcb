/*
 * Replaces an item's id with a fresh one from fp_Utility.
 */
#include "inventory/items/fp_ItemInstance.h"

#include "framework/utility/fp_Utility.h"

namespace fp {

void fp_ItemInstance::SetUniqueID() { ID = fp_Utility::UniqueId(); }

}  // namespace fp

/*
 * Fills an item from an imported record through the shared Asset assignment; without a record
 * nothing is assigned.
 */
#include "dialogue/core/database/Item.h"

#include "dialogue/core/database/ChatMapperRecords.h"

namespace dialogue {

Item::Item(const ChatMapperItem* imported) { Assign(imported); }

void Item::Assign(const ChatMapperItem* imported) {
    if (imported) Asset::Assign(imported->ID, &imported->Fields);
}

}  // namespace dialogue

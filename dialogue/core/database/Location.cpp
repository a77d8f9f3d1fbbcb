/*
 * Fills a location from an imported record through Asset::Assign; a null record leaves it as it
 * was.
 */
#include "dialogue/core/database/Location.h"

#include "dialogue/core/database/ChatMapperRecords.h"

namespace dialogue {

Location::Location(const ChatMapperLocation* imported) { Assign(imported); }

void Location::Assign(const ChatMapperLocation* imported) {
    if (imported) Asset::Assign(imported->ID, &imported->Fields);
}

}  // namespace dialogue

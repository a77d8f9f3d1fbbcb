/*
 * Holds the save options as plain values, each default equal to the initial value of the
 * PersistentDataManager static of the same name, so the two sets of defaults should be changed
 * together.
 */
#pragma once
// The save service's settings as the dialogue manager controller carries them.

#include <string>

namespace dialogue {

// The explicit numbers keep each mode's value fixed when the names are reordered.
enum class PersistentDataNotificationMode : int { AllGameObjects = 0, OnlyRegisteredGameObjects = 1, NoGameObjects = 2 };

struct PersistentDataSettings {
    PersistentDataNotificationMode recordPersistentDataOn = PersistentDataNotificationMode::AllGameObjects;
    bool includeActorData = true;
    bool includeAllItemData = false;
    bool includeLocationData = false;
    bool includeRelationshipAndStatusData = true;
    std::string saveConversationSimStatusWithField;
    std::string saveDialogueEntrySimStatusWithField;
    int recordPersistentDataOnGameObjectsPerFrame = 1000;
    int recordSimStatusEntriesPerFrame = 100;
};

}  // namespace dialogue

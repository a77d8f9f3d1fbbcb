/*
 * Registers its object for persistent-data messages while enabled, and switches the target by the
 * condition when the apply message arrives.
 */
#include "dialogue/quests/PersistentActiveData.h"

#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void PersistentActiveData::Describe(engine::reflection::ClassBuilder<PersistentActiveData, engine::MonoBehaviour>& c) {
    c.method(PersistentDataManager::ApplyMessage, &PersistentActiveData::OnApplyPersistentData);
}

void PersistentActiveData::OnEnable() { PersistentDataManager::RegisterPersistentData(gameObject()); }

void PersistentActiveData::OnDisable() { PersistentDataManager::UnregisterPersistentData(gameObject()); }

void PersistentActiveData::OnApplyPersistentData() {
    // A disabled component leaves the target in whatever state it has.
    if (!enabled() || !target) return;
    // The condition is tested without an actor.
    target->SetActive(condition.IsTrue(nullptr));
}

}  // namespace dialogue

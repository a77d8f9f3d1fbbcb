/*
 * Turns an object's removal into a Lua Boolean and replays it when saved data is applied. OnEnable
 * arms a flag, OnDisable or OnDestroy records according to recordOn, and quitting or a level
 * unload disarms the flag first, so that teardown is not taken for a removal. Applying reads the
 * same variable, disarms, removes the object and spawns the replacement.
 */
#include "dialogue/integration/PersistentDestructible.h"

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/integration/PersistenceTools.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dialogue {

void PersistentDestructible::Describe(
    engine::reflection::ClassBuilder<PersistentDestructible, engine::MonoBehaviour>& c) {
    c.field("variableName", &PersistentDestructible::variableName);
    c.field("spawnWhenDestroyed", &PersistentDestructible::spawnWhenDestroyed);
    c.method(PersistentDataManager::ApplyMessage, &PersistentDestructible::OnApplyPersistentData);
    c.method(PersistentDataManager::LevelWillBeUnloadedMessage, &PersistentDestructible::OnLevelWillBeUnloaded);
}

std::string PersistentDestructible::GetActualVariableName() const {
    return variableName.empty() ? OverrideActorName::GetDatabaseName(transform()) : variableName;
}

void PersistentDestructible::OnEnable() {
    // Registered, it hears the apply message also when only registered objects are told.
    PersistentDataManager::RegisterPersistentData(gameObject());
    // Armed at each enabling, so an object switched on again after an unload notice records once
    // more.
    listenForOnDestroy = true;
}

void PersistentDestructible::OnDisable() {
    if (!listenForOnDestroy || recordOn != RecordOn::Disable) return;
    MarkDestroyed();
    PersistentDataManager::UnregisterPersistentData(gameObject());
}

void PersistentDestructible::OnDestroy() {
    if (listenForOnDestroy && recordOn == RecordOn::Destroy) MarkDestroyed();
}

void PersistentDestructible::OnApplicationQuit() { listenForOnDestroy = false; }
void PersistentDestructible::OnLevelWillBeUnloaded() { listenForOnDestroy = false; }

void PersistentDestructible::MarkDestroyed() {
    // Without dialogue data neither the variable is set nor the replacement spawned.
    if (!PersistenceTools::DialogueDataLoaded()) return;
    DialogueLua::SetVariable(GetActualVariableName(), true);
    SpawnReplacement();
}

void PersistentDestructible::OnApplyPersistentData() {
    if (!DialogueLua::GetVariable(GetActualVariableName()).AsBool()) return;
    // This and any persistent child stop recording before the removal.
    gameObject()->BroadcastMessage(PersistentDataManager::LevelWillBeUnloadedMessage,
                                   engine::SendMessageOptions::DontRequireReceiver);
    // With listenForOnDestroy now false, the OnDisable or OnDestroy that follows returns without
    // calling MarkDestroyed. The replacement is therefore spawned once, by the call below, and not
    // a second time.
    if (recordOn == RecordOn::Disable)
        gameObject()->SetActive(false);
    else
        engine::Object::Destroy(gameObject());
    SpawnReplacement();
}

void PersistentDestructible::SpawnReplacement() {
    if (engine::GameObject* original = spawnWhenDestroyed.get())
        engine::Object::Instantiate(original, transform()->position(), transform()->rotation());
}

}  // namespace dialogue

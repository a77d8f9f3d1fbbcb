/*
 * Carries the absence of listed objects through a save by way of dialogue variables. While
 * enabled, the component is registered with the persistent data manager, whose record and apply
 * messages Describe binds to the two handlers.
 */
#include "tools/demo/RemovedObjects.h"

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "tools/demo/DemoLog.h"

namespace demo {

void RemovedObjects::Describe(engine::reflection::ClassBuilder<RemovedObjects, engine::MonoBehaviour>& c) {
    c.method(dialogue::PersistentDataManager::RecordMessage, &RemovedObjects::OnRecordPersistentData);
    c.method(dialogue::PersistentDataManager::ApplyMessage, &RemovedObjects::OnApplyPersistentData);
}

void RemovedObjects::OnEnable() { dialogue::PersistentDataManager::RegisterPersistentData(gameObject()); }

void RemovedObjects::OnDisable() { dialogue::PersistentDataManager::UnregisterPersistentData(gameObject()); }

void RemovedObjects::OnRecordPersistentData() {
    for (const Entry& entry : objects) {
        // A destroyed object reads as null; a deactivated one is gone as well.
        const bool gone = !entry.object || !entry.object->activeSelf();
        // Written for present objects too, so a true left from earlier is reset to false.
        dialogue::DialogueLua::SetVariable(entry.variable, gone);
    }
}

void RemovedObjects::OnApplyPersistentData() {
    for (const Entry& entry : objects) {
        // An object already destroyed, or one whose variable is not true, is left alone.
        if (!entry.object || !dialogue::DialogueLua::GetVariable(entry.variable).AsBool()) continue;
        // Logged before Destroy, while the object's name can still be read.
        if (log) log->Event(entry.object->name() + " stays gone (" + entry.variable + ")");
        engine::Object::Destroy(entry.object.get());
    }
}

}  // namespace demo

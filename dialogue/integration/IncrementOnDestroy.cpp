/*
 * Adds to a numeric Lua variable when its object is disabled or destroyed, provided the object is
 * not going away because of a level unload or a quit. The listening flag carries that distinction:
 * Start sets it, the unload message and the quit callback clear it, and TryIncrement does nothing
 * while it is false. Start also registers the object for persistent data messages, and OnDisable
 * unregisters it.
 */
#include "dialogue/integration/IncrementOnDestroy.h"

#include <algorithm>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/PersistenceTools.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace dialogue {

void IncrementOnDestroy::Describe(engine::reflection::ClassBuilder<IncrementOnDestroy, engine::MonoBehaviour>& c) {
    c.field("variable", &IncrementOnDestroy::variable);
    c.field("increment", &IncrementOnDestroy::increment);
    c.field("min", &IncrementOnDestroy::min);
    c.field("max", &IncrementOnDestroy::max);
    c.field("alertMessage", &IncrementOnDestroy::alertMessage);
    c.field("alertDuration", &IncrementOnDestroy::alertDuration);
    c.method("TryIncrement", &IncrementOnDestroy::TryIncrement);
    c.method(PersistentDataManager::LevelWillBeUnloadedMessage, &IncrementOnDestroy::OnLevelWillBeUnloaded);
}

std::string IncrementOnDestroy::ActualVariableName() const {
    return variable.empty() ? OverrideActorName::GetDatabaseName(transform()) : variable;
}

void IncrementOnDestroy::Start() {
    listening = true;
    // Registered, it hears the level-will-be-unloaded message.
    PersistentDataManager::RegisterPersistentData(gameObject());
}

// Only Start sets the flag again, so after a quit or unload notice this component counts nothing
// more.
void IncrementOnDestroy::OnApplicationQuit() { listening = false; }
void IncrementOnDestroy::OnLevelWillBeUnloaded() { listening = false; }

void IncrementOnDestroy::OnDestroy() {
    if (incrementOn == IncrementOn::Destroy) TryIncrement();
}

void IncrementOnDestroy::OnDisable() {
    // Unregisters whichever trigger is chosen, to pair with the registration in Start.
    PersistentDataManager::UnregisterPersistentData(gameObject());
    if (incrementOn == IncrementOn::Disable) TryIncrement();
}

void IncrementOnDestroy::TryIncrement() {
    // An object that goes away before its Start has run is not counted either, as listening begins
    // false. The condition is tested without an interactor.
    if (!PersistenceTools::DialogueDataLoaded() || !listening || !condition.IsTrue(nullptr)) return;
    const std::string name = ActualVariableName();
    // Summed in 64 bits so that a large variable plus the increment cannot overflow before the
    // clamp. With the default range 0 to 100, 98 plus 5 gives 103 and stores 100, while 3 plus -5
    // gives -2 and stores 0.
    const long long sum = static_cast<long long>(DialogueLua::GetVariable(name).AsInt()) + increment;
    // Below min gives min, above max gives max (min first, as the clamp is written).
    const int value = static_cast<int>(sum < min ? min : (sum > max ? max : sum));
    DialogueLua::SetVariable(name, value);
    // Sent after the variable is written, so a tracker that reads it sees the new count.
    DialogueManager::SendUpdateTracker();
    if (!alertMessage.empty() && DialogueManager::HasInstance()) {
        if (engine::Mathf::Approximately(alertDuration, 0.0f))
            DialogueManager::ShowAlert(alertMessage);
        else
            DialogueManager::ShowAlert(alertMessage, alertDuration);
    }
    // Raised last, and also when the clamp left the value unchanged.
    onIncrement.Invoke();
}

}  // namespace dialogue

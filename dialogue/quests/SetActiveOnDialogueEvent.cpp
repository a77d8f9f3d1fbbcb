/*
 * Runs the onStart or onEnd list through RunDialogueEventActions, which gets a lambda that
 * forwards to DoAction. DoAction works out the new active flag from the object's current one and
 * the action's state, then applies it.
 */
#include "dialogue/quests/SetActiveOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/ToggleUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void SetActiveOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const SetActiveAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetActiveOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const SetActiveAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetActiveOnDialogueEvent::DoAction(const SetActiveAction& action, engine::Transform* actor) {
    engine::GameObject* go = action.target ? action.target->gameObject() : gameObject();
    // The current flag is one of the two inputs, so it has to be read before SetActive changes it;
    // the log line below reports the result, not the requested state.
    const bool value = ToggleUtility::GetNewValue(go->activeSelf(), action.state);
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + " Set Active On Dialogue Event: " + go->name() + ".SetActive(" +
                               (value ? "true" : "false") + ")",
                           this);
    go->SetActive(value);
}

}  // namespace dialogue

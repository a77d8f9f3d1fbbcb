/*
 * Asks for the key first and the named button second, and answers false when input is disabled,
 * neither is set, or no button query is installed.
 */
#include "dialogue/quests/InputTrigger.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "engine/input/Input.h"

namespace dialogue {

bool InputTrigger::IsDown() const {
    if (DialogueManager::IsDialogueInputDisabled()) return false;
    if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) return true;
    if (buttonName.empty()) return false;
    const InputButtonDownDelegate query = DialogueManager::GetInputButtonDown();
    return query ? query(buttonName) : false;
}

}  // namespace dialogue

/*
 * Passes onStart or onEnd to RunDialogueEventActions, whose callback leads to DoAction. There an
 * Animator is looked up from the target, children included, and told to cross-fade to the named
 * state over the action's own duration.
 */
#include "dialogue/quests/SetAnimatorStateOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void SetAnimatorStateOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const SetAnimatorStateAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetAnimatorStateOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const SetAnimatorStateAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetAnimatorStateOnDialogueEvent::DoAction(const SetAnimatorStateAction& action, engine::Transform* actor) {
    engine::Transform* target = action.target ? action.target.get() : transform();
    engine::Animator* animator = target->gameObject()->GetComponentInChildren<engine::Animator>();
    // The log setting governs only the warning; the return happens either way, because the
    // cross-fade below needs an Animator.
    if (!animator) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Set Animator State On Dialogue Event: no Animator on " +
                                          target->name(),
                                      this);
        return;
    }
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + " Set Animator State On Dialogue Event: " + target->name() +
                               " cross-fades to " + action.stateName,
                           this);
    // State name and fade length both come from the action, so two actions on one Animator can
    // fade at different speeds; 0.3 applies where the action sets no length.
    animator->CrossFade(action.stateName, action.crossFadeDuration);
}

}  // namespace dialogue

/*
 * Passes onStart or onEnd to RunDialogueEventActions, whose callback leads to DoAction. There an
 * Animation component is looked up from the target and cross-faded to the action's clip; an action
 * that finds no Animation, or has no clip, ends without playing anything.
 */
#include "dialogue/quests/SetAnimationOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void SetAnimationOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const SetAnimationAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetAnimationOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const SetAnimationAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SetAnimationOnDialogueEvent::DoAction(const SetAnimationAction& action, engine::Transform* actor) {
    engine::Transform* target = action.target ? action.target.get() : transform();
    // The lookup covers children too, so the target can be a parent object whose Animation sits on
    // a child model.
    engine::Animation* animation = target->gameObject()->GetComponentInChildren<engine::Animation>();
    if (!animation) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Set Animation On Dialogue Event: no Animation on " +
                                          target->name(),
                                      this);
        return;
    }
    if (!action.animationClip) return;
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + " Set Animation On Dialogue Event: " + target->name() + " plays " +
                               action.animationClip->name(),
                           this);
    // Only the clip's name is handed over, not the clip object, so the Animation has to find the
    // clip by that name.
    animation->CrossFade(action.animationClip->name());
}

}  // namespace dialogue

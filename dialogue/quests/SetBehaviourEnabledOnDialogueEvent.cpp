/*
 * Runs onStart or onEnd at once or from a coroutine, depending on that list's own wait flag. Both
 * paths meet in RunList, which gives RunDialogueEventActions a lambda leading to DoAction, where
 * the new enabled value is computed from the current one and set.
 */
#include "dialogue/quests/SetBehaviourEnabledOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/ToggleUtility.h"
#include "dialogue/quests/DialogueEventActions.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace dialogue {

void SetBehaviourEnabledOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    if (waitOneFrameOnStart)
        StartCoroutine(RunListAfterWait(true, engine::Ref<engine::Transform>(actor)));
    else
        RunList(onStart, actor);
}

void SetBehaviourEnabledOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    if (waitOneFrameOnEnd)
        StartCoroutine(RunListAfterWait(false, engine::Ref<engine::Transform>(actor)));
    else
        RunList(onEnd, actor);
}

void SetBehaviourEnabledOnDialogueEvent::RunList(std::vector<SetBehaviourEnabledAction>& list, engine::Transform* actor) {
    RunDialogueEventActions(list, actor,
                            [this](const SetBehaviourEnabledAction& a, engine::Transform* who) { DoAction(a, who); });
}

engine::IEnumerator SetBehaviourEnabledOnDialogueEvent::RunListAfterWait(bool start,
                                                                         engine::Ref<engine::Transform> actor) {
    engine::Debug::Log(WaitLog, this);
    // The three waits add up: the end of this frame, the next frame, then 2 seconds. At 60 frames
    // per second the list runs about 2.02 seconds after the event.
    co_await engine::WaitForEndOfFrame{};
    co_await nullptr;
    co_await engine::WaitForSeconds(2.0f);
    // The list is picked only now, so changes made to it during the wait count.
    RunList(start ? onStart : onEnd, actor.get());
}

void SetBehaviourEnabledOnDialogueEvent::DoAction(const SetBehaviourEnabledAction& action, engine::Transform*) {
    engine::Behaviour* target = action.target ? action.target.get() : this;
    const bool value = ToggleUtility::GetNewValue(target->enabled(), action.state);
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + " Set Behaviour Enabled On Dialogue Event: " + target->name() + " (" +
                               target->typeName() + ").enabled = " + (value ? "true" : "false"),
                           this);
    target->setEnabled(value);
}

}  // namespace dialogue

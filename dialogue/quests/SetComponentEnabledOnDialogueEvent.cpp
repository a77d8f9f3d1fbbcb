/*
 * Runs onStart or onEnd at once or one frame later, depending on that list's own wait flag. Both
 * paths go through RunList to DoAction, which leaves the actual switching to
 * Tools::SetComponentEnabled.
 */
#include "dialogue/quests/SetComponentEnabledOnDialogueEvent.h"

#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void SetComponentEnabledOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    if (waitOneFrameOnStart)
        StartCoroutine(RunListAfterFrame(true, engine::Ref<engine::Transform>(actor)));
    else
        RunList(onStart, actor);
}

void SetComponentEnabledOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    // The bool selects the list, true for onStart and false for onEnd; the coroutine looks it up
    // after its wait.
    if (waitOneFrameOnEnd)
        StartCoroutine(RunListAfterFrame(false, engine::Ref<engine::Transform>(actor)));
    else
        RunList(onEnd, actor);
}

void SetComponentEnabledOnDialogueEvent::RunList(std::vector<SetComponentEnabledAction>& list, engine::Transform* actor) {
    RunDialogueEventActions(list, actor,
                            [this](const SetComponentEnabledAction& a, engine::Transform* who) { DoAction(a, who); });
}

engine::IEnumerator SetComponentEnabledOnDialogueEvent::RunListAfterFrame(bool start,
                                                                          engine::Ref<engine::Transform> actor) {
    // The first wait only reaches the end of the event's own frame; the null await then carries
    // over into the next one.
    co_await engine::WaitForEndOfFrame{};
    co_await nullptr;
    RunList(start ? onStart : onEnd, actor.get());
}

void SetComponentEnabledOnDialogueEvent::DoAction(const SetComponentEnabledAction& action, engine::Transform*) {
    if (action.target) Tools::SetComponentEnabled(action.target.get(), action.state);
}

}  // namespace dialogue

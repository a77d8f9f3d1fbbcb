/*
 * Turns the start and end of a dialogue event into engine messages. Each handler passes its own
 * action list to RunDialogueEventActions with a lambda leading to DoAction, which picks the target
 * and broadcasts.
 */
#include "dialogue/quests/SendMessageOnDialogueEvent.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/quests/DialogueEventActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void SendMessageOnDialogueEvent::Describe(
    engine::reflection::ClassBuilder<SendMessageOnDialogueEvent, ActOnDialogueEvent>& c) {}

void SendMessageOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    // The lambda captures this only because DoAction needs the component for its default target
    // and as the log's context object.
    RunDialogueEventActions(onStart, actor,
                            [this](const SendMessageAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SendMessageOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const SendMessageAction& a, engine::Transform* who) { DoAction(a, who); });
}

void SendMessageOnDialogueEvent::DoAction(const SendMessageAction& action, engine::Transform*) {
    // Resolved before logging, since the log line reads the target's name.
    engine::Transform* target = action.target ? action.target.get() : transform();
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(SendInfo, LogPrefix, action.methodName, target->name(),
                                                        action.parameter),
                           this);
    // Receivers differ by case: a method taking no argument suits the first call, one taking a
    // string the second. Objects without a matching method are tolerated in both.
    if (action.parameter.empty())
        target->gameObject()->BroadcastMessage(action.methodName, engine::SendMessageOptions::DontRequireReceiver);
    else
        target->gameObject()->BroadcastMessage(action.methodName, engine::reflection::Value(action.parameter),
                                               engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace dialogue

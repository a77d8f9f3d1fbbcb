#pragma once
// Shows a short alert through the dialogue manager when its trigger event happens. The message
// may be a field of a localized text table and may hold dialogue markup.

#include <optional>
#include <string>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"
#include "engine/core/Ref.h"

namespace dialogue {

class LocalizedTextTable;

class AlertTrigger : public DialogueEventTrigger<DialogueEventTriggerBase> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<AlertTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c);

    // Optional; if assigned, message is the field in the table.
    engine::Ref<LocalizedTextTable> localizedTextTable;
    // The message to display, which may contain tags such as [var=varName].
    std::string message;
    // Seconds to show it; zero: the dialogue manager's default.
    float duration = 5.0f;
    std::optional<Condition> condition;

    // Guarded: nothing for a false condition or a blank message (the component then stays).
    void TryStart(engine::Transform* interactor);

protected:
    void FireTrigger(engine::Transform* interactor) override { TryStart(interactor); }

private:
    bool isBusy = false;
};

}  // namespace dialogue

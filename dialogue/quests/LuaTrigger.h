#pragma once
// Runs a piece of Lua code when its trigger event happens.

#include <optional>
#include <string>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/DialogueEventTriggerBase.h"

namespace dialogue {

class LuaTrigger : public DialogueEventTrigger<DialogueEventTriggerBase> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<LuaTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c);

    // Tested with the actor; none: no test.
    std::optional<Condition> condition;
    std::string luaCode;

    // Guarded: the code, then the alert check and the tracker update; empty code does nothing
    // and keeps the component.
    void TryStart(engine::Transform* actor);

    // The run the Lua and Quest triggers share: information-level debug, errors logged, not thrown.
    static void RunLuaCode(const std::string& code);

protected:
    void FireTrigger(engine::Transform* interactor) override { TryStart(interactor); }

private:
    bool isBusy = false;
};

}  // namespace dialogue

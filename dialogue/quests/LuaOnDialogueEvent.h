#pragma once
// Runs Lua when a bark, conversation or sequence of this object starts or ends, and then has
// the quest tracker updated.

#include <string>
#include <vector>

#include "dialogue/quests/ActOnDialogueEvent.h"

namespace dialogue {

class LuaOnDialogueEvent : public ActOnDialogueEvent {
public:
    static void Describe(engine::reflection::ClassBuilder<LuaOnDialogueEvent, ActOnDialogueEvent>& c);

    class LuaAction : public Action {
    public:
        std::string luaCode;
    };

    std::vector<LuaAction> onStart;
    std::vector<LuaAction> onEnd;
    bool debugLua = false;

    void TryStartActions(engine::Transform* actor) override;
    void TryEndActions(engine::Transform* actor) override;
    void DoAction(const LuaAction& action, engine::Transform* actor);
};

}  // namespace dialogue

/*
 * Passes the start and end lists to the shared action runner, which calls back into DoAction for
 * the entries to be run. Both lists use the same DoAction, so start and end differ only in their
 * entries.
 */
#include "dialogue/quests/LuaOnDialogueEvent.h"

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/DialogueEventActions.h"

namespace dialogue {

void LuaOnDialogueEvent::Describe(engine::reflection::ClassBuilder<LuaOnDialogueEvent, ActOnDialogueEvent>& c) {
    c.field("debugLua", &LuaOnDialogueEvent::debugLua);
}

void LuaOnDialogueEvent::TryStartActions(engine::Transform* actor) {
    RunDialogueEventActions(onStart, actor, [this](const LuaAction& a, engine::Transform* who) { DoAction(a, who); });
}

void LuaOnDialogueEvent::TryEndActions(engine::Transform* actor) {
    RunDialogueEventActions(onEnd, actor, [this](const LuaAction& a, engine::Transform* who) { DoAction(a, who); });
}

void LuaOnDialogueEvent::DoAction(const LuaAction& action, engine::Transform*) {
    Lua::Run(action.luaCode, debugLua);
    // Sent after each action's Lua, since that code may have changed quest states the tracker
    // shows.
    DialogueManager::SendUpdateTracker();
}

}  // namespace dialogue

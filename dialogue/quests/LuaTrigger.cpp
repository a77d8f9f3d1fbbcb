/*
 * Runs a piece of Lua when its event fires and the condition holds, then shows pending alerts and
 * refreshes the tracker.
 */
#include "dialogue/quests/LuaTrigger.h"

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"

namespace dialogue {

void LuaTrigger::Describe(
    engine::reflection::ClassBuilder<LuaTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c) {
    c.field("luaCode", &LuaTrigger::luaCode);
}

void LuaTrigger::RunLuaCode(const std::string& code) { Lua::Run(code, DialogueDebug::LogInfo(), false); }

void LuaTrigger::TryStart(engine::Transform* actor) {
    // A start that arrives while this trigger is still busy is dropped, not queued.
    TriggerBusyGuard guard(isBusy);
    if (!guard) return;
    if (condition && !condition->IsTrue(actor)) return;
    // Leaving here or above skips DestroyIfOnce, so a one-time trigger is not used up.
    if (luaCode.empty()) return;
    RunLuaCode(luaCode);
    DialogueManager::CheckAlerts();
    DialogueManager::SendUpdateTracker();
    DestroyIfOnce();
}

}  // namespace dialogue

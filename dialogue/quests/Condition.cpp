/*
 * Evaluates a condition record as four tests joined by a short-circuiting "and", then stores the
 * outcome in lastEvaluationValue. The Lua and quest lists need every element to hold, while the
 * tag and object lists need just one match with the interactor.
 */
#include "dialogue/quests/Condition.h"

#include <algorithm>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dialogue {

namespace {

bool LuaConditionsPass(const std::vector<std::string>& conditions) {
    for (const std::string& condition : conditions)
        if (!Lua::IsTrue(condition, DialogueDebug::LogInfo(), false)) return false;
    return true;
}

bool QuestConditionsPass(const std::vector<QuestCondition>& conditions) {
    return std::all_of(conditions.begin(), conditions.end(), [](const QuestCondition& c) { return c.IsTrue(); });
}

bool TagPasses(const std::vector<std::string>& tags, engine::Transform* interactor) {
    if (!interactor || tags.empty()) return true;
    const std::string& tag = interactor->gameObject()->tag();
    // The match is exact: with tags Player and NPC, an interactor tagged NPC passes and one tagged
    // npc fails.
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool GameObjectPasses(const std::vector<engine::Ref<engine::GameObject>>& objects, engine::Transform* interactor) {
    if (!interactor || objects.empty()) return true;
    const engine::GameObject* go = interactor->gameObject();
    // Compares object identity, so a different object with the same name or tag does not match.
    return std::any_of(objects.begin(), objects.end(),
                       [go](const engine::Ref<engine::GameObject>& o) { return o.get() == go; });
}

}  // namespace

bool Condition::IsTrue(engine::Transform* interactor) {
    const bool passed = LuaConditionsPass(luaConditions) && QuestConditionsPass(questConditions) &&
                        TagPasses(acceptedTags, interactor) && GameObjectPasses(acceptedGameObjects, interactor);
    lastEvaluationValue = passed ? 1 : 2;
    return passed;
}

}  // namespace dialogue

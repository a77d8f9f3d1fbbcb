#pragma once
// The condition record a designer fills in: Lua conditions, quest conditions, accepted tags and
// accepted objects, all of which must pass for the interactor (the transform that caused the
// event). An empty list passes its test; so does any filter on the interactor when there is none.

#include <string>
#include <vector>

#include "dialogue/quests/QuestLog.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace dialogue {

class Condition {
public:
    std::vector<std::string> luaConditions;
    std::vector<QuestCondition> questConditions;
    std::vector<std::string> acceptedTags;
    std::vector<engine::Ref<engine::GameObject>> acceptedGameObjects;
    int editorIndex = -1;  // the inspector's; no meaning while playing
    // 1 true, 2 false, 0 never evaluated.
    int lastEvaluationValue = 0;

    // Lua, quest, tag and object tests in that order, stopping at the first that fails.
    bool IsTrue(engine::Transform* interactor);
};

}  // namespace dialogue

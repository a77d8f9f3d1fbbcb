#pragma once
// On the Dialogue Manager's object: hears the quest log's state-change message and has the
// listeners of that quest evaluate their rules again.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

class QuestStateListener;

class QuestStateDispatcher : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestStateDispatcher, engine::MonoBehaviour>& c);

    // In order of registration; no duplicate check.
    std::vector<engine::Ref<QuestStateListener>> listeners;

    void AddListener(QuestStateListener* listener);
    // Removes the first occurrence.
    void RemoveListener(QuestStateListener* listener);
    void OnQuestStateChange(std::string questName);
};

}  // namespace dialogue

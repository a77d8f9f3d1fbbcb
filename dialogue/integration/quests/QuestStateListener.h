#pragma once
// On a quest giver: watches one quest and maps its state, and the states of its entries (each
// rule with an optional extra condition), to an indicator level and a scene event. It registers
// with the scene's QuestStateDispatcher one frame after it starts and on every re-enable.

#include <string>
#include <vector>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace dialogue {

class QuestStateDispatcher;
class QuestStateIndicator;

// A rule on the quest's main state; states compare for equality, not as masks.
struct QuestStateIndicatorLevel {
    QuestState questState = QuestState::Unassigned;
    Condition condition;
    int indicatorLevel = 0;
    engine::UnityEvent<> onEnterState;
};

// A rule on the state of entry `entryNumber` (from 1).
struct QuestEntryStateIndicatorLevel {
    int entryNumber = 1;
    QuestState questState = QuestState::Unassigned;
    Condition condition;
    int indicatorLevel = 0;
    engine::UnityEvent<> onEnterState;
};

class QuestStateListener : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestStateListener, engine::MonoBehaviour>& c);

    std::string questName;
    std::vector<QuestStateIndicatorLevel> questStateIndicatorLevels;
    std::vector<QuestEntryStateIndicatorLevel> questEntryStateIndicatorLevels;
    engine::Ref<QuestStateDispatcher> dispatcher;
    engine::Ref<QuestStateIndicator> indicator;
    bool started = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every matching rule fires its event; the level that stays is the last matching rule's
    // (main-state rules first, then entry rules).
    void UpdateIndicator();
    void Refresh() { UpdateIndicator(); }

private:
    engine::IEnumerator StartAfterOneFrame();
};

}  // namespace dialogue

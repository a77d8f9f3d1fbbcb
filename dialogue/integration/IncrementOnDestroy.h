#pragma once
// Counts things that leave the level (enemies killed, items taken) into a numeric Lua variable:
// destroyed (or disabled, by choice) it adds `increment`, keeps the result in [min, max],
// refreshes the quest tracker, may show an alert and raises onIncrement. Leaving the level or
// quitting counts nothing.

#include <string>

#include "dialogue/quests/Condition.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace dialogue {

class IncrementOnDestroy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<IncrementOnDestroy, engine::MonoBehaviour>& c);

    enum class IncrementOn : int { Destroy = 0, Disable = 1 };

    IncrementOn incrementOn = IncrementOn::Destroy;
    // Empty: the object's actor name.
    std::string variable;
    int increment = 1;
    int min = 0;
    int max = 100;
    std::string alertMessage;
    // 0: the alert's default duration.
    float alertDuration = 0.0f;
    Condition condition;
    engine::UnityEvent<> onIncrement;
    bool listening = false;

    std::string ActualVariableName() const;

    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnLevelWillBeUnloaded();

    void TryIncrement();
};

}  // namespace dialogue

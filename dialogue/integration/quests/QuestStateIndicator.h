#pragma once
// A quest giver's marks: one GameObject per indicator level (typically 0 nothing, 1 a question
// mark, 2 an exclamation mark). The listeners on the same object each ask for one level; the
// highest level anyone asks for is shown, and only it.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class QuestStateListener;

class QuestStateIndicator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestStateIndicator, engine::MonoBehaviour>& c);

    // An entry may be empty: that level shows nothing (and lower levels are not tried).
    std::vector<engine::Ref<engine::GameObject>> indicators;
    // Per level, the listeners that now ask for it; one list per entry of `indicators`.
    std::vector<std::vector<engine::Ref<QuestStateListener>>> levelSources;

    void Awake() override;
    void Start() override;

    // A source asks for one level at a time; a level outside the indicators only withdraws it.
    void SetIndicatorLevel(QuestStateListener* source, int level);
    void UpdateIndicator();
};

}  // namespace dialogue

#pragma once
// Polls a condition every `frequency` seconds of game time and, whenever it holds, sets a quest
// state, runs Lua, plays a sequence, shows an alert and sends messages. The first check comes
// after a random wait under a second, which spreads many observers over different frames.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/quests/Condition.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class LocalizedTextTable;

class ConditionObserver : public engine::MonoBehaviour {
public:
    // One message to send with a text argument; passed over without a receiver or a name.
    class SendMessageAction {
    public:
        static constexpr std::string_view DefaultMessage = "OnUse";
        engine::Ref<engine::GameObject> gameObject;
        std::string message = std::string(DefaultMessage);
        std::string parameter;

        void Send() const;
    };

    float frequency = 1.0f;
    // Destroys the whole GameObject after the first firing.
    bool once = false;
    engine::Ref<engine::GameObject> observeGameObject;
    Condition condition;
    std::string questName;
    QuestState questState = static_cast<QuestState>(0);
    std::string luaCode;
    std::string sequence;
    std::string alertMessage;
    engine::Ref<LocalizedTextTable> textTable;
    std::vector<SendMessageAction> sendMessages;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartObserving();
    void StopObserving();
    void Check();
    void Check(engine::GameObject* gameObject);
    // Looks the object up by name (inactive ones too); checks whether or not it was found.
    void Check(std::string_view gameObjectName);
    void Fire();

private:
    engine::IEnumerator Observe();
    bool started_ = false;
};

}  // namespace dialogue

/*
 * Runs a polling coroutine that tests the condition against observeGameObject and performs the
 * configured actions when it holds. Start and OnEnable both lead to StartObserving; started_ keeps
 * an enable that comes before Start from launching the loop early. The Check overloads can also be
 * called directly, and an object they set stays in place for later polls. Without once, a
 * condition that remains true fires again on the next poll.
 */
#include "dialogue/quests/ConditionObserver.h"

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace dialogue {

void ConditionObserver::SendMessageAction::Send() const {
    if (!gameObject || Tools::IsBlank(message)) return;
    gameObject->SendMessage(message, engine::reflection::Value(parameter), engine::SendMessageOptions::DontRequireReceiver);
}

void ConditionObserver::Start() {
    started_ = true;
    StartObserving();
}

void ConditionObserver::OnEnable() {
    if (started_) StartObserving();
}

void ConditionObserver::OnDisable() { StopAllCoroutines(); }

void ConditionObserver::StartObserving() {
    // Stopping first keeps a repeated call from leaving two loops running.
    StopAllCoroutines();
    StartCoroutine(Observe());
}

void ConditionObserver::StopObserving() { StopAllCoroutines(); }

engine::IEnumerator ConditionObserver::Observe() {
    co_await engine::WaitForSeconds(engine::Random::value());
    while (true) {
        Check();
        // The value is a wait, not a rate: 0.5 checks about twice a second.
        co_await engine::WaitForSeconds(frequency);
    }
}

void ConditionObserver::Check() {
    engine::Transform* interactor = observeGameObject ? observeGameObject->transform() : nullptr;
    if (condition.IsTrue(interactor)) Fire();
}

void ConditionObserver::Check(engine::GameObject* gameObject) {
    observeGameObject = gameObject;
    Check();
}

void ConditionObserver::Check(std::string_view gameObjectName) {
    // A failed lookup keeps the earlier object, and the check then runs against that one.
    if (engine::GameObject* found = Tools::GameObjectHardFind(gameObjectName)) observeGameObject = found;
    Check();
}

void ConditionObserver::Fire() {
    if (!Tools::IsBlank(questName)) QuestLog::SetQuestState(questName, questState);
    if (!Tools::IsBlank(luaCode)) {
        Lua::Run(luaCode, DialogueDebug::LogInfo());
        DialogueManager::CheckAlerts();
    }
    if (!Tools::IsBlank(sequence)) DialogueManager::PlaySequence(sequence);
    if (!Tools::IsBlank(alertMessage)) {
        // alertMessage doubles as a field name; if the table lacks that field, the message itself
        // is shown.
        const std::string text =
            textTable && textTable->ContainsField(alertMessage) ? textTable->Item(alertMessage) : alertMessage;
        DialogueManager::ShowAlert(text);
    }
    // A receiver may change the list: the elements as they are now are sent.
    const std::vector<SendMessageAction> messages = sendMessages;
    for (const SendMessageAction& action : messages) action.Send();
    DialogueManager::SendUpdateTracker();
    if (once) engine::Object::Destroy(gameObject());
}

}  // namespace dialogue

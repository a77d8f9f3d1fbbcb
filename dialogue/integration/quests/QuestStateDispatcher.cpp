/*
 * Passes a quest's state change on to the listeners registered for that quest, in order of
 * registration. Listeners register once started and when enabled again, and drop out when
 * disabled.
 */
#include "dialogue/integration/quests/QuestStateDispatcher.h"

#include <algorithm>

#include "dialogue/integration/quests/QuestStateListener.h"
#include "dialogue/quests/QuestLog.h"

namespace dialogue {

void QuestStateDispatcher::Describe(engine::reflection::ClassBuilder<QuestStateDispatcher, engine::MonoBehaviour>& c) {
    c.method(QuestLog::QuestStateChangedMessage, &QuestStateDispatcher::OnQuestStateChange);
}

void QuestStateDispatcher::AddListener(QuestStateListener* listener) {
    if (!listener) return;
    listeners.emplace_back(listener);
}

void QuestStateDispatcher::RemoveListener(QuestStateListener* listener) {
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [listener](const engine::Ref<QuestStateListener>& l) { return l.get() == listener; });
    if (it != listeners.end()) listeners.erase(it);
}

void QuestStateDispatcher::OnQuestStateChange(std::string questName) {
    // A listener's rules may register or drop listeners: the list as it is now is walked.
    const std::vector<engine::Ref<QuestStateListener>> snapshot = listeners;
    // A listener destroyed during the walk leaves an empty reference and is skipped. One that was
    // only removed still hears this change, and one added during the walk waits for the next.
    for (const auto& ref : snapshot)
        if (QuestStateListener* listener = ref.get(); listener && listener->questName == questName)
            listener->UpdateIndicator();
}

}  // namespace dialogue

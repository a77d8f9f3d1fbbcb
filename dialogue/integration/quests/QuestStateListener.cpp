/*
 * Turns the state of one quest and its entries into indicator levels and events through two lists
 * of rules. Awake finds the dispatcher and the indicator; a frame after Start the listener
 * registers and runs its rules once, and later the dispatcher calls UpdateIndicator when the quest
 * changes.
 */
#include "dialogue/integration/quests/QuestStateListener.h"

#include <string>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/quests/QuestStateDispatcher.h"
#include "dialogue/integration/quests/QuestStateIndicator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void QuestStateListener::Describe(engine::reflection::ClassBuilder<QuestStateListener, engine::MonoBehaviour>& c) {
    c.field("questName", &QuestStateListener::questName);
    c.method("UpdateIndicator", &QuestStateListener::UpdateIndicator);
    c.method("Refresh", &QuestStateListener::Refresh);
}

void QuestStateListener::Awake() {
    dispatcher = engine::Object::FindObjectOfType<QuestStateDispatcher>();
    indicator = GetComponent<QuestStateIndicator>();
    if (!dispatcher) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(
                engine::StringFormat::Format(QuestIndicatorTexts::NoDispatcherWarning, LogPrefix, gameObject()->name()),
                this);
        // Being disabled also makes the coroutine below give up after its frame. A missing
        // indicator is no such obstacle: the rules still raise their events.
        setEnabled(false);
    }
}

void QuestStateListener::Start() { StartCoroutine(StartAfterOneFrame()); }

engine::IEnumerator QuestStateListener::StartAfterOneFrame() {
    co_await nullptr;
    // Asked after the wait, since Awake or other code may have disabled the listener by then.
    if (!enabled()) co_return;
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(
            engine::StringFormat::Format(QuestIndicatorTexts::StartListeningInfo, LogPrefix, gameObject()->name(), questName),
            this);
    started = true;
    if (QuestStateDispatcher* d = dispatcher.get()) d->AddListener(this);
    UpdateIndicator();
}

void QuestStateListener::OnEnable() {
    // The first enabling comes before Start. Registering here as well would put the listener in
    // the list twice, as the dispatcher does not check for duplicates.
    if (!started) return;
    if (QuestStateDispatcher* d = dispatcher.get()) d->AddListener(this);
}

void QuestStateListener::OnDisable() {
    if (QuestStateDispatcher* d = dispatcher.get()) d->RemoveListener(this);
}

void QuestStateListener::UpdateIndicator() {
    const QuestState state = QuestLog::GetQuestState(questName);
    // An event may destroy this listener. The reference then turns empty and ends the loops before
    // another member is read.
    const engine::Ref<QuestStateListener> self(this);
    for (std::size_t i = 0; i < questStateIndicatorLevels.size() && self; ++i) {
        QuestStateIndicatorLevel& rule = questStateIndicatorLevels[i];
        // Matching does not stop the loop. If rules for levels 1 and 2 both match, both events
        // fire and the later rule's level stands. With no match the earlier level stays.
        if (rule.questState != state || !rule.condition.IsTrue(nullptr)) continue;
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(engine::StringFormat::Format(QuestIndicatorTexts::StateRuleInfo, LogPrefix,
                                                            gameObject()->name(), questName,
                                                            QuestLog::StateToString(state)),
                               this);
        if (QuestStateIndicator* shown = indicator.get()) shown->SetIndicatorLevel(this, rule.indicatorLevel);
        rule.onEnterState.Invoke();
    }
    for (std::size_t i = 0; i < questEntryStateIndicatorLevels.size() && self; ++i) {
        QuestEntryStateIndicatorLevel& rule = questEntryStateIndicatorLevels[i];
        // Read afresh for each rule, so a change made by an earlier event counts here, while the
        // quest's own state was read once at the top.
        const QuestState entryState = QuestLog::GetQuestEntryState(questName, rule.entryNumber);
        if (entryState != rule.questState || !rule.condition.IsTrue(nullptr)) continue;
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(engine::StringFormat::Format(QuestIndicatorTexts::EntryRuleInfo, LogPrefix,
                                                            gameObject()->name(), questName, rule.entryNumber,
                                                            QuestLog::StateToString(entryState)),
                               this);
        if (QuestStateIndicator* shown = indicator.get()) shown->SetIndicatorLevel(this, rule.indicatorLevel);
        rule.onEnterState.Invoke();
    }
}

}  // namespace dialogue

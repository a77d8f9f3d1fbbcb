/*
 * Keeps, per level, the listeners asking for it and shows the object of the highest level that has
 * a living one. SetIndicatorLevel moves a listener between the lists and then calls
 * UpdateIndicator, which works from the lists alone and so can also be called by message.
 */
#include "dialogue/integration/quests/QuestStateIndicator.h"

#include <algorithm>
#include <string>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/quests/QuestStateListener.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void QuestStateIndicator::Describe(engine::reflection::ClassBuilder<QuestStateIndicator, engine::MonoBehaviour>& c) {
    c.method("UpdateIndicator", &QuestStateIndicator::UpdateIndicator);
}

void QuestStateIndicator::Awake() {
    levelSources.clear();
    levelSources.resize(indicators.size());
}

void QuestStateIndicator::Start() { UpdateIndicator(); }

void QuestStateIndicator::SetIndicatorLevel(QuestStateListener* source, int level) {
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(engine::StringFormat::Format(QuestIndicatorTexts::SetLevelInfo, LogPrefix,
                                                        gameObject()->name(),
                                                        source ? source->gameObject()->name() : std::string("none"),
                                                        level),
                           this);
    // The search ends at the first hit, because a source stands in at most one list.
    for (auto& sources : levelSources) {
        auto it = std::find_if(sources.begin(), sources.end(),
                               [source](const engine::Ref<QuestStateListener>& s) { return s.get() == source; });
        if (it != sources.end()) {
            sources.erase(it);
            break;
        }
    }
    if (level >= 0 && static_cast<std::size_t>(level) < indicators.size()) {
        // Covers a call before Awake or indicators added since; growing keeps the requests already
        // held.
        if (levelSources.size() < indicators.size()) levelSources.resize(indicators.size());
        levelSources[static_cast<std::size_t>(level)].emplace_back(source);
    }
    UpdateIndicator();
}

void QuestStateIndicator::UpdateIndicator() {
    // All marks are hidden first, so that at most one is on afterwards.
    for (auto& indicator : indicators)
        if (engine::GameObject* go = indicator.get()) go->SetActive(false);
    // The test comes before the decrement, so three levels are visited as 2, 1, 0 and the unsigned
    // counter never wraps inside the loop. The smaller size keeps both lists in range.
    for (std::size_t level = std::min(levelSources.size(), indicators.size()); level-- > 0;) {
        // A destroyed listener asks for nothing.
        const auto& sources = levelSources[level];
        if (std::none_of(sources.begin(), sources.end(), [](const auto& s) { return static_cast<bool>(s); })) continue;
        if (engine::GameObject* go = indicators[level].get()) {
            go->SetActive(true);
            if (DialogueDebug::LogInfo())
                engine::Debug::Log(engine::StringFormat::Format(QuestIndicatorTexts::ShowLevelInfo, LogPrefix,
                                                                gameObject()->name(), static_cast<int>(level)),
                                   this);
        }
        return;
    }
}

}  // namespace dialogue

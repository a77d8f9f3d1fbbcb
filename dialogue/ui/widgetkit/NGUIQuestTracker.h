#pragma once
// The tracked active quests on screen with the widget kit: one copy of a track template per
// quest under a container, filled with the quest's heading and its entries, rebuilt from scratch
// on every update. It sits on the dialogue manager's object, where the quest messages arrive.

#include <string>
#include <vector>

#include "dialogue/quests/QuestLogWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIWidget.h"

namespace dialogue {

class NGUIQuestTrackTemplate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIQuestTrackTemplate, engine::MonoBehaviour>& c);

    engine::Ref<engine::UILabel> description;       // the quest's heading
    engine::Ref<engine::UILabel> entryDescription;  // its entries

    bool ArePropertiesAssigned() const { return description && entryDescription; }
};

class NGUIQuestTracker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIQuestTracker, engine::MonoBehaviour>& c);

    engine::Ref<engine::UIWidget> container;  // a kit table on it is repositioned after a rebuild
    engine::Ref<NGUIQuestTrackTemplate> questTrackTemplate;
    QuestHeadingSource questDescriptionSource = QuestHeadingSource::Name;

    // The first rebuild comes half a second after start.
    void Start() override;
    void UpdateTracker();
    // The quest messages from the dialogue manager's object, each only a rebuild.
    void QuestStateChanged(std::string questName) { UpdateTracker(); }
    void QuestTrackingEnabled(std::string questName) { UpdateTracker(); }
    void QuestTrackingDisabled(std::string questName) { UpdateTracker(); }

    const std::vector<engine::Ref<engine::GameObject>>& instances() const { return instances_; }

    std::string GetQuestHeading(const std::string& quest) const;
    // Every entry, whatever its state, joined by the entry separator.
    static std::string GetQuestEntries(const std::string& quest);

protected:
    void DestroyInstances();
    void InstantiateQuestTrack(const std::string& quest);

private:
    std::vector<engine::Ref<engine::GameObject>> instances_;
};

}  // namespace dialogue

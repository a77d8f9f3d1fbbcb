#pragma once
// One tracked quest in the quest tracker HUD: its heading (with texts for the success and
// failure states) and its entries.

#include <string>

#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/engineui/UnityUIQuestTemplate.h"
#include "dialogue/ui/engineui/UnityUIQuestTemplateAlternateDescriptions.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIQuestTrackTemplate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIQuestTrackTemplate, engine::MonoBehaviour>& c);

    engine::Ref<engine::Text> description;
    UnityUIQuestTemplateAlternateDescriptions alternateDescriptions;
    engine::Ref<engine::RectTransform> entryContainer;
    engine::Ref<engine::Text> entryDescription;
    UnityUIQuestTemplateAlternateDescriptions alternateEntryDescriptions;

    bool ArePropertiesAssigned() const { return description && entryDescription; }
    void Initialize();
    // The heading on the state's text: the failure or success one when set, else description.
    void SetDescription(const std::string& text, QuestState state);
    // As the quest template's, but without a container every state is written, Unassigned too.
    void AddEntryDescription(const std::string& text, QuestState state);

    int numEntries() const noexcept { return entries_.numEntries; }

private:
    QuestEntryTexts entries_;
};

}  // namespace dialogue

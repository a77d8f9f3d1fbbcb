#pragma once
// The templates the engine-UI quest log window copies into its table: a group heading, and a
// quest with its heading button, description, entries and track and abandon buttons. The
// entries are lines of one text, or copies of the entry texts under a container.

#include <string>
#include <vector>

#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/engineui/UnityUIQuestTemplateAlternateDescriptions.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIQuestGroupTemplate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIQuestGroupTemplate, engine::MonoBehaviour>& c);

    engine::Ref<engine::Text> heading;

    bool ArePropertiesAssigned() const { return static_cast<bool>(heading); }
    void Initialize() {}
};

// The entry texts a template has made, and how it adds one; shared by the tracker's template.
struct QuestEntryTexts {
    std::vector<engine::Ref<engine::GameObject>> instantiatedItems;
    int numEntries = 0;

    // Without a container, the text goes on a line of entryDescription (for Unassigned only
    // when writeUnassigned); with one, a copy of the state's text element holds it. Every call
    // counts as an entry.
    void Add(engine::Component* entryContainer, engine::Text* entryDescription,
             UnityUIQuestTemplateAlternateDescriptions& alternates, const std::string& text, QuestState state,
             bool writeUnassigned);
    void DestroyItems();
};

class UnityUIQuestTemplate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIQuestTemplate, engine::MonoBehaviour>& c);

    engine::Ref<engine::Button> heading;  // its child Text shows the heading
    engine::Ref<engine::Text> description;
    engine::Ref<engine::RectTransform> entryContainer;
    engine::Ref<engine::Text> entryDescription;
    UnityUIQuestTemplateAlternateDescriptions alternateEntryDescriptions;
    engine::Ref<engine::Button> trackButton;
    engine::Ref<engine::Button> abandonButton;

    bool ArePropertiesAssigned() const;
    virtual void Initialize();
    virtual void ClearQuestDetails();
    virtual void AddEntryDescription(const std::string& text, QuestState state);

    // The heading button's text, or null.
    engine::Text* headingText() const;
    int numEntries() const noexcept { return entries_.numEntries; }
    // Whether the window has wired the track and abandon buttons of this instance.
    bool buttonsWired = false;

private:
    QuestEntryTexts entries_;
};

// The quest a track or abandon button acts on.
class UnityUIQuestTitle : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIQuestTitle, engine::MonoBehaviour>& c);

    std::string questTitle;
};

}  // namespace dialogue

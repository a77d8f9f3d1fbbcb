/*
 * Fills one tracked quest's row in steps: Initialize hides the texts and drops old entries,
 * SetDescription switches on the single heading that fits the quest's state, and
 * AddEntryDescription passes each entry on to entries_. Initialize has to run first when a row is
 * reused, because SetDescription only switches a text on and leaves the one shown for an earlier
 * state as it was.
 */
#include "dialogue/ui/engineui/UnityUIQuestTrackTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UnityUIQuestTrackTemplate::Describe(engine::reflection::ClassBuilder<UnityUIQuestTrackTemplate, engine::MonoBehaviour>& c) {
    // Described so that a copy points at its own texts.
    c.field("description", &UnityUIQuestTrackTemplate::description);
    c.field("entryContainer", &UnityUIQuestTrackTemplate::entryContainer);
    c.field("entryDescription", &UnityUIQuestTrackTemplate::entryDescription);
}

void UnityUIQuestTrackTemplate::Initialize() {
    if (engine::Text* t = description.get()) t->gameObject()->SetActive(false);
    alternateDescriptions.SetActive(false);
    if (engine::Text* t = entryDescription.get()) t->gameObject()->SetActive(false);
    alternateEntryDescriptions.SetActive(false);
    // Entry items are destroyed only when there is a container, while the count below goes back to
    // 0 either way.
    if (engine::RectTransform* c = entryContainer.get()) {
        c->gameObject()->SetActive(false);
        entries_.DestroyItems();
    }
    entries_.numEntries = 0;
}

void UnityUIQuestTrackTemplate::SetDescription(const std::string& text, QuestState state) {
    engine::Text* chosen = nullptr;
    switch (state) {
        case QuestState::Failure:
            chosen = alternateDescriptions.failureDescription ? alternateDescriptions.failureDescription.get()
                                                              : description.get();
            break;
        case QuestState::Success:
            chosen = alternateDescriptions.successDescription ? alternateDescriptions.successDescription.get()
                                                              : description.get();
            break;
        case QuestState::Active:
            chosen = description.get();
            break;
        // States such as Unassigned and Abandoned choose no text, so after Initialize the heading
        // stays hidden.
        default:
            break;
    }
    if (!chosen) return;
    chosen->gameObject()->SetActive(true);
    chosen->setText(text);
}

void UnityUIQuestTrackTemplate::AddEntryDescription(const std::string& text, QuestState state) {
    entries_.Add(entryContainer.get(), entryDescription.get(), alternateEntryDescriptions, text, state, true);
}

}  // namespace dialogue

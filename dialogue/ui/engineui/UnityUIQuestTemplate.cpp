/*
 * Fills a quest row's entries in one of two ways, chosen by whether it has an entry container:
 * lines joined in a single text, or one copied text object per shown entry. The entry count links
 * the calls, since a count of zero makes Add start afresh. A row goes through Initialize once when
 * copied, and through ClearQuestDetails before its entries are added again.
 */
#include "dialogue/ui/engineui/UnityUIQuestTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UnityUIQuestGroupTemplate::Describe(engine::reflection::ClassBuilder<UnityUIQuestGroupTemplate, engine::MonoBehaviour>& c) {
    c.field("heading", &UnityUIQuestGroupTemplate::heading);
}

void UnityUIQuestTemplate::Describe(engine::reflection::ClassBuilder<UnityUIQuestTemplate, engine::MonoBehaviour>& c) {
    // Described so that a copy points at its own controls.
    c.field("heading", &UnityUIQuestTemplate::heading);
    c.field("description", &UnityUIQuestTemplate::description);
    c.field("entryContainer", &UnityUIQuestTemplate::entryContainer);
    c.field("entryDescription", &UnityUIQuestTemplate::entryDescription);
    c.field("trackButton", &UnityUIQuestTemplate::trackButton);
    c.field("abandonButton", &UnityUIQuestTemplate::abandonButton);
}

void UnityUIQuestTitle::Describe(engine::reflection::ClassBuilder<UnityUIQuestTitle, engine::MonoBehaviour>& c) {
    c.field("questTitle", &UnityUIQuestTitle::questTitle);
}

// Items already destroyed elsewhere are skipped. The entry count is not touched; ClearQuestDetails
// resets it.
void QuestEntryTexts::DestroyItems() {
    for (auto& item : instantiatedItems)
        if (engine::GameObject* go = item.get()) engine::Object::Destroy(go);
    instantiatedItems.clear();
}

void QuestEntryTexts::Add(engine::Component* entryContainer, engine::Text* entryDescription,
                          UnityUIQuestTemplateAlternateDescriptions& alternates, const std::string& text,
                          QuestState state, bool writeUnassigned) {
    if (!entryContainer) {
        if (state != QuestState::Unassigned || writeUnassigned) {
            alternates.SetActive(false);
            if (entryDescription) {
                if (numEntries == 0) {
                    entryDescription->setText(text);
                    entryDescription->gameObject()->SetActive(true);
                } else {
                    // Entries "Find the key" and "Open the door" become two lines of one text,
                    // parted by a line break.
                    entryDescription->setText(entryDescription->text() + "\n" + text);
                }
            }
        }
    } else {
        // The first entry opens the container and hides the text elements, which from here on
        // serve as sources for copies.
        if (numEntries == 0) {
            entryContainer->gameObject()->SetActive(true);
            if (entryDescription) entryDescription->gameObject()->SetActive(false);
            alternates.SetActive(false);
        }
        engine::Text* element = nullptr;
        // Success and failure fall back to the ordinary entry text when they have no element of
        // their own. Other states, Unassigned among them, leave the element null and add no copy,
        // whatever writeUnassigned says.
        switch (state) {
            case QuestState::Failure:
                element = alternates.failureDescription ? alternates.failureDescription.get() : entryDescription;
                break;
            case QuestState::Success:
                element = alternates.successDescription ? alternates.successDescription.get() : entryDescription;
                break;
            case QuestState::Active:
                element = entryDescription;
                break;
            default:
                break;
        }
        if (element) {
            engine::GameObject* copy = engine::Object::Instantiate(element->gameObject());
            copy->transform()->SetParent(entryContainer->transform(), false);
            // The source element may be hidden, and a copy takes over its inactive state.
            copy->SetActive(true);
            if (auto* copyText = copy->GetComponent<engine::Text>()) copyText->setText(text);
            instantiatedItems.emplace_back(copy);
        }
    }
    ++numEntries;
}

// The container and the alternate descriptions are left out because Add can do without them.
bool UnityUIQuestTemplate::ArePropertiesAssigned() const {
    return heading && description && entryDescription && trackButton && abandonButton;
}

// Inactive children are searched too, so the heading is found even while its text is hidden.
engine::Text* UnityUIQuestTemplate::headingText() const {
    engine::Button* button = heading.get();
    return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Hides the details but not the track and abandon buttons, which the window sets itself.
void UnityUIQuestTemplate::Initialize() {
    if (engine::Text* t = description.get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = entryDescription.get()) t->gameObject()->SetActive(false);
    alternateEntryDescriptions.SetActive(false);
    if (engine::RectTransform* c = entryContainer.get()) c->gameObject()->SetActive(false);
}

void UnityUIQuestTemplate::ClearQuestDetails() {
    if (!entryContainer) {
        if (engine::Text* t = entryDescription.get()) t->setText("");
    } else {
        entries_.DestroyItems();
    }
    // With the count back at zero, the next Add replaces the text or opens the container instead
    // of continuing the old entries.
    entries_.numEntries = 0;
}

void UnityUIQuestTemplate::AddEntryDescription(const std::string& text, QuestState state) {
    entries_.Add(entryContainer.get(), entryDescription.get(), alternateEntryDescriptions, text, state, false);
}

}  // namespace dialogue

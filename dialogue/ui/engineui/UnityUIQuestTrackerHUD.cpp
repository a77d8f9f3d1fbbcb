/*
 * Rebuilds the tracker from the quest log each time something changes. UpdateTracker turns the
 * rows on show into spares, AddQuestTrack takes them back one by one or copies the template when
 * none is left, and the spares that remain are destroyed. The quest log's messages and the public
 * show call all end in UpdateTracker, which does nothing while isVisible_ is false, so ShowTracker
 * sets that flag before it updates. The flag is mirrored in the preference store as 1 or 0.
 */
#include "dialogue/ui/engineui/UnityUIQuestTrackerHUD.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/ui/engineui/UITools.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {
std::string UnityUIQuestTrackerHUD::PlainText(OptionalText text) {
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    // Stands in when there is no merged database, so that the text is still parsed.
    static const EmphasisSettings none{};
    return FormattedText::Parse(text, database ? database->emphasisSettings : none).text;
}

std::string UnityUIQuestTrackerHUD::CompletedEntryText(const std::string& questName, int entryNumber,
                                                       QuestState state) {
    // For entry 2 and Success this gives "Entry 2 Success". Any other state gets the failure
    // suffix, so pass only one of the two finished states.
    const std::string title = QuestLog::EntryTitle(entryNumber) +
                              std::string(state == QuestState::Success ? EntrySuccessTitleSuffix : EntryFailureTitleSuffix);
    const Lua::Result field = DialogueLua::GetQuestField(questName, title);
    // A missing field reads as nil, which is no text.
    const std::string text = field.IsString() || field.IsNumber() ? field.AsString() : std::string();
    return text.empty() ? QuestLog::GetQuestEntry(questName, entryNumber) : text;
}

void UnityUIQuestTrackerHUD::Describe(engine::reflection::ClassBuilder<UnityUIQuestTrackerHUD, engine::MonoBehaviour>& c) {
    // Start invokes UpdateTracker by this name, so the string there and the one here must stay the
    // same.
    c.method("UpdateTracker", &UnityUIQuestTrackerHUD::UpdateTracker);
    c.method("ShowTracker", &UnityUIQuestTrackerHUD::ShowTracker);
    c.method("HideTracker", &UnityUIQuestTrackerHUD::HideTracker);
    c.method("ToggleTracker", &UnityUIQuestTrackerHUD::ToggleTracker);
    // The quest log's and the quest log window's messages: each only updates.
    c.method(QuestLog::QuestStateChangedMessage, &UnityUIQuestTrackerHUD::UpdateTracker);
    c.method(QuestLogWindow::QuestTrackingEnabledMessage, &UnityUIQuestTrackerHUD::UpdateTracker);
    c.method(QuestLogWindow::QuestTrackingDisabledMessage, &UnityUIQuestTrackerHUD::UpdateTracker);
}

void UnityUIQuestTrackerHUD::Start() {
    // With nothing stored the tracker starts visible; a stored value other than 1 hides it.
    isVisible_ = engine::PlayerPrefs::GetInt(playerPrefsKey, 1) == 1;
    if (!container)
        engine::Debug::LogWarning(std::string(LogPrefix) + " The quest tracker HUD on " + gameObject()->name() +
                                      " has no container; it will show nothing.",
                                  this);
    if (!trackTemplate) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " The quest tracker HUD on " + gameObject()->name() +
                                      " has no track template; it will show nothing.",
                                  this);
    } else {
        // The template serves only as the source of copies and isn't a row itself. AddQuestTrack
        // switches each copy on.
        trackTemplate->gameObject()->SetActive(false);
    }
    if (isVisible_) {
        // The first listing comes half a second after Start. If HideTracker is called in the
        // meantime, the delayed update finds isVisible_ false and returns.
        Invoke("UpdateTracker", 0.5f);
    } else {
        HideTracker();
    }
}

void UnityUIQuestTrackerHUD::ShowTracker() {
    isVisible_ = true;
    engine::PlayerPrefs::SetInt(playerPrefsKey, 1);
    if (engine::RectTransform* c = container.get()) c->gameObject()->SetActive(true);
    UpdateTracker();
}

void UnityUIQuestTrackerHUD::HideTracker() {
    isVisible_ = false;
    engine::PlayerPrefs::SetInt(playerPrefsKey, 0);
    // The rows are only hidden with their container. They stay in instances_, and the next update
    // reuses them.
    if (engine::RectTransform* c = container.get()) c->gameObject()->SetActive(false);
}

void UnityUIQuestTrackerHUD::ToggleTracker() {
    if (isVisible_) {
        HideTracker();
    } else {
        ShowTracker();
    }
}

void UnityUIQuestTrackerHUD::UpdateTracker() {
    if (!isVisible_) return;
    // The rows go over in their present order and AddQuestTrack takes them from the front, so the
    // first row is again used for the first quest.
    spareInstances_.insert(spareInstances_.end(), instances_.begin(), instances_.end());
    instances_.clear();
    siblingIndex_ = 0;
    // The states are combined as bit flags. With the default options only the Active bit survives
    // the two lines below.
    int mask = static_cast<int>(QuestState::Active) | static_cast<int>(QuestState::Success) |
               static_cast<int>(QuestState::Failure);
    if (!showActiveQuests) mask &= ~static_cast<int>(QuestState::Active);
    if (!showCompletedQuests) mask &= ~(static_cast<int>(QuestState::Success) | static_cast<int>(QuestState::Failure));
    int added = 0;
    for (const std::string& quest : QuestLog::GetAllQuestsWithState(static_cast<QuestState>(mask))) {
        // Quests the player doesn't track are passed over and don't count towards keeping the
        // container shown.
        if (!QuestLog::IsQuestTrackingEnabled(quest)) continue;
        AddQuestTrack(quest);
        ++added;
    }
    if (engine::RectTransform* c = container.get()) c->gameObject()->SetActive(showContainerIfEmpty || added > 0);
    // With three rows last time and two tracked quests now, the first two rows are reused and the
    // third is destroyed here. A spare whose object is already gone reads as null and is skipped.
    for (auto& spare : spareInstances_)
        if (UnityUIQuestTrackTemplate* instance = spare.get()) engine::Object::Destroy(instance->gameObject());
    spareInstances_.clear();
}

void UnityUIQuestTrackerHUD::AddQuestTrack(const std::string& questName) {
    engine::RectTransform* parent = container.get();
    UnityUIQuestTrackTemplate* original = trackTemplate.get();
    if (!parent || !original) return;
    // The title is wrapped in an optional so that both branches of the choice have the same type.
    const std::string heading = PlainText(questDescriptionSource == QuestDescriptionSource::Description
                                              ? QuestLog::GetQuestDescription(questName)
                                              : std::optional<std::string>(QuestLog::GetQuestTitle(questName)));
    UnityUIQuestTrackTemplate* instance = nullptr;
    engine::GameObject* go = nullptr;
    // Spares whose object was destroyed elsewhere give null and are dropped until a live one turns
    // up or the list is empty.
    while (!spareInstances_.empty() && !instance) {
        instance = spareInstances_.front().get();
        spareInstances_.erase(spareInstances_.begin());
    }
    if (instance) {
        go = instance->gameObject();
    } else {
        go = engine::Object::Instantiate(original->gameObject());
        if (!go) {
            engine::Debug::LogError(std::string(LogPrefix) + " The quest tracker HUD on " + gameObject()->name() +
                                        " couldn't copy its track template.",
                                    this);
            return;
        }
        instance = go->GetComponent<UnityUIQuestTrackTemplate>();
        if (instance) {
            // Describe of the track template lists only description, entryContainer and
            // entryDescription, so these four texts are redirected by hand from the template to
            // the copy. Without this a row would write its success and failure texts into the
            // template. Reused rows had this done when they were made.
            UITools::RetargetToCopy(instance->alternateDescriptions.successDescription, original->gameObject(), go);
            UITools::RetargetToCopy(instance->alternateDescriptions.failureDescription, original->gameObject(), go);
            UITools::RetargetToCopy(instance->alternateEntryDescriptions.successDescription, original->gameObject(), go);
            UITools::RetargetToCopy(instance->alternateEntryDescriptions.failureDescription, original->gameObject(), go);
        }
    }
    go->setName(heading);
    // The false keeps the row's local placement, so that it is laid out relative to the container
    // instead of holding its world position.
    go->transform()->SetParent(parent->transform(), false);
    go->SetActive(true);
    if (!instance) return;
    instances_.emplace_back(instance);
    // A reused row still holds the last quest's texts and entries, so it is cleared before the
    // heading and entries are written.
    instance->Initialize();
    instance->SetDescription(heading, QuestLog::GetQuestState(questName));
    const int count = QuestLog::GetQuestEntryCount(questName);
    // Quest entries are numbered from 1, so the last one is count itself.
    for (int n = 1; n <= count; ++n) {
        const QuestState state = QuestLog::GetQuestEntryState(questName, n);
        const std::string text = PlainText(GetQuestEntryText(questName, n, state));
        // Entries that GetQuestEntryText leaves out arrive here as empty text and get no line.
        if (!text.empty()) instance->AddEntryDescription(text, state);
    }
    // The index restarts at 0 with each update, so rows take places 0, 1, 2 in the order of the
    // quests, whether they are reused or new.
    go->transform()->SetSiblingIndex(siblingIndex_++);
}

std::string UnityUIQuestTrackerHUD::GetQuestEntryText(const std::string& questName, int entryNumber,
                                                      QuestState state) const {
    // Finished entries have text only when showCompletedEntryText is on, Unassigned and Abandoned
    // ones have none, and the remaining states, Active among them, use the ordinary entry text.
    switch (state) {
        case QuestState::Success:
        case QuestState::Failure: {
            if (!showCompletedEntryText) return {};
            return CompletedEntryText(questName, entryNumber, state);
        }
        case QuestState::Unassigned:
        case QuestState::Abandoned:
            return {};
        default:
            return QuestLog::GetQuestEntry(questName, entryNumber);
    }
}

}  // namespace dialogue

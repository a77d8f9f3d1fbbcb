#pragma once
// The on-screen list of the quests the player tracks, on the Dialogue Manager's object or a
// child so that the quest log's tracker updates reach it. Each update lists the tracked quests
// with their heading and entries, reusing the instances of the last update in the order they
// were made. The player can toggle the whole display; the choice is kept in the preference store.

#include <string>
#include <vector>

#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/engineui/UnityUIQuestTrackTemplate.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace dialogue {

enum class QuestDescriptionSource : int { Title = 0, Description = 1 };

class UnityUIQuestTrackerHUD : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIQuestTrackerHUD, engine::MonoBehaviour>& c);

    std::string playerPrefsKey = std::string(DefaultPlayerPrefsKey);
    engine::Ref<engine::RectTransform> container;
    bool showContainerIfEmpty = true;
    engine::Ref<UnityUIQuestTrackTemplate> trackTemplate;
    bool showActiveQuests = true;
    bool showCompletedQuests = false;
    bool showCompletedEntryText = false;
    QuestDescriptionSource questDescriptionSource = QuestDescriptionSource::Title;

    void Start() override;
    void UpdateTracker();
    void ShowTracker();
    void HideTracker();
    void ToggleTracker();

    bool isVisible() const noexcept { return isVisible_; }
    const std::vector<engine::Ref<UnityUIQuestTrackTemplate>>& instances() const noexcept { return instances_; }

    static constexpr std::string_view DefaultPlayerPrefsKey = "QuestTracker";
    // Entry n's texts for the success and failure states are titled "Entry <n> Success" and
    // "Entry <n> Failure".
    static constexpr std::string_view EntrySuccessTitleSuffix = " Success";
    static constexpr std::string_view EntryFailureTitleSuffix = " Failure";

    // Shared with the immediate-mode tracker: a text with markup applied and emphasis tags
    // removed, by the merged database's emphasis settings; and a finished entry's text, its
    // state-specific field or, when that is empty, its ordinary text.
    static std::string PlainText(OptionalText text);
    static std::string CompletedEntryText(const std::string& questName, int entryNumber, QuestState state);

private:
    void AddQuestTrack(const std::string& questName);
    std::string GetQuestEntryText(const std::string& questName, int entryNumber, QuestState state) const;

    std::vector<engine::Ref<UnityUIQuestTrackTemplate>> instances_;
    std::vector<engine::Ref<UnityUIQuestTrackTemplate>> spareInstances_;
    int siblingIndex_ = 0;
    bool isVisible_ = true;
};

}  // namespace dialogue

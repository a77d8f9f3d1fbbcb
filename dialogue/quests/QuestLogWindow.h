#pragma once
// The base of every quest log window: opening and closing with an optional pause and cursor
// unlock, the list of quests shown (active or completed, flat or grouped) as QuestInfo records,
// the selection, abandoning after a confirmation, toggling tracking, and the empty-list texts.
// A subclass only draws: it overrides the open/close hooks, the confirmation and the
// list-updated notice, and calls the click operations from its buttons.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"

namespace dialogue {

class LocalizedTextTable;

// What a quest's heading shows.
enum class QuestHeadingSource : std::int32_t { Name = 0, Description = 1 };

class QuestLogWindow : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestLogWindow, engine::MonoBehaviour>& c);

    // Everything a window draws of one quest.
    class QuestInfo {
    public:
        QuestInfo(std::string group, std::string title, FormattedText heading, FormattedText description,
                  std::vector<FormattedText> entries, std::vector<QuestState> entryStates, bool trackable, bool track,
                  bool abandonable);
        // Without a group: the empty group.
        QuestInfo(std::string title, FormattedText heading, FormattedText description,
                  std::vector<FormattedText> entries, std::vector<QuestState> entryStates, bool trackable, bool track,
                  bool abandonable);

        const std::string& Group() const { return group; }
        void setGroup(std::string value) { group = std::move(value); }
        // The quest's name, the key QuestLog knows it by.
        const std::string& Title() const { return title; }
        void setTitle(std::string value) { title = std::move(value); }
        const FormattedText& Heading() const { return heading; }
        void setHeading(FormattedText value) { heading = std::move(value); }
        const FormattedText& Description() const { return description; }
        void setDescription(FormattedText value) { description = std::move(value); }
        // Index i is entry i + 1.
        const std::vector<FormattedText>& Entries() const { return entries; }
        void setEntries(std::vector<FormattedText> value) { entries = std::move(value); }
        const std::vector<QuestState>& EntryStates() const { return entryStates; }
        void setEntryStates(std::vector<QuestState> value) { entryStates = std::move(value); }
        bool Trackable() const { return trackable; }
        void setTrackable(bool value) { trackable = value; }
        bool Track() const { return track; }
        void setTrack(bool value) { track = value; }
        bool Abandonable() const { return abandonable; }
        void setAbandonable(bool value) { abandonable = value; }

    private:
        std::string group;
        std::string title;
        FormattedText heading;
        FormattedText description;
        std::vector<FormattedText> entries;
        std::vector<QuestState> entryStates;
        bool trackable = false;
        bool track = false;
        bool abandonable = false;
    };

    // Called by a subclass when its window has opened or closed, or the player agreed.
    using Callback = engine::Delegate<void()>;

    // Texts of the window (empty-list messages, button captions) by key.
    engine::Ref<LocalizedTextTable> localizedText;
    QuestHeadingSource questHeadingSource = QuestHeadingSource::Name;
    // Given to a quest the player abandons; not Abandoned by default.
    QuestState abandonQuestState = QuestState::Unassigned;
    bool pauseWhileOpen = true;
    bool unlockCursorWhileOpen = true;
    bool useGroups = false;

    static constexpr std::string_view NoActiveQuestsKey = "NoActiveQuests";
    static constexpr std::string_view NoCompletedQuestsKey = "NoCompletedQuests";
    static constexpr std::string_view QuestTrackingEnabledMessage = "QuestTrackingEnabled";
    static constexpr std::string_view QuestTrackingDisabledMessage = "QuestTrackingDisabled";

    bool IsOpen() const { return isOpen; }
    void setIsOpen(bool value) { isOpen = value; }
    const std::vector<QuestInfo>& Quests() const { return quests; }
    void setQuests(std::vector<QuestInfo> value) { quests = std::move(value); }
    const std::string& SelectedQuest() const { return selectedQuest; }
    void setSelectedQuest(std::string value) { selectedQuest = std::move(value); }
    const std::string& NoQuestsMessage() const { return noQuestsMessage; }
    void setNoQuestsMessage(std::string value) { noQuestsMessage = std::move(value); }
    // The list shows exactly the active quests.
    bool IsShowingActiveQuests() const { return currentQuestStateMask == QuestState::Active; }
    QuestState CurrentQuestStateMask() const { return currentQuestStateMask; }

    // ---- the subclass's hooks ----
    virtual void OpenWindow(Callback openedHandler);
    virtual void CloseWindow(Callback closedHandler);
    virtual void OnQuestListUpdated() {}
    // The base abandons nothing: a subclass asks the player and calls the handler on consent.
    virtual void ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) {}

    void Awake() override;
    // Pauses, opens and shows the active quests; nothing while open.
    virtual void Open();
    virtual void OnWindowOpened();
    // Clears the selection, closes and resumes; nothing while closed.
    virtual void Close();
    virtual void OnWindowClosed();
    virtual void PauseGameplay();
    virtual void ResumeGameplay();
    virtual void ShowQuests(QuestState mask);
    virtual QuestInfo GetQuestInfo(const std::string& group, const std::string& title);
    virtual std::string GetNoQuestsMessage(QuestState mask);
    // The table's text for the key, else the key itself.
    virtual std::string GetLocalizedText(std::string_view key);
    virtual bool IsSelectedQuest(const QuestInfo& info) const;
    virtual void ClickShowActiveQuests(const engine::reflection::Value& data);
    virtual void ClickShowCompletedQuests(const engine::reflection::Value& data);
    // With a quest's name: selects it, or deselects it when it is the selected one.
    virtual void ClickQuest(const engine::reflection::Value& data);
    virtual void ClickAbandonQuest(const engine::reflection::Value& data);
    virtual void OnConfirmAbandonQuest();
    virtual void ClickTrackQuest(const engine::reflection::Value& data);

    // For buttons that pass nothing.
    void ClickShowActiveQuestsButton() { ClickShowActiveQuests({}); }
    void ClickShowCompletedQuestsButton() { ClickShowCompletedQuests({}); }
    void ClickAbandonQuestButton() { ClickAbandonQuest({}); }
    void ClickTrackQuestButton() { ClickTrackQuest({}); }
    void ClickCloseButton() { Close(); }
    void ClickClose(const engine::reflection::Value& data) { Close(); }

    // The tracker-update message: an open window follows quest changes.
    void UpdateTracker();

protected:
    QuestLogWindow() = default;
    QuestLogWindow(const QuestLogWindow&) = default;

    float savedTimeScale = 1.0f;
    QuestState currentQuestStateMask = QuestState::Active;
    bool wasCursorActive = false;
    bool isOpen = false;
    std::vector<QuestInfo> quests;
    std::string selectedQuest;
    std::string noQuestsMessage;

private:
    // Messages with a quest's name.
    void ClickQuestNamed(std::string title) { ClickQuest(engine::reflection::Value(std::move(title))); }
};

}  // namespace dialogue

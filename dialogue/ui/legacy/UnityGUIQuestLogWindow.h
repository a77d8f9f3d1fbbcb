#pragma once
// The quest log window of the legacy GUI toolkit: shows and hides its control tree, draws the
// list in a scroll view (group headings that fold, one heading per quest, and for the selected
// quest its description, entries and track and abandon buttons), keeps the active/completed
// buttons in step, and asks before abandoning through an optional popup. The quest work is the
// base's.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIControl.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/GUIScrollView.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

// The optional confirmation popup for abandoning.
class AbandonQuestPopupControls {
public:
    engine::Ref<GUIControl> panel;
    engine::Ref<GUILabel> questTitleLabel;  // shows the quest being abandoned
};

class UnityGUIQuestLogWindow : public QuestLogWindow {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityGUIQuestLogWindow, QuestLogWindow>& c);

    // None: the first among the children.
    engine::Ref<GUIRoot> guiRoot;
    engine::Ref<GUIScrollView> scrollView;
    // Its height is also the least height of a quest heading.
    engine::Ref<GUIButton> activeQuestsButton;
    engine::Ref<GUIButton> completedQuestsButton;
    AbandonQuestPopupControls confirmationPopup;
    // Blank: the quest heading style.
    std::string groupHeadingGuiStyleName;
    std::string questHeadingGuiStyleName;
    // Blank: the quest heading style.
    std::string selectedQuestHeadingGuiStyleName;
    std::string descriptionGuiStyleName;
    // Entries in Active and any state but Success and Failure.
    std::string activeEntryGuiStyleName;
    std::string successEntryGuiStyleName;
    std::string failureEntryGuiStyleName;
    // Measures the track and abandon buttons.
    std::string buttonGuiStyleName;
    std::string noQuestsGuiStyleName;
    // Margin at the top, bottom and sides of the list, in pixels.
    int padding = 2;

    // Localized-text keys of the button captions.
    static constexpr std::string_view TrackKey = "Track";
    static constexpr std::string_view AbandonKey = "Abandon";

    void OpenWindow(Callback openedHandler) override;
    void CloseWindow(Callback closedHandler) override;
    void OnQuestListUpdated() override;
    void ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) override;
    void Awake() override;
    void Start() override;

    void ClickConfirmAbandonQuestButton();
    void ClickCancelAbandonQuestButton();

    // The scroll view's handlers while it draws.
    void OnMeasureContent();
    void OnDrawContent();

    const std::vector<std::string>& CollapsedGroups() const { return collapsedGroups; }
    void ToggleGroup(const std::string& group);

private:
    struct Styles {
        engine::GUIStyle groupHeading, questHeading, selectedQuestHeading, description, activeEntry, successEntry,
            failureEntry, button;
    };
    const Styles& GetStyles();
    void OpenConfirmationPopup(const std::string& title);
    void CloseConfirmationPopup();
    // Walks the list as both measuring and drawing do: group headings, and the quests of groups
    // that are not folded.
    template <class OnGroup, class OnQuest>
    void WalkList(OnGroup&& onGroup, OnQuest&& onQuest) const;
    float ContentWidth() const;
    float QuestHeadingHeight(const QuestInfo& quest);
    float DescriptionHeight(const QuestInfo& quest);
    float EntriesHeight(const QuestInfo& quest);
    float ButtonsHeight(const QuestInfo& quest);
    const engine::GUIStyle& EntryStyle(QuestState state);

    std::optional<Styles> styles;  // made on first use
    Callback confirmAbandonQuestHandler;
    std::vector<std::string> collapsedGroups;
};

}  // namespace dialogue

#pragma once
// The quest log window on the engine's UI canvas. The base decides what is listed, the
// selection, tracking, abandoning and the pause; this window draws it: a copy of the group
// template per group and of the quest template per quest under a table, the selected quest
// expanded with its description, entries and buttons, groups folding in and out, a popup before
// abandoning, and its panel shown and hidden with the animated show/hide protocol. Rows whose
// heading is unchanged are reused across rebuilds, with the title component and the button
// listeners they already have.

#include <memory>
#include <string>
#include <vector>

#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/ui/engineui/AnimationTransitions.h"
#include "dialogue/ui/engineui/UIShowHideController.h"
#include "dialogue/ui/engineui/UnityUIQuestTemplate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

namespace dialogue {

class UnityUIQuestLogWindow : public QuestLogWindow {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIQuestLogWindow, QuestLogWindow>& c);

    engine::Ref<engine::Graphic> mainPanel;
    engine::Ref<engine::Button> activeQuestsButton;
    engine::Ref<engine::Button> completedQuestsButton;
    engine::Ref<engine::RectTransform> questTable;
    engine::Ref<UnityUIQuestGroupTemplate> questGroupTemplate;
    engine::Ref<UnityUIQuestTemplate> questTemplate;
    engine::Ref<engine::Graphic> abandonPopup;
    engine::Ref<engine::Text> abandonQuestTitle;
    bool autoFocus = false;
    float autoFocusCheckFrequency = 0.5f;  // real seconds
    engine::UnityEvent<> onOpen;
    engine::UnityEvent<> onClose;
    engine::UnityEvent<> onContentChanged;
    AnimationTransitions animationTransitions = AnimationTransitions::Default();

    UnityUIQuestLogWindow() = default;
    UnityUIQuestLogWindow(const UnityUIQuestLogWindow& other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OpenWindow(Callback openedHandler) override;
    // Resumes first, so the hide animation plays with time running.
    void CloseWindow(Callback closedHandler) override;
    void OnQuestListUpdated() override;
    void ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) override;

    void ClickQuestGroupFoldout(const std::string& groupName);
    void OnTrackQuestClicked(engine::GameObject* button);
    void OnAbandonQuestClicked(engine::GameObject* button);
    void ClickConfirmAbandonQuestButton();
    void ClickCancelAbandonQuestButton();
    void SelectQuest(const engine::reflection::Value& data) { ClickQuest(data); }
    void ClearQuestTable();
    void NotifyContentChanged() { onContentChanged.Invoke(); }
    void AutoFocus();

    const std::vector<engine::Ref<UnityUIQuestGroupTemplate>>& groupInstances() const { return groupInstances_; }
    const std::vector<engine::Ref<UnityUIQuestTemplate>>& questInstances() const { return questInstances_; }
    const std::vector<std::string>& collapsedGroups() const { return collapsedGroups_; }
    UIShowHideController* showHideController() const { return showHideController_.get(); }

private:
    void AddQuestsToTable();
    void AddQuestGroup(const std::string& groupName);
    void AddQuestTemplate(const QuestInfo& info);
    void SetupQuestTemplate(UnityUIQuestTemplate* questTemplate, const QuestInfo& info);
    void OpenAbandonPopup(const std::string& title);
    void CloseAbandonPopup();
    void SetStateToggleButtons();
    void PlaceInTable(engine::Component* instance);

    Callback confirmAbandonQuestHandler_;
    std::unique_ptr<UIShowHideController> showHideController_;
    std::vector<std::string> collapsedGroups_;
    std::vector<engine::Ref<UnityUIQuestGroupTemplate>> groupInstances_;
    std::vector<engine::Ref<UnityUIQuestTemplate>> questInstances_;
    std::vector<engine::Ref<UnityUIQuestGroupTemplate>> spareGroupInstances_;
    std::vector<engine::Ref<UnityUIQuestTemplate>> spareQuestInstances_;
    int siblingIndex_ = 0;
    float nextAutoFocusCheckTime_ = 0.0f;
};

}  // namespace dialogue

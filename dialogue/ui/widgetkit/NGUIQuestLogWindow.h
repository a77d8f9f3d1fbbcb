#pragma once
// The quest log window on the widget kit: the base's quest list drawn into a kit table, one copy
// of a quest template per quest with its track and abandon buttons, buttons that switch between
// active and completed quests, and an optional popup to confirm abandoning. The base does the
// listing, selection, tracking, abandoning and pausing.

#include <string>

#include "dialogue/quests/QuestLogWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UITable.h"

namespace dialogue {

// Marks the object that holds a quest's details below the template's own object: after filling,
// it is switched off, so a quest starts folded.
class NGUIQuestDetailsFold : public engine::MonoBehaviour {
public:
    // Described so that a template's copies carry it.
    static void Describe(engine::reflection::ClassBuilder<NGUIQuestDetailsFold, engine::MonoBehaviour>& c) {}
};

class NGUIQuestTemplate : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIQuestTemplate, engine::MonoBehaviour>& c);

    engine::Ref<engine::UILabel> heading;
    engine::Ref<engine::UILabel> description;
    engine::Ref<engine::UIButton> trackButton;
    engine::Ref<engine::UIButton> abandonButton;

    bool ArePropertiesAssigned() const { return heading && description && trackButton && abandonButton; }
};

// Added to a quest's track and abandon buttons: the quest they act on.
class NGUIQuestTitleHolder : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIQuestTitleHolder, engine::MonoBehaviour>& c) {
        c.field("title", &NGUIQuestTitleHolder::title);
    }

    std::string title;
};

class NGUIQuestLogWindow : public QuestLogWindow {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIQuestLogWindow, QuestLogWindow>& c);

    engine::Ref<engine::GameObject> mainWindow;
    engine::Ref<engine::UIButton> activeQuestsButton;
    engine::Ref<engine::UIButton> completedQuestsButton;
    engine::Ref<engine::UITable> questTable;
    engine::Ref<NGUIQuestTemplate> questTemplate;
    engine::Ref<engine::GameObject> abandonPopup;  // none: abandoning asks nothing
    engine::Ref<engine::UILabel> abandonQuestTitle;

    void Start() override;
    void OpenWindow(Callback openedHandler) override;
    void CloseWindow(Callback closedHandler) override;
    // Rebuilds the table: one row per quest, or one row with the empty-list message.
    void OnQuestListUpdated() override;
    void ConfirmAbandonQuest(const std::string& title, Callback confirmedHandler) override;

    void OnTrackButtonClicked(engine::GameObject* button);
    void OnAbandonButtonClicked(engine::GameObject* button);
    // The kept handler runs once.
    void ClickConfirmAbandonQuest();
    void ClickCancelAbandonQuest();

protected:
    void ClearQuestTable();
    void AddQuestsToTable();
    void AddQuestToTable(const QuestInfo& info);
    void OpenAbandonPopup(const std::string& title);
    void CloseAbandonPopup();

private:
    // The quest a clicked button holds; empty without a holder.
    static std::string TitleOf(engine::GameObject* button);

    Callback confirmAbandonQuestHandler_;
};

}  // namespace dialogue

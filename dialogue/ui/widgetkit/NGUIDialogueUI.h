#pragma once
// The dialogue user interface built with the widget kit: a conversation panel with NPC and PC
// subtitle panels and a response menu, an alert that fades with the kit's alpha tween, and
// quick-time-event indicators. Panels are switched by activation; continue buttons wire
// themselves to OnContinue.

#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/widgetkit/NGUIDialogueControls.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UIRoot.h"

namespace dialogue {

class NGUIDialogueUI : public AbstractDialogueUI {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIDialogueUI, AbstractDialogueUI>& c);

    engine::Ref<engine::UIRoot> uiRoot;  // none: the first root in the children, at Awake
    NGUIDialogueControls dialogue;
    std::vector<engine::Ref<engine::Component>> qteIndicators;
    NGUIAlertControls alert;
    bool deactivateUIRootWhenHidden = true;

    AbstractUIRoot* UIRoot() override { return uiRootControls_.get(); }
    AbstractDialogueUIControls* DialogueControls() override { return &dialogue; }
    AbstractUIQTEControls* QTEControls() override { return qteControls_.get(); }
    AbstractUIAlertControls* AlertControls() override { return &alert; }

    void Awake() override;
    // The conversation panel opens empty: both subtitle panels and the menu hidden.
    void Open() override;
    // Schedules the fade to end with the alert; a new alert replaces the fade scheduled for the
    // one before it.
    void ShowAlert(const std::string& message, float duration) override;
    void ShowSubtitle(const Subtitle& subtitle) override;
    // Cancels a scheduled fade (a running one goes on), then the base's continue.
    void OnContinue() override;
    void FadeOutAlert();
    // Adds a delegate to OnContinue to the button's clicks, unless one is there.
    void SetupContinueButton(engine::UIButton* button);

protected:
    // The click message of a response button.
    void OnClickResponse(Response response) { OnClick(&response); }

private:
    std::unique_ptr<NGUIUIRoot> uiRootControls_;
    std::unique_ptr<NGUIQTEControls> qteControls_;
};

// Plays every line as a bark over its speaker; the panels are not touched.
class NGUIDialogueBarkUI : public NGUIDialogueUI {
public:
    void ShowSubtitle(const Subtitle& subtitle) override;
};

}  // namespace dialogue

#pragma once
// The dialogue UI drawn with the legacy GUI toolkit. The abstract dialogue UI does the work; this
// component supplies its control groups, thin wrappers that switch toolkit controls on and off
// and write text, portraits and button data into them.

#include <memory>
#include <vector>

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/UnityResponseMenuControls.h"
#include "dialogue/ui/legacy/UnitySubtitleControls.h"
#include "engine/core/Ref.h"

namespace dialogue {

class GUIButton;
class GUIControl;
class GUILabel;

// Shows and hides the whole tree under one root.
class UnityGUIRoot : public AbstractUIRoot {
public:
    explicit UnityGUIRoot(GUIRoot* guiRoot) : guiRoot(guiRoot) {}
    engine::Ref<GUIRoot> guiRoot;
    // Activates the root and lays the tree out for the current screen.
    void Show() override;
    void Hide() override;
};

class UnityDialogueControls : public AbstractDialogueUIControls {
public:
    engine::Ref<GUIControl> panel;
    UnitySubtitleControls npcSubtitle;
    UnitySubtitleControls pcSubtitle;
    UnityResponseMenuControls responseMenu;

    void SetActive(bool value) override;
    AbstractUISubtitleControls* NPCSubtitleControls() override { return &npcSubtitle; }
    AbstractUISubtitleControls* PCSubtitleControls() override { return &pcSubtitle; }
    AbstractUIResponseMenuControls* ResponseMenuControls() override { return &responseMenu; }
    void ShowPanel() override;
};

// An alert line timed by the fade effect on it (or its panel), when there is one.
class UnityAlertControls : public AbstractUIAlertControls {
public:
    engine::Ref<GUIControl> panel;
    engine::Ref<GUILabel> line;
    engine::Ref<GUIButton> continueButton;

    void SetActive(bool value) override;
    bool IsVisible() const override;
    void SetMessage(const std::string& message, float duration) override;

private:
    void Fade(engine::GameObject* object, float duration);
};

// Indicators by index; each shown one counts once.
class UnityQTEControls : public AbstractUIQTEControls {
public:
    explicit UnityQTEControls(const std::vector<engine::Ref<GUIControl>>* qteIndicators)
        : qteIndicators(qteIndicators) {}
    const std::vector<engine::Ref<GUIControl>>* qteIndicators;
    int numVisibleQTEIndicators = 0;

    // True shows nothing (indicators show one by one); false hides all.
    void SetActive(bool value) override;
    bool IsVisible() const override { return numVisibleQTEIndicators > 0; }
    void ShowIndicator(int index) override;
    void HideIndicator(int index) override;
    bool IsValidIndex(int index) const;
    bool IsIndicatorVisible(int index) const;

private:
    // An unassigned entry is reported and skipped.
    GUIControl* Indicator(int index) const;
};

class UnityDialogueUI : public AbstractDialogueUI {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityDialogueUI, AbstractDialogueUI>& c);

    engine::Ref<GUIRoot> guiRoot;  // none: the first GUIRoot among the children
    UnityDialogueControls dialogue;
    std::vector<engine::Ref<GUIControl>> qteIndicators;
    UnityAlertControls alert;

    UnityDialogueUI() = default;
    UnityDialogueUI(const UnityDialogueUI&) = delete;
    UnityDialogueUI& operator=(const UnityDialogueUI&) = delete;

    void Awake() override;
    AbstractUIRoot* UIRoot() override { return uiRoot_.get(); }
    AbstractDialogueUIControls* DialogueControls() override { return &dialogue; }
    AbstractUIQTEControls* QTEControls() override { return qteControls_.get(); }
    AbstractUIAlertControls* AlertControls() override { return &alert; }

    // The one way the legacy UIs switch a control: activating one whose effect starts on enable
    // leaves it invisible for the effect to bring in. A missing control is ignored.
    static void SetControlActive(GUIControl* control, bool value);

    // What a response button sends: the response it stands for.
    void OnClickResponse(Response response) { OnClick(&response); }

private:
    void PrepareContinueButton(GUIButton* button);

    std::unique_ptr<UnityGUIRoot> uiRoot_;
    std::unique_ptr<UnityQTEControls> qteControls_;
};

}  // namespace dialogue

#pragma once
// The control groups of the widget-kit dialogue UI: the root, the conversation panel (NPC and PC
// subtitle panels and the response menu), the alert panel and the quick-time-event indicators.
// Every panel is switched by activation.

#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/widgetkit/NGUIResponseMenuControls.h"
#include "dialogue/ui/widgetkit/NGUISubtitleControls.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIRoot.h"

namespace dialogue {

class NGUIUIRoot : public AbstractUIRoot {
public:
    NGUIUIRoot(engine::UIRoot* root, bool deactivateWhenHidden)
        : uiRoot(root), deactivateUIRootWhenHidden(deactivateWhenHidden) {}

    engine::Ref<engine::UIRoot> uiRoot;
    bool deactivateUIRootWhenHidden = true;

    // Switch the root's object only when asked to and there is a root.
    void Show() override;
    void Hide() override;
};

class NGUIDialogueControls : public AbstractDialogueUIControls {
public:
    engine::Ref<engine::UIPanel> panel;
    NGUISubtitleControls npcSubtitle;
    NGUISubtitleControls pcSubtitle;
    NGUIResponseMenuControls responseMenu;

    // A hidden panel leaves its subtitle panels and menu hidden too.
    void SetActive(bool value) override;
    AbstractUISubtitleControls* NPCSubtitleControls() override { return &npcSubtitle; }
    AbstractUISubtitleControls* PCSubtitleControls() override { return &pcSubtitle; }
    AbstractUIResponseMenuControls* ResponseMenuControls() override { return &responseMenu; }
    void ShowPanel() override;
};

// Hidden (0), visible (1) after a message, fading (2) while FadeOut runs. A fade does not count
// as visible, so the per-frame check of the done time never cuts it short.
class NGUIAlertControls : public AbstractUIAlertControls {
public:
    enum State : int { Hidden = 0, Visible = 1, FadingOut = 2 };

    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::UILabel> line;
    engine::Ref<engine::UIButton> continueButton;
    float fadeDuration = 1.0f;

    // Switching off also leaves the state hidden, so a dismissed alert no longer keeps the root.
    void SetActive(bool value) override;
    bool IsVisible() const override { return state_ == Visible; }
    // The line fades in over 0.2 seconds.
    void SetMessage(const std::string& message, float duration) override;
    // Fades the line out over fadeDuration (real time, as the kit's tweens run), hides the panel
    // after fadeDuration + 0.1 seconds of game time, then calls the callback when given.
    engine::IEnumerator FadeOut(std::function<void()> callback);
    int state() const { return state_; }

private:
    int state_ = Hidden;
};

class NGUIQTEControls : public AbstractUIQTEControls {
public:
    explicit NGUIQTEControls(std::vector<engine::Ref<engine::Component>> indicators)
        : qteIndicators(std::move(indicators)) {}

    std::vector<engine::Ref<engine::Component>> qteIndicators;
    int numVisibleQTEIndicators = 0;

    void SetActive(bool value) override;
    bool IsVisible() const override { return numVisibleQTEIndicators > 0; }
    void ShowIndicator(int index) override;
    void HideIndicator(int index) override;
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(qteIndicators.size()); }
    bool IsIndicatorVisible(int index) const;
};

}  // namespace dialogue

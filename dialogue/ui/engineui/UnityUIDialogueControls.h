/*
 * Holds the state by which a dialogue UI shows and hides its parts. The panel groups keep a
 * visibility flag and a controller created on demand, while the indicator group derives its
 * visibility from a count. The dialogue UI polls the alert flags to decide when a queued alert may
 * appear.
 */
#pragma once
// The control groups of the engine-UI dialogue UI: the conversation panel (NPC and PC subtitle
// panels and the response menu), the alert panel, the quick-time-event indicators and the root.
// Groups are shared pointers: an actor's override puts its own groups in their place.

#include <memory>
#include <vector>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/engineui/AnimationTransitions.h"
#include "dialogue/ui/engineui/UIShowHideController.h"
#include "dialogue/ui/engineui/UnityUIResponseMenuControls.h"
#include "dialogue/ui/engineui/UnityUISubtitleControls.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIRoot : public AbstractUIRoot {
public:
    // The canvas stays as the scene built it.
    void Show() override {}
    void Hide() override {}
};

// The subtitle and menu pointers may be replaced while the UI runs, so fetch them through the
// getters each time and do not keep the raw pointers.
class UnityUIDialogueControls : public AbstractDialogueUIControls {
public:
    engine::Ref<engine::Graphic> panel;
    std::shared_ptr<UnityUISubtitleControls> npcSubtitle = std::make_shared<UnityUISubtitleControls>();
    std::shared_ptr<UnityUISubtitleControls> pcSubtitle = std::make_shared<UnityUISubtitleControls>();
    std::shared_ptr<UnityUIResponseMenuControls> responseMenu = std::make_shared<UnityUIResponseMenuControls>();
    AnimationTransitions animationTransitions = AnimationTransitions::Default();

    void SetActive(bool value) override;
    AbstractUISubtitleControls* NPCSubtitleControls() override { return npcSubtitle.get(); }
    AbstractUISubtitleControls* PCSubtitleControls() override { return pcSubtitle.get(); }
    AbstractUIResponseMenuControls* ResponseMenuControls() override { return responseMenu.get(); }
    void ShowPanel() override;
    void HidePanel();
    bool isVisible() const { return isVisible_; }

private:
    void DeactivateUIElements();
    void CheckShowHideController();

    // Tells whether the panel is meant to be shown, not whether it is still on screen: after
    // SetActive(false) it is false while the hide animation may still run.
    bool isVisible_ = false;
    std::unique_ptr<UIShowHideController> showHideController_;
};

class UnityUIAlertControls : public AbstractUIAlertControls {
public:
    engine::Ref<engine::Graphic> panel;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Button> continueButton;
    // When false, a new alert replaces the current one at once; when true, it waits until
    // IsVisible is false.
    bool queueAlerts = false;
    // Matters only with queueAlerts: the next alert then also waits until IsHiding is false.
    bool waitForHideAnimation = false;
    AnimationTransitions animationTransitions = AnimationTransitions::Default();

    void SetActive(bool value) override;
    bool IsVisible() const override { return isVisible_; }
    bool IsHiding() const { return isHiding_; }
    void SetMessage(const std::string& message, float duration) override;
    void ShowPanel();
    void HidePanel();
    void AutoFocus(bool allowStealFocus);

private:
    void ActivateUIElements();
    void DeactivateUIElements();
    void CheckShowHideController();

    bool isVisible_ = false;
    // True from the start of a hide until its callback or a new show. It is separate from
    // isVisible_, which SetActive(false) clears without waiting for the animation.
    bool isHiding_ = false;
    std::unique_ptr<UIShowHideController> showHideController_;
};

class UnityUIQTEControls : public AbstractUIQTEControls {
public:
    // Takes the list by value, so later changes to the caller's list are not seen here.
    explicit UnityUIQTEControls(std::vector<engine::Ref<engine::Component>> indicators)
        : qteIndicators(std::move(indicators)) {}

    std::vector<engine::Ref<engine::Component>> qteIndicators;
    // Changed together with the indicators' active flags; toggling an indicator directly would put
    // it out of step.
    int numVisibleQTEIndicators = 0;

    void SetActive(bool value) override;
    bool IsVisible() const override { return numVisibleQTEIndicators > 0; }
    void ShowIndicator(int index) override;
    void HideIndicator(int index) override;
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(qteIndicators.size()); }
    bool IsIndicatorVisible(int index) const;
};

}  // namespace dialogue

#pragma once
// Shows a character's bark over that character on a (usually world-space) canvas: for a
// duration, until its sequence ends, or until a continue button is clicked. Shown and hidden
// through the canvas's enabled flag and optional Animator triggers.

#include "dialogue/core/conversation/Subtitle.h"
#include "dialogue/quests/IBarkUI.h"
#include "dialogue/ui/engineui/AnimationTransitions.h"
#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIBarkUI : public engine::MonoBehaviour, public IBarkUI {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIBarkUI, engine::MonoBehaviour>& c);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> barkText;
    engine::Ref<engine::Text> nameText;
    bool includeName = false;
    float doneTime = 0.0f;  // on the dialogue clock
    AnimationTransitions animationTransitions = AnimationTransitions::Default();
    float duration = 4.0f;  // 0: the dialogue manager's text duration
    bool waitUntilSequenceEnds = false;
    bool waitForContinueButton = false;
    int textDisplaySetting = 0;  // 0 follow the display settings, 1 always, other never

    void Awake() override;
    void Start() override;

    void Bark(const Subtitle& subtitle) override;
    void Hide() override;
    bool IsPlaying() const override;

    void OnBarkEnd(engine::Transform* actor);
    void OnContinue() { Hide(); }

    engine::Canvas* canvas() const { return canvas_.get(); }

protected:
    bool ShouldShowText(const Subtitle* subtitle) const;
    void SetUIElementsActive(bool value);
    bool CanTriggerAnimations() const { return static_cast<bool>(animator_); }

private:
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Animator> animator_;
};

}  // namespace dialogue

/*
 * Declares the settings, operations and state with which a dialogue UI fills, times, focuses and
 * hides a menu of responses. The settings are public fields, while the visibility flags are
 * private and only readable from outside, so a caller can watch a hide in progress but not alter
 * it. Buttons made from the template are listed in instantiatedButtons_, apart from the
 * design-time buttons, so the two kinds can be cleaned up separately. The wait during a hide
 * animation is a coroutine that shares the alive_ flag with this object.
 */
#pragma once
// The engine-UI response menu: fills design-time positioned buttons or instantiates buttons from
// a template under a holder, with a subtitle reminder, the PC's portrait and name, autonumbering
// with number keys, a countdown and a timeout.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/engineui/AnimationTransitions.h"
#include "dialogue/ui/engineui/UnityUISubtitleControls.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class UnityUIResponseButton;
class UnityUITimer;

struct AutonumberSettings {
    bool enabled = false;
    std::string format = std::string(EngineUITexts::AutonumberFormat);  // {0} number, {1} menu text
};

enum class ResponseButtonAlignment : int { ToFirst = 0, ToLast = 1 };

class UnityUIResponseMenuControls : public AbstractUIResponseMenuControls {
public:
    ResponseButtonAlignment buttonAlignment = ResponseButtonAlignment::ToFirst;
    bool showUnusedButtons = false;

    engine::Ref<engine::Graphic> panel;
    engine::Ref<engine::Image> pcImage;
    engine::Ref<engine::Text> pcName;
    // Created with the menu, so it is non-null unless somebody resets the pointer.
    std::shared_ptr<UnityUISubtitleControls> subtitleReminder = std::make_shared<UnityUISubtitleControls>();
    engine::Ref<engine::Component> timer;  // a slider's object
    bool selectCurrentOnTimeout = false;
    std::vector<engine::Ref<UnityUIResponseButton>> buttons;
    engine::Ref<UnityUIResponseButton> buttonTemplate;
    engine::Ref<engine::Component> buttonTemplateHolder;
    engine::Ref<engine::Scrollbar> buttonTemplateScrollbar;
    float buttonTemplateScrollbarResetValue = 1.0f;
    bool explicitNavigationForTemplateButtons = true;
    AutonumberSettings autonumber;
    AnimationTransitions animationTransitions;  // both empty: no animation
    engine::UnityEvent<> onContentChanged;
    // Replaces the default timeout handling when set.
    std::function<void()> timeoutHandler;

    ~UnityUIResponseMenuControls() override;

    void SetActive(bool value) override;
    // Hands out a plain pointer and keeps ownership; it must not be deleted or kept after
    // subtitleReminder is replaced.
    AbstractUISubtitleControls* SubtitleReminderControls() override { return subtitleReminder.get(); }
    void ClearResponseButtons() override;
    void SetResponseButtons(const std::vector<Response>& responses, engine::Transform* target) override;
    void StartTimer(float timeout) override;
    void SetPCPortrait(engine::Texture2D* portrait, const std::string& name) override;
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) override;
    virtual void OnTimeout();

    void AutoFocus(engine::GameObject* lastSelection, bool allowStealFocus);
    void DestroyInstantiatedButtons();
    void NotifyContentChanged() { onContentChanged.Invoke(); }
    void DefaultTimeoutHandler();

    // Returns the live list, not a copy, so copy it before doing anything that may rebuild or
    // destroy the buttons during a loop.
    const std::vector<engine::Ref<engine::GameObject>>& instantiatedButtons() const { return instantiatedButtons_; }
    bool isVisible() const { return isVisible_; }
    bool isHiding() const { return isHiding_; }

private:
    void SetResponseButton(UnityUIResponseButton* button, const Response& response, engine::Transform* target,
                           int buttonNumber);
    // -1 when every button holds a response.
    int GetNextAvailableResponseButtonPosition(int start, int direction) const;
    void SetupExplicitNavigation();
    bool HasAnimator();
    bool CanTriggerAnimation(const std::string& trigger);
    // Takes the flag by value so that the coroutine owns a share of it: the flag can still be read
    // after these controls are gone, which a plain member could not.
    engine::IEnumerator DisableAfterAnimation(std::shared_ptr<bool> alive);

    std::vector<engine::Ref<engine::GameObject>> instantiatedButtons_;
    engine::Ref<UnityUITimer> unityUITimer_;
    engine::Ref<engine::Texture2D> pcPortraitTexture_;
    // Being optional, it tells a name that was never set from one that was set to an empty string.
    std::optional<std::string> pcPortraitName_;
    engine::Ref<engine::Animator> animator_;
    // A null animator_ cannot tell "not searched yet" from "searched and found none"; this flag
    // can.
    bool lookedForAnimator_ = false;
    bool isVisible_ = false;
    bool isHiding_ = false;
    // The hide wait outlives nothing it points at: it checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dialogue

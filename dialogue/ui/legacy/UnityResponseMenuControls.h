#pragma once
// The response menu of the legacy dialogue UI: the player's choices on buttons placed in the
// scene, a reminder of the last subtitle, the PC's portrait and name, and a countdown bar.
// No response replaces another: one whose button is taken, or that finds no free button, is
// left out with a warning.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/legacy/UnitySubtitleControls.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"

namespace engine {
class MonoBehaviour;
}

namespace dialogue {

class GUIButton;
class GUIControl;
class GUILabel;
class GUIProgressBar;
class TimerEffect;

class UnityResponseMenuControls : public AbstractUIResponseMenuControls {
public:
    int buttonAlignment = 0;  // 0: unpositioned responses from the first button; else from the last
    bool showUnusedButtons = false;

    engine::Ref<GUIControl> panel;
    engine::Ref<GUILabel> pcImage;
    engine::Ref<GUILabel> pcName;
    UnitySubtitleControls subtitleReminder;
    engine::Ref<GUIProgressBar> timer;  // carries a TimerEffect
    std::vector<engine::Ref<GUIButton>> buttons;

    // The component whose life bounds the timeout callback (the dialogue UI).
    void setOwner(engine::MonoBehaviour* owner) { owner_ = owner; }

    void SetActive(bool value) override;
    AbstractUISubtitleControls* SubtitleReminderControls() override { return &subtitleReminder; }
    void ClearResponseButtons() override;
    void SetResponseButtons(const std::vector<Response>& responses, engine::Transform* target) override;
    // Runs the bar down over `timeout`; its end sends the timeout message once.
    void StartTimer(float timeout) override;
    void SetPCPortrait(engine::Texture2D* portrait, const std::string& portraitName) override;
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) override;
    void OnTimeout();

private:
    void SetResponseButton(GUIButton* button, const Response* response, engine::Transform* target);
    // The first button from `start` by `direction` that holds no response, or -1.
    int FindNextAvailableResponseButton(int start, int direction) const;
    GUIButton* ButtonAt(int index) const;

    engine::Ref<TimerEffect> timerEffect_;
    bool timerLookedUp_ = false;
    engine::Ref<engine::Texture2D> pcPortraitTexture_;
    std::optional<std::string> pcPortraitName_;
    engine::Ref<engine::MonoBehaviour> owner_;
    engine::Delegate<void()> timeoutCallback_;
};

}  // namespace dialogue

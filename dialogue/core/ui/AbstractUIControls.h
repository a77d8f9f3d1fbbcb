#pragma once
// The control groups a concrete dialogue user interface supplies around its widgets: the root
// that holds every panel, and the panels (conversation, subtitle areas, response menu, alert,
// quick-time-event indicators). Plain objects owned by the concrete user interface.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine

namespace dialogue {

class AbstractUIRoot {
public:
    virtual ~AbstractUIRoot() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AbstractUIControls {
public:
    virtual ~AbstractUIControls() = default;
    virtual void SetActive(bool value) = 0;
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
};

class AbstractUISubtitleControls : public AbstractUIControls {
public:
    std::optional<Subtitle> currentSubtitle;  // the subtitle now shown

    virtual bool HasText() const = 0;
    virtual void SetSubtitle(const Subtitle& subtitle) = 0;
    virtual void ClearSubtitle() = 0;
    virtual void ShowContinueButton() {}
    virtual void HideContinueButton() {}
    // A subtitle with text is set and shown; none or an empty one clears and hides the area.
    virtual void ShowSubtitle(const Subtitle* subtitle);
    virtual void SetActorPortraitTexture(const std::string& /*actorName*/, engine::Texture2D* /*portrait*/) {}
};

class AbstractUIResponseMenuControls : public AbstractUIControls {
public:
    virtual AbstractUISubtitleControls* SubtitleReminderControls() = 0;
    virtual void ClearResponseButtons() = 0;
    // One button per response; a click ends in the user interface's OnClick with its response.
    virtual void SetResponseButtons(const std::vector<Response>& responses, engine::Transform* target) = 0;
    // The base never stops or reads the countdown; its end belongs to the concrete menu.
    virtual void StartTimer(float timeout) = 0;
    // No responses hide the menu; otherwise reminder, buttons, then shown.
    virtual void ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses,
                               engine::Transform* target);
    virtual void SetPCPortrait(engine::Texture2D* /*portrait*/, const std::string& /*name*/) {}
    virtual void SetActorPortraitTexture(const std::string& /*actorName*/, engine::Texture2D* /*portrait*/) {}
};

class AbstractDialogueUIControls : public AbstractUIControls {
public:
    // The two subtitle areas and the menu, in that order.
    void SetActive(bool value) override;
    virtual AbstractUISubtitleControls* NPCSubtitleControls() = 0;
    virtual AbstractUISubtitleControls* PCSubtitleControls() = 0;
    virtual AbstractUIResponseMenuControls* ResponseMenuControls() = 0;
    // Makes the conversation panel itself visible.
    virtual void ShowPanel() = 0;
};

class AbstractUIAlertControls : public AbstractUIControls {
public:
    float doneTime = 0.0f;  // on the dialogue clock

    virtual bool IsVisible() const = 0;
    virtual void SetMessage(const std::string& message, float duration) = 0;
    virtual bool IsDone() const;
    // None or an empty message hides the panel.
    virtual void ShowMessage(const std::string& message, float duration);
};

class AbstractUIQTEControls : public AbstractUIControls {
public:
    virtual bool IsVisible() const = 0;
    virtual void ShowIndicator(int index) = 0;
    virtual void HideIndicator(int index) = 0;
};

}  // namespace dialogue

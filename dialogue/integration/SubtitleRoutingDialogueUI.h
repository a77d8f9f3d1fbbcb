#pragma once
// A widget-kit dialogue UI that picks the subtitle panel itself: the player character's lines go
// to the player's panel, the current conversation partner's to the partner's, anybody else's are
// not shown. The player's panel is hidden before a response menu shows, and quick-time
// indicators are never shown.

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/widgetkit/NGUIDialogueUI.h"

namespace dialogue {

class SubtitleRoutingDialogueUI : public NGUIDialogueUI {
public:
    static void Describe(engine::reflection::ClassBuilder<SubtitleRoutingDialogueUI, NGUIDialogueUI>& c);

    // Set on making; no operation here reads it.
    bool routingFlag = true;

    void ShowSubtitle(const Subtitle& subtitle) override;
    void ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses, float timeout) override;
    void ShowQTEIndicator(int index) override;
};

// A small alert panel whose display state is a number: 1 shows.
class FlagAlertControls : public AbstractUIAlertControls {
public:
    static constexpr int Hidden = 0;
    static constexpr int Visible = 1;

    // A time setting of the panel; no operation here reads it.
    float settingSeconds = 1.0f;
    int state = Hidden;
    std::string message;  // the message last set

    bool IsVisible() const override { return state == Visible; }
    void SetActive(bool value) override { state = value ? Visible : Hidden; }
    void SetMessage(const std::string& text, float duration) override { message = text; }
};

}  // namespace dialogue

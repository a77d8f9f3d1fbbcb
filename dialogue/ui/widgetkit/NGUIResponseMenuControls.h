#pragma once
// The widget-kit response menu: fills design-time buttons, positioned or in order from either
// end, with a subtitle reminder, the PC's portrait and name, and a countdown on a kit slider.
// Shown and hidden by activation.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/engineui/UnityUIResponseMenuControls.h"
#include "dialogue/ui/widgetkit/NGUISubtitleControls.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UISlider.h"
#include "engine/widgetkit/UITexture.h"

namespace dialogue {

class NGUIResponseButton;
class NGUITimer;

class NGUIResponseMenuControls : public AbstractUIResponseMenuControls {
public:
    ResponseButtonAlignment buttonAlignment = ResponseButtonAlignment::ToFirst;
    bool showUnusedButtons = false;

    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::UITexture> pcImage;
    engine::Ref<engine::UILabel> pcName;
    NGUISubtitleControls subtitleReminder;
    engine::Ref<engine::UISlider> timer;
    std::vector<engine::Ref<NGUIResponseButton>> buttons;

    void SetActive(bool value) override;
    AbstractUISubtitleControls* SubtitleReminderControls() override { return &subtitleReminder; }
    void ClearResponseButtons() override;
    // A response never replaces another: one whose button is taken, or that finds no free
    // button, is left out with a warning. A disabled response shows on an unclickable button.
    void SetResponseButtons(const std::vector<Response>& responses, engine::Transform* target) override;
    void StartTimer(float timeout) override;
    void SetPCPortrait(engine::Texture2D* portrait, const std::string& name) override;
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) override;
    // Sends the timeout message to the Dialogue Manager; it needs nothing of the menu, so a
    // countdown that outlives its menu still ends soundly.
    static void OnTimeout();

private:
    // -1 when every button holds a response.
    int NextFreeButton(int start, int direction) const;
    void PlaceResponse(NGUIResponseButton* button, const Response& response, engine::Transform* target);

    engine::Ref<NGUITimer> nguiTimer_;
    engine::Ref<engine::Texture2D> pcPortraitTexture_;
    std::optional<std::string> pcPortraitName_;
};

}  // namespace dialogue

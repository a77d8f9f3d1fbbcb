#pragma once
// A subtitle panel of the widget-kit dialogue UI: portrait, speaker name and line, the line
// coloured by its first emphasis (else the label's own colour, saved at the first line). Shown
// and hidden by activation. A line carrying the kit's typewriter restarts it for every new line.

#include <string>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UITexture.h"

namespace dialogue {

class NGUISubtitleControls : public AbstractUISubtitleControls {
public:
    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::UILabel> line;
    engine::Ref<engine::UITexture> portraitImage;
    engine::Ref<engine::UILabel> portraitName;
    engine::Ref<engine::UIButton> continueButton;

    void SetActive(bool value) override;
    bool HasText() const override;
    // A line with text fills and shows the panel; none or an empty one hides it, the empty text
    // still written to the line.
    void SetSubtitle(const Subtitle& subtitle) override { SetSubtitle(&subtitle); }
    void SetSubtitle(const Subtitle* subtitle);
    void ClearSubtitle() override { SetFormattedText(line.get(), nullptr); }
    void HideContinueButton() override;
    // Only for the actor now speaking.
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) override;

    // Fully transparent black until a colour has been saved from the line.
    engine::Color baseColor() const { return baseColor_; }

private:
    void SetFormattedText(engine::UILabel* label, const FormattedText* formattedText);

    engine::Color baseColor_ = engine::Color::clear;
};

}  // namespace dialogue

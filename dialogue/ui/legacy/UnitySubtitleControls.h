#pragma once
// A subtitle area of the legacy dialogue UI: the line, the speaker's portrait and name, and an
// optional continue button.

#include "dialogue/core/ui/AbstractUIControls.h"
#include "engine/core/Ref.h"

namespace dialogue {

class GUIButton;
class GUIControl;
class GUILabel;

class UnitySubtitleControls : public AbstractUISubtitleControls {
public:
    engine::Ref<GUIControl> panel;
    engine::Ref<GUILabel> line;
    engine::Ref<GUILabel> portraitImage;  // shows the portrait as its image
    engine::Ref<GUILabel> portraitName;
    engine::Ref<GUIButton> continueButton;

    // Line, portrait image, portrait name, continue button, then the panel.
    void SetActive(bool value) override;
    bool HasText() const override;
    void SetSubtitle(const Subtitle& subtitle) override;
    void ClearSubtitle() override;
    void ShowContinueButton() override;
    void HideContinueButton() override;
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) override;
};

}  // namespace dialogue

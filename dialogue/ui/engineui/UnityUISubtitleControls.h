#pragma once
// A subtitle panel of the engine-UI dialogue UI: portrait, speaker name and line, coloured by the
// line's first emphasis, with the line's typewriter restarted for every new line. One shows NPC
// lines, one PC lines, and the response menu keeps one as its subtitle reminder.

#include <memory>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/ui/engineui/AnimationTransitions.h"
#include "dialogue/ui/engineui/UIShowHideController.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUISubtitleControls : public AbstractUISubtitleControls {
public:
    engine::Ref<engine::Graphic> panel;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Text> portraitName;
    engine::Ref<engine::Button> continueButton;
    bool ignorePauseCodes = false;
    AnimationTransitions animationTransitions;  // both empty: no animation
    bool alwaysVisible = false;

    void SetActive(bool value) override;
    bool HasText() const override;
    void SetSubtitle(const Subtitle& subtitle) override;
    void ClearSubtitle() override { SetFormattedText(line.get(), nullptr); }
    void ShowContinueButton() override;
    void HideContinueButton() override;
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) override;

    void ShowPanel();
    void HidePanel();
    void AutoFocus(bool allowStealFocus = false);
    UIShowHideController* showHideController() const { return showHideController_.get(); }

private:
    void ShowControls();
    void HideControls();
    void CheckShowHideController();
    void SetFormattedText(engine::Text* label, const FormattedText* formattedText);

    engine::Color baseColor_ = engine::Color::white;
    bool haveSavedBaseColor_ = false;
    std::unique_ptr<UIShowHideController> showHideController_;
};

}  // namespace dialogue

#pragma once
// The text HUD drawn by the widget kit: the ammunition, health and message texts are labels; the
// message fades in and out by tweening its label's colour.

#include "combat/hud/fp_HudTextMesh.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UILabel.h"
#include "player/fp_Uncopied.h"
#include "player/touch/fp_UITweenManager.h"

namespace fp {

class fp_WidgetHudText : public fp_HudTextMesh {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WidgetHudText, fp_HudTextMesh>& c);

    engine::Ref<engine::UILabel> AmmoLabel;
    engine::Ref<engine::UILabel> HealthLabel;
    engine::Ref<engine::UILabel> MessageLabel;

    void Awake() override;
    void Update() override;
    void OnHudText(const std::string& text) override;
    void FadeOutLabel();

private:
    fp_Uncopied<fp_UITweenManager::Handle> message_;
};

}  // namespace fp

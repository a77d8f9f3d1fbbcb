/*
 * Keeps the crosshair widget's image, visibility, colour and scale in step with the crosshair
 * texture it is given. Start finds the widget and takes its colour as the base colour; from then
 * on each new texture goes through the setter, which settles the lock first, then visibility and
 * image, and the scale last.
 */
#include "player/input/fp_WidgetTouchAimAssist.h"

#include "engine/widgetkit/UISprite.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/input/fp_WidgetTweenManager.h"

namespace fp {

void fp_WidgetTouchAimAssist::Describe(engine::reflection::ClassBuilder<fp_WidgetTouchAimAssist, fp_TouchAimAssist>& c) {
    c.field("DefaultCrosshair", &fp_WidgetTouchAimAssist::DefaultCrosshair);
    c.method("get_Value_Crosshair", &fp_WidgetTouchAimAssist::get_Value_Crosshair);
    c.method("set_Value_Crosshair", &fp_WidgetTouchAimAssist::set_Value_Crosshair);
}

void fp_WidgetTouchAimAssist::Start() {
    fp_TouchAimAssist::Start();
    CrosshairWidget = GetComponent<engine::UIWidget>();
    if (engine::UIWidget* widget = CrosshairWidget.get()) BaseColor = widget->color();
    CurrentCrosshair = DefaultCrosshair;
}

void fp_WidgetTouchAimAssist::ApplyColor() {
    engine::UIWidget* widget = CrosshairWidget.get();
    if (!widget) return;
    // A hidden crosshair takes its colour at once; only a visible one is worth a fade, which
    // ColorHandle lets a later colour restart.
    if (Visible()) fp_WidgetTweenManager::ColorTo(widget, &ColorHandle, CurrentColor(), ColorFadeDuration);
    else widget->setColor(CurrentColor());
}

void fp_WidgetTouchAimAssist::ShowImage(engine::Texture* texture) {
    CurrentCrosshair = texture;
    if (auto* sprite = dynamic_cast<engine::UISprite*>(CrosshairWidget.get()); sprite && texture)
        sprite->setSpriteName(texture->name());
}

void fp_WidgetTouchAimAssist::set_Value_Crosshair(engine::Texture* texture) {
    // While locked, the requested texture is dropped and the locked one is shown again, with scale
    // and visibility left alone.
    if (Locked() && LockedTexture) {
        ShowImage(LockedTexture.get());
        return;
    }
    fp_FirstPersonEventHandler* player = PlayerHub();
    const std::string name = texture ? texture->name() : std::string();
    if (name.empty()) {
        setVisible(false);
        CurrentCrosshair = nullptr;
    } else {
        // During a zoom the image changes but a hidden crosshair is not brought back.
        if (!player || !player->Zoom->Active()) setVisible(true);
        ShowImage(texture);
    }
    if (Locked()) return;
    engine::Vector3 scale = BaseScale;
    // The default crosshair keeps BaseScale; any other name is scaled in x and y, so a
    // TextureScale of 2 doubles both.
    if (!DefaultCrosshair || name != DefaultCrosshair->name()) {
        scale.x *= TextureScale;
        scale.y *= TextureScale;
    }
    if (player && Suspends(player->Interactable->Get()) && name.empty()) scale = BaseScale * (TextureScale * 3.0f);
    ScaleCrosshair(scale, 0.0f);
}

}  // namespace fp

/*
 * Links a texture field to the player's hub and draws it during GUI passes. The component is
 * registered with the hub only while enabled, and OnGUI asks for zoom, view and death each time
 * instead of keeping flags of its own.
 */
#include "combat/hud/fp_CrosshairGui.h"

#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {

void fp_CrosshairGui::Describe(engine::reflection::ClassBuilder<fp_CrosshairGui, engine::MonoBehaviour>& c) {
    using C = fp_CrosshairGui;
    c.field("CrosshairTexture", &C::CrosshairTexture);
    c.field("HideOnZoom", &C::HideOnZoom);
    c.field("HideWhenDead", &C::HideWhenDead);
    c.method("get_Value_Crosshair", &C::get_Value_Crosshair);
    c.method("set_Value_Crosshair", &C::set_Value_Crosshair);
}

// The scene's first first-person hub: the crosshair may sit anywhere in the scene.
void fp_CrosshairGui::Awake() { player_ = engine::Object::FindObjectOfType<fp_FirstPersonEventHandler>(); }

void fp_CrosshairGui::OnEnable() {
    if (fp_FirstPersonEventHandler* p = player_.get()) p->Register(this);
}

void fp_CrosshairGui::OnDisable() {
    if (fp_FirstPersonEventHandler* p = player_.get()) p->Unregister(this);
}

void fp_CrosshairGui::OnGUI() {
    engine::Texture* texture = CrosshairTexture.get();
    if (!texture) return;
    // Without a hub neither hiding rule applies and the crosshair is simply drawn.
    if (fp_FirstPersonEventHandler* p = player_.get()) {
        if (HideOnZoom && p->Zoom->Active() && p->IsFirstPerson->Get()) return;
        if (HideWhenDead && p->Dead->Active()) return;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    engine::GUI::setColor(engine::Color(1.0f, 1.0f, 1.0f, 0.8f));
    // Half the texture is taken off the screen's middle: a 32 pixel texture on a 1920 pixel screen
    // starts at 960 - 16 = 944.
    engine::GUI::DrawTexture(engine::Rect(static_cast<float>(engine::Screen::width()) * 0.5f - w * 0.5f,
                                          static_cast<float>(engine::Screen::height()) * 0.5f - h * 0.5f, w, h),
                             texture);
    // The colour is shared GUI state; left as it was, later drawing would also turn out at 0.8
    // opacity.
    engine::GUI::setColor(engine::Color::white);
}

}  // namespace fp

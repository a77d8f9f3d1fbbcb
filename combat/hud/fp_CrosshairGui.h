#pragma once
// Draws the crosshair at the screen centre and keeps its texture as the player's Crosshair
// value, so that other components can read and swap it; hidden while zooming in first-person
// view and while dead.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_CrosshairGui : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_CrosshairGui, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    engine::Texture* get_Value_Crosshair() { return CrosshairTexture.get(); }
    void set_Value_Crosshair(engine::Texture* value) { CrosshairTexture = value; }

    engine::Ref<engine::Texture> CrosshairTexture;
    bool HideOnZoom = true;
    bool HideWhenDead = true;

private:
    engine::Ref<fp_FirstPersonEventHandler> player_;
};

}  // namespace fp

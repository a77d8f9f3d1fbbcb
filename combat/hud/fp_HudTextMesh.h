#pragma once
// The HUD on three 3D text meshes placed in the scene: ammunition, health and a message that
// fades in and out with the tween manager. Nothing is drawn in the immediate-mode GUI.

#include <string>

#include "combat/hud/fp_HudGui.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "player/fp_Uncopied.h"
#include "player/touch/fp_UITweenManager.h"

namespace fp {

class fp_HudTextMesh : public fp_HudGui {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_HudTextMesh, fp_HudGui>& c);

    // The subclass's own fade colour.
    fp_HudTextMesh() { MessageFadeColor = engine::Color(1.0f, 1.0f, 0.0f, 0.0f); }

    void Awake() override;
    void Update() override;
    void OnGUI() override {}
    void OnHudText(const std::string& text) override;
    void FadeOutMessage();
    // Health x 100, cut toward zero, never below 0.
    int HealthPercent();

    float MessageFadeTime = 3.0f;
    bool ShowMessages = true;
    engine::Ref<engine::GameObject> AmmoObject;
    engine::Ref<engine::GameObject> HealthObject;
    engine::Ref<engine::GameObject> MessageObject;
    engine::Ref<engine::TextMesh> AmmoTextMesh;
    engine::Ref<engine::TextMesh> HealthTextMesh;
    engine::Ref<engine::TextMesh> MessageTextMesh;

private:
    fp_Uncopied<fp_UITweenManager::Handle> tween_;
};

}  // namespace fp

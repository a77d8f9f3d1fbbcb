#pragma once
// The player's heads-up display in the immediate-mode GUI: health at the bottom left, the
// ammunition at the bottom right and a fading message in the middle, all read from the
// first-person hub. The panels slide, the colours pulse when health is low or the weapon is
// empty, and a warning sound repeats while health is low.
//
// Hub answers: the message HudText; the stop of Dead resets the health panel.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_HudGui : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_HudGui, engine::MonoBehaviour>& c);

    // Fixed texts and the skin style the HUD's styles copy.
    static constexpr const char* kHealthSuffix = "%";
    static constexpr const char* kClipSeparator = "/ ";
    static constexpr const char* kUnarmedText = "--";
    static constexpr const char* kSkinStyle = "label";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

    virtual void OnHudText(const std::string& text);
    void Receive_HudText(std::string text) { OnHudText(text); }
    void ResetHealthPanel();
    void Stopped_Dead() { ResetHealthPanel(); }
    // The ammunition panel's slide targets; Update sets the target again every frame.
    void HideAmmoPanel() { AmmoOffsetTarget = 200.0f; }
    void ShowAmmoPanel() { AmmoOffsetTarget = 10.0f; }
    void Started_SetWeapon() { HideAmmoPanel(); }
    void Stopped_SetWeapon() { ShowAmmoPanel(); }

    std::string HealthText();
    engine::Vector2 HealthTextSize();
    engine::GUIStyle& NumberStyle();
    engine::GUIStyle& LabelStyle();
    engine::GUIStyle& SuffixStyle();
    static engine::GUIStyle& MessageStyle(engine::Font* font);
    void DrawLabel(const std::string& text, const engine::GUIStyle& style, engine::Texture* texture, engine::Vector2 position,
                   engine::Vector2 size, engine::Color textColor, engine::Color backgroundColor);
    void DrawHealth();
    void DrawAmmo();
    void DrawMessage();

    bool ShowHud = true;
    engine::Ref<engine::Font> BigFont;
    engine::Ref<engine::Font> SmallFont;
    engine::Ref<engine::Font> MessageFont;
    float BigFontOffset = 69.0f;
    float SmallFontOffset = 56.0f;
    engine::Ref<engine::Texture> Background;
    float HealthOffsetTarget = 0.0f;
    float HealthOffset = 0.0f;
    float AmmoOffsetTarget = 200.0f;
    float AmmoOffset = 200.0f;
    engine::Ref<engine::Texture> HealthIcon;
    float HealthMultiplier = 10.0f;
    engine::Color HealthColor = engine::Color::white;
    float HealthLowLevel = 2.5f;
    engine::Color HealthLowColor{0.75f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::AudioClip> HealthLowSound;
    float HealthLowSoundInterval = 1.0f;
    float NextHealthLowSoundTime = 0.0f;
    engine::Color AmmoColor = engine::Color::white;
    engine::Color AmmoLowColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string MessageText;
    engine::Color MessageColor{1.0f, 1.0f, 1.0f, 2.0f};
    engine::Color MessageFadeColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color PanelColor{0.0f, 0.0f, 0.0f, 0.5f};

protected:
    fp_FirstPersonEventHandler* Player() const { return player_.get(); }
    engine::Ref<fp_FirstPersonEventHandler> player_;

private:
    engine::Ref<engine::AudioSource> audio_;
    float displayedHealth_ = 0.0f;
    engine::Rect lastLabelRect_;
    std::unique_ptr<engine::GUIStyle> numberStyle_, labelStyle_, suffixStyle_;
};

}  // namespace fp

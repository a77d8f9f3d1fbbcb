#pragma once
// Feedback on damage in the immediate-mode GUI: each hit adds to a red full-screen flash that
// fades by itself, each damage source gets an arrow around the screen centre pointing toward it
// for a while after its last hit, and while the player is dead a death image is drawn with a
// tint, size and mirroring drawn at the moment of death.
//
// Hub answers: the message HudDamage, the start of Dead (PrepareDeathOverlay) and its stop
// (ClearIndicators).

#include <memory>
#include <vector>

#include "combat/damage/fp_DamageInfo.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_DamageIndicatorHud : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_DamageIndicatorHud, engine::MonoBehaviour>& c);

    struct Indicator {
        Indicator(engine::Transform* source, float hitTime) : Source(source), HitTime(hitTime) {}
        engine::Ref<engine::Transform> Source;
        float HitTime = 0.0f;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    void OnHudDamage(const std::shared_ptr<fp_DamageInfo>& info);
    void Receive_HudDamage(std::shared_ptr<fp_DamageInfo> info) { OnHudDamage(info); }
    void PrepareDeathOverlay();
    void ClearIndicators();
    void Started_Dead() { PrepareDeathOverlay(); }
    void Stopped_Dead() { ClearIndicators(); }
    void DrawFlash();
    void DrawArrows();
    void DrawDeathOverlay();

    const engine::Rect& DeathRect() const noexcept { return deathRect_; }

    std::vector<std::shared_ptr<Indicator>> Indicators;
    engine::Ref<engine::Texture> FlashTexture;
    engine::Ref<engine::Texture> DeathTexture;
    engine::Ref<engine::Texture> ArrowTexture;
    float FlashIntensity = 0.2f;
    float ArrowScale = 0.083f;
    float ArrowAngleOffset = -135.0f;
    float ArrowLifetime = 1.5f;
    float ArrowPopTime = 0.125f;
    float LastHitTime = 0.0f;
    int LastDamageType = 0;
    engine::Color FlashColor{0.8f, 0.0f, 0.0f, 0.0f};
    engine::Color ArrowColor{0.8f, 0.0f, 0.0f, 0.0f};
    engine::Color FlashFadeColor{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color DeathColor = engine::Color::white;

private:
    engine::Rect deathRect_;
    engine::Ref<fp_FirstPersonEventHandler> player_;
};

}  // namespace fp

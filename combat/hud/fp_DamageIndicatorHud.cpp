/*
 * Shows damage in three layers: a flash, arrows towards the sources and a death overlay, drawn in
 * that order so that later ones cover earlier ones. OnHudDamage feeds the first two by raising the
 * flash's alpha and adding or renewing an indicator per source. It also records the damage type,
 * which PrepareDeathOverlay reads when it picks the overlay's colour and rectangle. The drawing
 * code fades the flash and drops indicators whose source is gone.
 */
#include "combat/hud/fp_DamageIndicatorHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_3DUtility.h"

namespace fp {

void fp_DamageIndicatorHud::Describe(engine::reflection::ClassBuilder<fp_DamageIndicatorHud, engine::MonoBehaviour>& c) {
    using C = fp_DamageIndicatorHud;
    c.field("FlashTexture", &C::FlashTexture);
    c.field("DeathTexture", &C::DeathTexture);
    c.field("ArrowTexture", &C::ArrowTexture);
    c.field("FlashIntensity", &C::FlashIntensity);
    c.field("ArrowScale", &C::ArrowScale);
    c.field("ArrowAngleOffset", &C::ArrowAngleOffset);
    c.field("ArrowLifetime", &C::ArrowLifetime);
    c.field("ArrowPopTime", &C::ArrowPopTime);
    c.field("FlashColor", &C::FlashColor);
    c.field("ArrowColor", &C::ArrowColor);
    c.field("FlashFadeColor", &C::FlashFadeColor);
    c.field("DeathColor", &C::DeathColor);
    c.method("Receive_HudDamage", &C::Receive_HudDamage);
    c.method("Started_Dead", &C::Started_Dead);
    c.method("Stopped_Dead", &C::Stopped_Dead);
}

// The hub has to sit on this same object. Without it flash and arrows can still draw, but the
// death overlay cannot.
void fp_DamageIndicatorHud::Awake() { player_ = GetComponent<fp_FirstPersonEventHandler>(); }

void fp_DamageIndicatorHud::OnEnable() {
    if (fp_FirstPersonEventHandler* p = player_.get()) p->Register(this);
}

void fp_DamageIndicatorHud::OnDisable() {
    if (fp_FirstPersonEventHandler* p = player_.get()) p->Unregister(this);
}

void fp_DamageIndicatorHud::OnHudDamage(const std::shared_ptr<fp_DamageInfo>& info) {
    // Missing or zero damage wipes the flash and returns before the arrows or the last damage type
    // are touched.
    if (!info || info->Damage == 0.0f) {
        FlashColor.a = 0.0f;
        return;
    }
    LastDamageType = info->Type;
    // Not clamped: a heavy hit keeps the flash longer.
    FlashColor.a += info->Damage * FlashIntensity;
    engine::Transform* source = info->Source.get();
    // A hit without a source still flashes and sets the damage type, but gets no arrow.
    if (!source) return;
    const float now = engine::Time::time();
    LastHitTime = now;
    bool matched = false;
    // A source has one indicator: a repeated hit renews its time instead of stacking a second
    // arrow.
    for (const auto& indicator : Indicators)
        if (indicator && indicator->Source.get() == source) {
            indicator->HitTime = now;
            matched = true;
        }
    if (!matched) Indicators.push_back(std::make_shared<Indicator>(source, now));
}

void fp_DamageIndicatorHud::OnGUI() {
    DrawFlash();
    DrawArrows();
    DrawDeathOverlay();
}

void fp_DamageIndicatorHud::DrawFlash() {
    // The fade covers a fraction of the remaining way each time and so never quite arrives; this
    // cuts off the tail.
    if (FlashColor.a < 0.01f) {
        FlashColor.a = 0.0f;
        return;
    }
    // With a frame of 0.02 s the colour moves 0.02 * 0.4 = 0.008 of the way to FlashFadeColor.
    const engine::Event* e = engine::Event::current();
    // Once a frame: the fade is per frame, and the GUI runs several passes in one.
    if (e && e->type == engine::EventType::Repaint)
        FlashColor = engine::Color::Lerp(FlashColor, FlashFadeColor, engine::Time::deltaTime() * 0.4f);
    engine::GUI::setColor(FlashColor);
    if (FlashTexture)
        engine::GUI::DrawTexture(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height())),
                                 FlashTexture.get());
    engine::GUI::setColor(engine::Color::white);
}

void fp_DamageIndicatorHud::DrawArrows() {
    if (!ArrowTexture) return;
    const float now = engine::Time::time();
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    // Runs backwards so that an erase does not shift entries still to be visited. The index is
    // signed because an unsigned one would never fall below zero.
    for (int i = static_cast<int>(Indicators.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<Indicator> indicator = Indicators[static_cast<std::size_t>(i)];
        engine::Transform* source = indicator ? indicator->Source.get() : nullptr;
        if (!source || !source->gameObject()->activeInHierarchy()) {
            Indicators.erase(Indicators.begin() + i);
            continue;
        }
        // Falls from 1 at the hit to 0 at the end of the lifetime and serves as opacity: with a
        // lifetime of 2 s, an arrow 0.5 s old has 0.75. Expired indicators are skipped, not
        // erased, so the next hit from that source revives them.
        const float f = (ArrowLifetime - (now - indicator->HitTime)) / ArrowLifetime;
        ArrowColor.a = f;
        if (f < 0.0f) continue;
        const engine::Vector2 centre(W * 0.5f, H * 0.5f);
        float angle = fp_3DUtility::LookAtAngleHorizontal(transform()->position(), transform()->forward(), source->position()) +
                      ArrowAngleOffset;
        if (source == transform()) angle += 90.0f;
        // Goes from 1 at a hit to 0 after ArrowPopTime. It uses the latest hit from any source, so
        // all visible arrows swell together. The width is divided as integers: 1920 pixels give up
        // to 19 extra.
        const float pop = engine::Mathf::Lerp(0.0f, 1.0f, (ArrowPopTime - (now - LastHitTime)) / ArrowPopTime);
        const float size = ArrowScale * W + pop * static_cast<float>(engine::Screen::width() / 100);
        // The rotation is multiplied into the current matrix; without putting this one back, each
        // arrow would also carry the turns of those before it.
        const engine::Matrix4x4 kept = engine::GUI::matrix();
        engine::GUIUtility::RotateAroundPivot(angle, centre);
        engine::GUI::setColor(ArrowColor);
        // The rectangle's corner, not its middle, lies on the pivot, so the turn swings the arrow
        // around the screen centre.
        engine::GUI::DrawTexture(engine::Rect(centre.x, centre.y, size, size), ArrowTexture.get());
        engine::GUI::setMatrix(kept);
    }
    engine::GUI::setColor(engine::Color::white);
}

void fp_DamageIndicatorHud::DrawDeathOverlay() {
    fp_FirstPersonEventHandler* p = player_.get();
    // Zero alpha means no overlay, as PrepareDeathOverlay sets it for damage type 2.
    if (!DeathTexture || !p || !p->Dead->Active() || DeathColor.a == 0.0f) return;
    engine::GUI::setColor(DeathColor);
    engine::GUI::DrawTexture(deathRect_, DeathTexture.get());
    engine::GUI::setColor(engine::Color::white);
}

void fp_DamageIndicatorHud::PrepareDeathOverlay() {
    if (LastDamageType == 2) {
        DeathColor.a = 0.0f;
        return;
    }
    const int W = engine::Screen::width();
    const int H = engine::Screen::height();
    const float b = engine::Random::value() * 0.6f + 0.4f;
    DeathColor = engine::Color(b, b, b, 1.0f);
    // The integer Range leaves out its upper bound, so the divisor is 5 to 9 or 4 to 6, and the
    // margin e runs from about a ninth to a quarter of the width.
    const int d = engine::Random::value() < 0.5f ? engine::Random::Range(5, 10) : engine::Random::Range(4, 7);
    const float e = static_cast<float>(W / d);
    // The rectangle is shifted by at most the margin it is enlarged by, so the screen stays
    // covered: at width 1920 and e = 384, x = -100 gives a right edge of 2204.
    float x = engine::Random::Range(-e, 0.0f);
    float y = engine::Random::Range(-e, 0.0f);
    float w = e + static_cast<float>(W);
    float h = e + static_cast<float>(H);
    // Mirrors the image half of the time through a negative width. With x = -100 it starts at 2020
    // and runs left to -284, still covering the screen.
    if (engine::Random::value() < 0.5f) {
        x = static_cast<float>(W) - x;
        w = -w;
    }
    // One time in eight the image is also flipped upside down and drawn at half brightness.
    if (engine::Random::value() < 0.125f) {
        DeathColor = engine::Color(b * 0.5f, b * 0.5f, b * 0.5f, 1.0f);
        y = static_cast<float>(H) - y;
        h = -h;
    }
    deathRect_ = engine::Rect(x, y, w, h);
}

void fp_DamageIndicatorHud::ClearIndicators() {
    FlashColor.a = 0.0f;
    // A hit time of zero makes the age equal to the game time, which hides the arrow once that
    // exceeds ArrowLifetime. The entries stay for reuse.
    for (const auto& indicator : Indicators)
        if (indicator) indicator->HitTime = 0.0f;
}

}  // namespace fp

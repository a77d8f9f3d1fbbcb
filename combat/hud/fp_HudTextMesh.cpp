/*
 * Writes ammunition and health to scene text meshes every frame and fades messages in and out
 * through tweens. It replaces the base class's Awake, Update and drawing, so no panel slides,
 * colour pulses or warning sounds happen here. Registration with the event handler is still
 * inherited, and an incoming text reaches this class through the virtual OnHudText.
 */
#include "combat/hud/fp_HudTextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {

void fp_HudTextMesh::Describe(engine::reflection::ClassBuilder<fp_HudTextMesh, fp_HudGui>& c) {
    using C = fp_HudTextMesh;
    c.field("MessageFadeTime", &C::MessageFadeTime);
    c.field("ShowMessages", &C::ShowMessages);
    c.field("AmmoObject", &C::AmmoObject);
    c.field("HealthObject", &C::HealthObject);
    c.field("MessageObject", &C::MessageObject);
    c.field("MessageTextMesh", &C::MessageTextMesh);
    c.method("FadeOutMessage", &C::FadeOutMessage);
}

void fp_HudTextMesh::Awake() {
    // Searches the whole hierarchy from its root, so the text meshes' HUD need not sit on the
    // player's own object.
    player_ = transform()->root()->GetComponentInChildren<fp_FirstPersonEventHandler>();
    if (AmmoObject) AmmoTextMesh = AmmoObject->GetComponentInChildren<engine::TextMesh>();
    if (HealthObject) HealthTextMesh = HealthObject->GetComponentInChildren<engine::TextMesh>();
    if (MessageObject) MessageTextMesh = MessageObject->GetComponentInChildren<engine::TextMesh>();
    if (engine::TextMesh* m = MessageTextMesh.get()) {
        // Empty and clear until a text arrives, so the first fade-in starts from invisible.
        m->setText("");
        if (auto* r = m->GetComponent<engine::Renderer>())
            if (engine::Material* material = fp_3DUtility::OwnMaterial(r)) material->setColor(engine::Color::clear);
    }
}

// Uses a fixed factor of 100 instead of HealthMultiplier: 0.756 gives 75. Unlike HealthText, it
// can show 0 for a living player; without a player it gives 0.
int fp_HudTextMesh::HealthPercent() {
    fp_FirstPersonEventHandler* p = Player();
    const float v = p ? p->Health->Get() * 100.0f : 0.0f;
    return v < 0.0f ? 0 : fp_MathUtility::TruncateToInt(v);
}

void fp_HudTextMesh::Update() {
    fp_FirstPersonEventHandler* p = Player();
    if (!p) return;
    // An index of 0 or less counts as unarmed and shows dashes; otherwise 12 and 30 read "12/ 30".
    if (engine::TextMesh* m = AmmoTextMesh.get())
        m->setText(p->CurrentWeaponIndex->Get() <= 0 ? std::string(kUnarmedText)
                                                     : std::to_string(p->CurrentWeaponAmmoCount->Get()) + kClipSeparator +
                                                           std::to_string(p->CurrentWeaponClipCount->Get()));
    if (engine::TextMesh* m = HealthTextMesh.get()) m->setText(std::to_string(HealthPercent()) + kHealthSuffix);
}

void fp_HudTextMesh::OnHudText(const std::string& text) {
    engine::TextMesh* m = MessageTextMesh.get();
    if (!ShowMessages || !m) return;
    MessageText = text;
    m->setText(text);
    // The text is set before the quarter-second fade to white, whose callback starts the fade-out.
    // Both fades use the same tween handle.
    fp_UITweenManager::ColorToWithCallback(MessageObject.get(), engine::Color::white, 0.25f, &tween_.value,
                                           fp_UITweenManager::Callback::Method(this, &fp_HudTextMesh::FadeOutMessage));
}

void fp_HudTextMesh::FadeOutMessage() {
    fp_UITweenManager::ColorToWithHandle(MessageObject.get(), MessageFadeColor, MessageFadeTime, &tween_.value);
}

}  // namespace fp

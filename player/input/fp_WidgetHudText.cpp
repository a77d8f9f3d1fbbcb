/*
 * Shows ammunition, health and messages on labels found under the configured objects. Update
 * rewrites the first two from the player's state, while a message is pushed in through OnHudText,
 * which fades it in and has FadeOutLabel called back to fade it out. Both fades share the handle
 * in message_.
 */
#include "player/input/fp_WidgetHudText.h"

#include "engine/core/GameObject.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/input/fp_WidgetTweenManager.h"

namespace fp {

void fp_WidgetHudText::Describe(engine::reflection::ClassBuilder<fp_WidgetHudText, fp_HudTextMesh>& c) {
    c.method("FadeOutLabel", &fp_WidgetHudText::FadeOutLabel);
}

void fp_WidgetHudText::Awake() {
    fp_HudTextMesh::Awake();
    if (AmmoObject) AmmoLabel = AmmoObject->GetComponentInChildren<engine::UILabel>();
    if (HealthObject) HealthLabel = HealthObject->GetComponentInChildren<engine::UILabel>();
    if (MessageObject) MessageLabel = MessageObject->GetComponentInChildren<engine::UILabel>();
    if (engine::UILabel* label = MessageLabel.get()) {
        label->setText("");
        label->setColor(engine::Color::clear);
    }
}

// Without a player the labels keep their last text. A weapon index of 0 or less shows the unarmed
// text; index 2 with 12 rounds and 3 clips shows 12, the separator and 3.
void fp_WidgetHudText::Update() {
    fp_FirstPersonEventHandler* p = Player();
    if (!p) return;
    if (engine::UILabel* label = AmmoLabel.get())
        label->setText(p->CurrentWeaponIndex->Get() <= 0 ? std::string(kUnarmedText)
                                                         : std::to_string(p->CurrentWeaponAmmoCount->Get()) +
                                                               kClipSeparator + std::to_string(p->CurrentWeaponClipCount->Get()));
    if (engine::UILabel* label = HealthLabel.get()) label->setText(std::to_string(HealthPercent()) + kHealthSuffix);
}

void fp_WidgetHudText::OnHudText(const std::string& text) {
    engine::UILabel* label = MessageLabel.get();
    // A message refused here is dropped, and MessageText keeps the previous one.
    if (!ShowMessages || !label) return;
    MessageText = text;
    label->setText(text);
    fp_WidgetTweenManager::ColorTo(label, &message_.value,
                                   fp_UITweenManager::Callback::Method(this, &fp_WidgetHudText::FadeOutLabel),
                                   engine::Color::white, 0.25f);
}

// The label is fetched again because it may be gone by the time the callback runs. Only the colour
// changes; the text stays set.
void fp_WidgetHudText::FadeOutLabel() {
    if (engine::UILabel* label = MessageLabel.get())
        fp_WidgetTweenManager::ColorTo(label, &message_.value, MessageFadeColor, MessageFadeTime);
}

}  // namespace fp

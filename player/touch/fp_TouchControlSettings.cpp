/*
 * Applies the options widgets to the joystick, look pad and HUD, and runs the pause toggle. Each
 * change handler receives the widget as a plain object, checks its class through WidgetAs, and
 * changes its control only if both are present. Start remembers the look pad's levelling speed,
 * which SetLookAutoLevel needs to switch levelling back on.
 */
#include "player/touch/fp_TouchControlSettings.h"

#include <string>

#include "combat/hud/fp_HudTextMesh.h"
#include "engine/log/Debug.h"
#include "engine/widgetkit/UIPopupList.h"
#include "engine/widgetkit/UIToggle.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_Utility.h"
#include "player/touch/fp_TouchJoystick.h"
#include "player/touch/fp_TouchLookPad.h"

namespace fp {

namespace {

// Returns null for a null widget without a word, and for a wrong class with a warning; callers
// treat both alike.
template <class W>
W* WidgetAs(engine::Object* widget, const char* handler, const fp_TouchControlSettings* self) {
    auto* typed = dynamic_cast<W*>(widget);
    if (!typed && widget)
        engine::Debug::LogWarning(std::string("fp_TouchControlSettings.") + handler + ": '" + widget->name() +
                                      "' is not the widget this handler reads; nothing changes.",
                                  self);
    return typed;
}

void Flip(engine::GameObject* go) {
    if (go) fp_Utility::Activate(go, !fp_Utility::IsActive(go));
}

}  // namespace

void fp_TouchControlSettings::Describe(engine::reflection::ClassBuilder<fp_TouchControlSettings, engine::MonoBehaviour>& c) {
    using C = fp_TouchControlSettings;
    c.field("Joystick", &C::Joystick);
    c.field("PausePanel", &C::PausePanel);
    c.field("PlayPanel", &C::PlayPanel);
    c.field("LookPad", &C::LookPad);
    c.field("HudDisplay", &C::HudDisplay);
    c.field("ResumeObject", &C::ResumeObject);
    c.field("PauseHiddenObject", &C::PauseHiddenObject);
    c.method("SetLookAutoLevel", &C::SetLookAutoLevel);
    c.method("SwitchJoystickMode", &C::SwitchJoystickMode);
    c.method("ToggleHudMessages", &C::ToggleHudMessages);
    c.method("TogglePause", &C::TogglePause);
}

void fp_TouchControlSettings::Start() {
    if (fp_TouchLookPad* pad = LookPad.get()) SavedAutoLevelSpeed = pad->AutoLevelSpeed;
}

void fp_TouchControlSettings::SetLookAutoLevel(engine::Object* checkbox) {
    fp_TouchLookPad* pad = LookPad.get();
    auto* toggle = WidgetAs<engine::UIToggle>(checkbox, "SetLookAutoLevel", this);
    if (!pad || !toggle) return;
    // Off writes 0, which is why the speed has to be saved beforehand. A saved 1.5 comes back as
    // 1.5; a saved 0 would leave levelling off, so 2.75 is used.
    pad->AutoLevelSpeed = toggle->value() ? (SavedAutoLevelSpeed == 0.0f ? kDefaultAutoLevelSpeed : SavedAutoLevelSpeed) : 0.0f;
}

void fp_TouchControlSettings::SwitchJoystickMode(engine::Object* popupList) {
    fp_TouchJoystick* joystick = Joystick.get();
    auto* list = WidgetAs<engine::UIPopupList>(popupList, "SwitchJoystickMode", this);
    if (!joystick || !list) return;
    const std::string& text = list->value();
    // "Floating" gives 0 and "Fixed" gives 1; the comparison is exact, so "fixed" gives 2.
    joystick->setMode(text == kFloatingMode ? 0 : text == kFixedMode ? 1 : 2);
}

void fp_TouchControlSettings::ToggleHudMessages(engine::Object* checkbox) {
    fp_HudTextMesh* hud = HudDisplay.get();
    auto* toggle = WidgetAs<engine::UIToggle>(checkbox, "ToggleHudMessages", this);
    if (!hud || !toggle) return;
    hud->ShowMessages = toggle->value();
}

// Each panel is inverted from its own state, so the two alternate only if they start opposite.
void fp_TouchControlSettings::TogglePause() {
    Flip(PausePanel.get());
    Flip(PlayPanel.get());
    fp_TimeUtility::SetPaused(!fp_TimeUtility::Paused());
    engine::GameObject* pause = PausePanel.get();
    if (!pause) return;
    // The panel has already been flipped, so inactive means the game was just resumed.
    // PauseHiddenObject is only ever hidden here; resuming does not show it again.
    if (!fp_Utility::IsActive(pause)) {
        if (ResumeObject) fp_Utility::Activate(ResumeObject.get(), true);
    } else {
        if (ResumeObject) fp_Utility::Activate(ResumeObject.get(), false);
        if (PauseHiddenObject) fp_Utility::Activate(PauseHiddenObject.get(), false);
    }
}

}  // namespace fp

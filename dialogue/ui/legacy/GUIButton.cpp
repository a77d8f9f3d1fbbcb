/*
 * Draws a button whose picture follows the pointer and turns pointer clicks and input triggers
 * into a message. DrawSelf handles the pointer and Update polls the trigger; both end in Click,
 * which plays the sound and sends the message. The hover flag lasts between draws so that the
 * hover sound plays once per entry.
 */
#include "dialogue/ui/legacy/GUIButton.h"

#include "dialogue/core/tools/Tools.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void GUIButton::Describe(engine::reflection::ClassBuilder<GUIButton, GUIVisibleControl>& c) {
    c.field("clickable", &GUIButton::clickable);
    c.field("message", &GUIButton::message);
    c.field("parameter", &GUIButton::parameter);
    c.method("Click", &GUIButton::Click);
}

engine::GUIStyle GUIButton::GetDefaultGUIStyle() { return engine::GUI::skin()->button; }

void GUIButton::DrawSelf(engine::Vector2 relativeMousePosition) {
    const engine::Rect r = rect();
    if (clickable) {
        const GUIImageParams* picture = &normal;
        if (r.Contains(relativeMousePosition)) {
            // Holding the mouse leaves the hover flag alone, so entering with it held delays the
            // hover sound until release.
            if (engine::Input::GetMouseButton(0)) {
                picture = &pressed;
            } else {
                if (!hovering_) {
                    hovering_ = true;
                    PlaySound(hoverSound.get());
                }
                picture = &hover;
            }
        } else {
            hovering_ = false;
        }
        // The picture is drawn first so that the button's text lies over it.
        picture->Draw(r);
        if (engine::GUI::Button(r, text, Style())) Click();
        return;
    }
    // A disabled picture replaces the text altogether. With neither picture nor text, nothing is
    // drawn.
    if (disabled.texture) {
        disabled.Draw(r);
    } else if (!Tools::IsBlank(text)) {
        engine::GUI::setEnabled(false);
        engine::GUI::Button(r, text, Style());
        // The enabled flag is shared by all GUI drawing, so leaving it off would disable the
        // controls drawn next.
        engine::GUI::setEnabled(true);
    }
}

void GUIButton::Update() {
    GUIVisibleControl::Update();
    // An unset trigger fires nothing; skip asking the dialogue manager for it.
    if (trigger.key == engine::KeyCode::None && trigger.buttonName.empty()) return;
    if (clickable && trigger.IsDown()) Click();
}

void GUIButton::Click() {
    PlaySound(clickSound.get());
    engine::GameObject* receiver = target ? target->gameObject() : gameObject();
    engine::reflection::Value argument;
    if (!data.isNone())
        argument = data;
    else if (!Tools::IsBlank(parameter))
        argument = engine::reflection::Value(parameter);
    else
        argument = engine::reflection::Value(this);
    receiver->SendMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace dialogue

/*
 * Draws the subtitles and response buttons currently held by the control groups and passes a click
 * on through OnClick. ButtonWithText turns a caption into an index, and ButtonRect turns that
 * index into the place where OnGUI draws the button. Nothing is drawn or found while the root is
 * hidden.
 */
#include "tools/demo/DemoDialogueUI.h"

#include "dialogue/core/conversation/Subtitle.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"

namespace demo {

void DemoSubtitleControls::SetSubtitle(const dialogue::Subtitle& subtitle) {
    speaker = subtitle.speakerInfo.Name();
    text = subtitle.formattedText.text;
}

engine::Rect DemoDialogueUI::ButtonRect(int index) {
    const float width = 420.0f;
    const float x = (static_cast<float>(engine::Screen::width()) - width) * 0.5f;
    // On a 1280 by 720 screen x is 430, button 0 starts at y 520 and button 1 at 564, leaving a
    // gap of 8 between them.
    return engine::Rect(x, static_cast<float>(engine::Screen::height()) - 200.0f + 44.0f * static_cast<float>(index),
                        width, 36.0f);
}

std::optional<int> DemoDialogueUI::ButtonWithText(const std::string& text) const {
    if (!root.visible || !dialogue.menu.active) return std::nullopt;
    // The match is exact, and the first of two equal captions wins.
    for (std::size_t i = 0; i < dialogue.menu.buttons.size(); ++i)
        if (dialogue.menu.buttons[i].formattedText.text == text) return static_cast<int>(i);
    return std::nullopt;
}

void DemoDialogueUI::OnGUI() {
    if (!root.visible) return;
    engine::GUIStyle style;
    style.normal.textColor = engine::Color::white;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (const DemoSubtitleControls* line : {&dialogue.npc, &dialogue.pc}) {
        if (line->active && line->HasText())
            engine::GUI::Label(engine::Rect(40.0f, height - 60.0f, width - 80.0f, 40.0f),
                               line->speaker + ": " + line->text, style);
    }
    if (!dialogue.menu.active) return;
    // Walk a copy: a click ends the menu and clears the buttons.
    const std::vector<dialogue::Response> shown = dialogue.menu.buttons;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (engine::GUI::Button(ButtonRect(static_cast<int>(i)), shown[i].formattedText.text)) {
            // The pointer refers to the local copy, so it is valid only until OnGUI returns.
            OnClick(&shown[i]);
            break;
        }
    }
}

}  // namespace demo

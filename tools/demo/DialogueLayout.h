#pragma once
// The game's dialogue UI on the legacy GUI, laid out from the screen's size every frame: the
// speaker's name and line in a dark panel at the foot of the screen, the response menu above it
// in a panel of its own, the alert at the top. Everything keeps a margin inside the screen,
// sizes scale with the screen's shorter side, buttons wrap and grow to their text, and a line
// too long for its box shrinks its font until all of it shows.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/math/Rect.h"

namespace dialogue {
class GUIButton;
class GUIControl;
class GUIImage;
class GUILabel;
class GUIRoot;
class UnityDialogueUI;
}  // namespace dialogue

namespace demo {

class DialogueLayout : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DialogueLayout, engine::MonoBehaviour>& c);

    // Builds the dialogue UI under `parent`, with its layout.
    static dialogue::UnityDialogueUI* Build(engine::GameObject* parent);

    // Sizes for a screen: the unit is one pixel at 720 on the shorter side.
    struct Metrics {
        float unit = 1.0f;
        float margin = 16.0f;
        float padding = 10.0f;
        float gap = 8.0f;
        engine::Rect content;  // the column the panels take, inside the margins
        int lineFont = 22;
        int nameFont = 20;
        int buttonFont = 20;
    };
    static Metrics For(float width, float height);

    // Lays the controls out for the current screen and texts.
    void Apply();
    void Update() override;
    void LateUpdate() override;

    engine::Ref<dialogue::GUIRoot> root;
    engine::Ref<engine::GUISkin> skin;
    engine::Ref<dialogue::GUIImage> subtitlePanel;
    engine::Ref<dialogue::GUIImage> menuPanel;
    engine::Ref<dialogue::GUIImage> alertPanel;
    engine::Ref<dialogue::GUIControl> menu;
    engine::Ref<dialogue::GUILabel> reminder;
    engine::Ref<dialogue::GUILabel> alert;
    std::vector<engine::Ref<dialogue::GUILabel>> names;
    std::vector<engine::Ref<dialogue::GUILabel>> lines;
    std::vector<engine::Ref<dialogue::GUIButton>> buttons;

    // The style names the controls draw with.
    static constexpr const char* kLineStyle = "Dialogue Line";
    static constexpr const char* kNameStyle = "Dialogue Name";
    static constexpr const char* kButtonStyle = "Dialogue Button";
    static constexpr const char* kReminderStyle = "Dialogue Reminder";
    static constexpr const char* kAlertStyle = "Dialogue Alert";

private:
    std::string laidOut_;  // what the last layout was made for
};

}  // namespace demo

#pragma once
// Connects the touch UI's options screen to the controls: a popup list chooses the joystick mode,
// one checkbox switches the look pad's levelling, another the HUD's text messages. It also
// carries the pause toggle: one call flips the pause and play panels, pauses or resumes game
// time and shows or hides the resume object (and hides a further object on pausing).

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_HudTextMesh;
class fp_TouchJoystick;
class fp_TouchLookPad;

class fp_TouchControlSettings : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchControlSettings, engine::MonoBehaviour>& c);

    // The joystick modes' texts on the options screen; any other text is mode 2 (hidden).
    static constexpr const char* kFloatingMode = "Floating";
    static constexpr const char* kFixedMode = "Fixed";
    // The levelling speed a look pad gets back when its own was 0.
    static constexpr float kDefaultAutoLevelSpeed = 2.75f;

    engine::Ref<fp_TouchJoystick> Joystick;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> PlayPanel;
    engine::Ref<fp_TouchLookPad> LookPad;
    engine::Ref<fp_HudTextMesh> HudDisplay;
    engine::Ref<engine::GameObject> ResumeObject;
    engine::Ref<engine::GameObject> PauseHiddenObject;
    float SavedAutoLevelSpeed = 0.0f;

    void Start() override;
    // Change handlers of the options widgets: a checkbox (UIToggle) or a popup list (UIPopupList).
    // Another widget, or a missing target control, is skipped; a wrong widget class warns.
    void SetLookAutoLevel(engine::Object* checkbox);
    void SwitchJoystickMode(engine::Object* popupList);
    void ToggleHudMessages(engine::Object* checkbox);
    // Missing panels or objects are skipped; the pause flips all the same.
    void TogglePause();
};

}  // namespace fp

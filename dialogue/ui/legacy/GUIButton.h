#pragma once
// The clickable control: a picture for its state under an engine button with its text, hover
// and click sounds, and a message sent to a target when clicked by pointer, input trigger or
// keyboard navigation.

#include <string>

#include "dialogue/quests/InputTrigger.h"
#include "dialogue/ui/legacy/GUIImageParams.h"
#include "dialogue/ui/legacy/GUIVisibleControl.h"
#include "dialogue/ui/legacy/LegacyGUITexts.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

namespace dialogue {

class GUIButton : public GUIVisibleControl {
public:
    static void Describe(engine::reflection::ClassBuilder<GUIButton, GUIVisibleControl>& c);

    bool clickable = true;
    GUIImageParams disabled;
    GUIImageParams normal;
    GUIImageParams hover;
    GUIImageParams pressed;
    engine::Ref<engine::AudioClip> hoverSound;
    engine::Ref<engine::AudioClip> clickSound;
    InputTrigger trigger;
    std::string message{LegacyGUITexts::DefaultButtonMessage};
    std::string parameter;
    engine::Ref<engine::Transform> target;  // none: the button's own object

    // Sent with the message in place of the parameter when set (a choice's response, say).
    engine::reflection::Value data;

    engine::GUIStyle GetDefaultGUIStyle() override;
    void DrawSelf(engine::Vector2 relativeMousePosition) override;
    void Update() override;
    // Click sound, then the message with data, else parameter, else this button, to every
    // component of the receiver; no receiver is no error.
    void Click();
    bool hovering() const { return hovering_; }

private:
    bool hovering_ = false;
};

}  // namespace dialogue

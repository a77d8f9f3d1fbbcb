#pragma once
// Draws a bark's text over its speaker with the immediate-mode GUI. Its bark UI enables it only
// while a bark shows, so the engine calls its OnGUI only then.

#include <optional>
#include <string>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace dialogue {

class UnityBarkUIOnGUI : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityBarkUIOnGUI, engine::MonoBehaviour>& c);

    // World offset added to the text position.
    engine::Vector3 offset;
    // Wrap width in pixels; below 1, no limit.
    float maxWidth = 0.0f;
    engine::Ref<engine::GUISkin> guiSkin;
    std::string guiStyleName;

    // The line's text (with the speaker's name first when asked), at full opacity; enables the
    // component. The duration is the bark UI's business.
    void Show(const Subtitle& subtitle, engine::GUISkin* skin, const std::string& styleName, TextStyle style,
              bool includeName, engine::Transform* position, float duration, engine::Color styleColor);
    void Show(const Subtitle& subtitle, engine::GUISkin* skin, const std::string& styleName, TextStyle style,
              bool includeName, engine::Transform* position, float duration) {
        Show(subtitle, skin, styleName, style, includeName, position, duration, engine::Color::black);
    }
    // Fades the text out over game time, then disables the component.
    engine::IEnumerator FadeOut(float duration);
    void UpdateScreenPosition();

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    engine::Vector3 WorldPosition() const { return worldPosition; }
    void setWorldPosition(engine::Vector3 value) { worldPosition = value; }
    engine::Vector3 ScreenPosition() const { return screenPosition; }
    engine::Vector3 HeadOffset() const { return headOffset; }
    const std::string& Message() const { return message; }
    float Alpha() const { return alpha; }
    engine::Vector2 Size() const { return size; }

    // Placeholders: the speaker's name, the text.
    static constexpr std::string_view NameAndTextFormat = "{0}: {1}";

private:
    std::optional<engine::GUIStyle> guiStyle;  // prepared at the first draw of a text
    FormattedText formattedText;
    TextStyle textStyle = TextStyle::None;
    engine::Color textStyleColor = engine::Color::black;
    engine::Vector2 size;
    std::string message;
    float alpha = 1.0f;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> textPosition;
    engine::Vector3 headOffset;
    engine::Vector3 screenPosition;
    engine::Vector3 worldPosition;
};

}  // namespace dialogue

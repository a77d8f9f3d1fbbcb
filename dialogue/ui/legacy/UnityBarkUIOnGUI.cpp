/*
 * Places and draws one text in screen space. Show stores the line, drops the cached style and
 * enables the component; the first OnGUI after that builds the style and measures the text, and
 * later calls reuse both. The position is worked out again on each draw, so the text follows a
 * moving speaker or camera. FadeOut lowers the alpha that OnGUI copies into the style, then
 * disables the component.
 */
#include "dialogue/ui/legacy/UnityBarkUIOnGUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void UnityBarkUIOnGUI::Describe(engine::reflection::ClassBuilder<UnityBarkUIOnGUI, engine::MonoBehaviour>& c) {
    c.field("offset", &UnityBarkUIOnGUI::offset);
    c.field("maxWidth", &UnityBarkUIOnGUI::maxWidth);
    c.field("guiSkin", &UnityBarkUIOnGUI::guiSkin);
    c.field("guiStyleName", &UnityBarkUIOnGUI::guiStyleName);
}

namespace {

// Height of the character's top above its origin, from the first shape it has.
float CharacterHeight(engine::GameObject* go) {
    if (auto* controller = go->GetComponent<engine::CharacterController>()) return controller->height();
    if (auto* capsule = go->GetComponent<engine::CapsuleCollider>()) return capsule->height();
    if (auto* box = go->GetComponent<engine::BoxCollider>()) return box->center().y + box->size().y;
    if (auto* sphere = go->GetComponent<engine::SphereCollider>()) return sphere->center().y + sphere->radius();
    return 0.0f;
}

}  // namespace

void UnityBarkUIOnGUI::Awake() {
    // Taken once here: a later change to offset moves text placed at a text position, but not text
    // placed over the head.
    headOffset = engine::Vector3(0.0f, CharacterHeight(gameObject()), 0.0f) + offset;
    setEnabled(false);
}

void UnityBarkUIOnGUI::Start() { myTransform = transform(); }

void UnityBarkUIOnGUI::Show(const Subtitle& subtitle, engine::GUISkin* skin, const std::string& styleName,
                            TextStyle style, bool includeName, engine::Transform* position, float duration,
                            engine::Color styleColor) {
    message = includeName ? engine::StringFormat::Format(NameAndTextFormat, subtitle.speakerInfo.Name(),
                                                         subtitle.formattedText.text)
                          : subtitle.formattedText.text;
    guiSkin = skin;
    guiStyleName = styleName;
    textStyle = style;
    textStyleColor = styleColor;
    textPosition = position;
    formattedText = subtitle.formattedText;
    // The cached formatting and size belong to the previous text, so the next draw must prepare
    // them again.
    guiStyle.reset();
    alpha = 1.0f;
    UpdateScreenPosition();
    setEnabled(true);
}

void UnityBarkUIOnGUI::UpdateScreenPosition() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Show can run before Start has stored the transform.
    if (!myTransform) myTransform = transform();
    worldPosition = textPosition ? textPosition->position() + offset : myTransform->position() + headOffset;
    screenPosition = camera->WorldToScreenPoint(worldPosition);
}

void UnityBarkUIOnGUI::OnGUI() {
    engine::GUI::setSkin(UnityGUITools::GetValidGUISkin(guiSkin.get()));
    if (!guiStyle) {
        guiStyle = UnityGUITools::GetGUIStyle(guiStyleName, engine::GUI::skin()->label);
        UnityGUITools::ApplyFormatting(&formattedText, &*guiStyle);
        guiStyle->alignment = engine::TextAnchor::UpperCenter;
        const engine::GUIContent content(message);
        size = guiStyle->CalcSize(content);
        // With maxWidth 300, a text 450 wide becomes 300 wide and as high as the style needs at
        // that width; one 200 wide keeps its own size.
        if (maxWidth >= 1.0f && size.x > maxWidth) size = engine::Vector2(maxWidth, guiStyle->CalcHeight(content, maxWidth));
    }
    UpdateScreenPosition();
    guiStyle->normal.textColor.a = alpha;
    // Without a camera there is no place for the text; behind the camera it is not seen.
    if (!engine::Camera::main() || screenPosition.z < 0.0f) return;
    // Screen points count y up from the bottom, GUI rectangles down from the top. On a screen 1080
    // high, a 200 by 40 text at point (960, 700) gets x 860 and y 1080 - 700 - 20 = 360.
    const engine::Rect rect(screenPosition.x - size.x / 2.0f,
                            static_cast<float>(engine::Screen::height()) - screenPosition.y - size.y / 2.0f, size.x,
                            size.y);
    UnityGUITools::DrawText(rect, message, *guiStyle, textStyle, textStyleColor);
}

engine::IEnumerator UnityBarkUIOnGUI::FadeOut(float duration) {
    const engine::Ref<UnityBarkUIOnGUI> self(this);
    const float start = engine::Time::time();
    const float end = start + duration;
    while (engine::Time::time() < end) {
        // With a duration of 0.5, alpha is 0.75 after 0.125 seconds. A duration of 0 never enters
        // the loop, so nothing is divided by zero.
        alpha = 1.0f - std::clamp((engine::Time::time() - start) / duration, 0.0f, 1.0f);
        co_await nullptr;
        // The component may be destroyed while the coroutine waits, so no member may be touched
        // before this test.
        if (!self) co_return;
    }
    setEnabled(false);
}

}  // namespace dialogue

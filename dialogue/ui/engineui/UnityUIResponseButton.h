#pragma once
// One choice of the engine-UI response menu: an engine button that carries its response and,
// when clicked, sends it to the dialogue UI.

#include <optional>
#include <string>

#include "dialogue/core/conversation/Response.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIResponseButton : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIResponseButton, engine::MonoBehaviour>& c);

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Color defaultColor = engine::Color::white;
    bool setLabelColor = true;

    bool isVisible = false;
    std::optional<Response> response;
    engine::Ref<engine::Transform> target;

    std::string Text() const;
    // Without the typewriter's codes.
    void setText(const std::string& value);
    bool isClickable() const;
    void setIsClickable(bool value);

    void Reset();
    void SetFormattedText(const FormattedText* formattedText);
    void SetUnformattedText(const std::string& text);
    virtual void SetColor(engine::Color color);
    // Sends the response to the target's dialogue UI.
    void OnClick();

private:
    // The button's transition tints only its background; the label follows it here, so that a
    // disabled response reads as disabled.
    void applyLabelColor();
    engine::Color labelColor_ = engine::Color::white;
    bool labelColorKnown_ = false;
};

// Clicks the selectable on its object when its key or input button goes down, unless dialogue
// input is off.
class UIButtonKeyTrigger : public engine::MonoBehaviour {
public:
    engine::KeyCode key = engine::KeyCode::None;
    std::string buttonName;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Selectable> selectable_;
};

}  // namespace dialogue

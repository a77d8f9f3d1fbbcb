#pragma once
// One choice of the widget-kit response menu: a kit button that carries its response and, when
// clicked, sends it to the dialogue UI.

#include <optional>
#include <string>

#include "dialogue/core/conversation/Response.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"

namespace dialogue {

class NGUIResponseButton : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIResponseButton, engine::MonoBehaviour>& c);

    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::UILabel> label;
    engine::Color defaultColor = engine::Color::white;
    bool setButtonColor = true;
    bool setLabelColor = true;

    bool isVisible = false;
    std::optional<Response> response;
    engine::Ref<engine::Transform> target;

    std::string Text() const;
    void setText(const std::string& value);
    // The kit button's enabled state.
    bool isClickable() const;
    void setIsClickable(bool value);

    void Reset();
    void SetFormattedText(const FormattedText* formattedText);
    void SetUnformattedText(const std::string& text);
    virtual void SetColor(engine::Color color);
    // Wired to the kit button's click: sends the response to the target's dialogue UI.
    void OnClick();
};

}  // namespace dialogue

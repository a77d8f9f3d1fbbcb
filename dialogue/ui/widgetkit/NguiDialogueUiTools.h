#pragma once
// Helpers shared by the widget-kit dialogue user interfaces.

#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
class UILabel;
}  // namespace engine

namespace dialogue {

class NguiDialogueUiTools {
public:
    // Switches an object with the kit's activation (children come up with it) only when its own
    // active flag differs; nothing for none.
    static void SetVisible(engine::GameObject* go, bool visible);
    // The object of a component, when there is one.
    static void SetVisible(const engine::Component* component, bool visible);
    // The engine's rich-text codes (bold, italic, colour, size) in the kit's own markup when
    // `encoding` is on ([b], [i], [rrggbb]...[-]), dropped otherwise; other text is kept as it is.
    static std::string ToKitMarkup(std::string_view richText, bool encoding);
    // Sets a label's text with its rich-text codes made the label's own markup, or none.
    static void SetLabelText(engine::UILabel* label, std::string_view text);
};

}  // namespace dialogue

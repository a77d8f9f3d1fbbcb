/*
 * Turns rich-text codes into the widget kit's markup and switches widgets on and off. ToKitMarkup
 * copies plain characters and replaces each tag it knows, with KitColour supplying the colour
 * codes. SetLabelText picks the mode from the label's own encoding setting.
 */
#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UILabel.h"

#include <cctype>
#include <vector>

namespace dialogue {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// True for an empty string too; KitColour checks the length first.
bool IsHex(std::string_view s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "#rrggbb" or "#rrggbbaa" as the kit's colour code; empty for names and anything else.
std::string KitColour(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    if (value.empty() || value.front() != '#') return {};
    std::string hex = Lower(value.substr(1));
    if ((hex.size() != 6 && hex.size() != 8) || !IsHex(hex)) return {};
    // Full alpha adds nothing: "#FF0000FF" becomes [ff0000], while "#FF000080" keeps its alpha as
    // [ff000080].
    if (hex.size() == 8 && hex.substr(6) == "ff") hex.resize(6);
    return "[" + hex + "]";
}

}  // namespace

std::string NguiDialogueUiTools::ToKitMarkup(std::string_view text, bool encoding) {
    std::string out;
    out.reserve(text.size());
    // Whether each open colour code put a kit colour on the stack, so that its closing pops it.
    std::vector<bool> colours;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        const std::string tag = Lower(text.substr(i + 1, close - i - 1));
        const std::string_view original = text.substr(i + 1, close - i - 1);
        std::string replacement;
        bool known = true;
        if (tag == "b" || tag == "i" || tag == "/b" || tag == "/i") {
            replacement = "[" + tag + "]";
        } else if (tag.starts_with("color=")) {
            replacement = KitColour(original.substr(6));
            colours.push_back(!replacement.empty());
        } else if (tag == "/color") {
            // Take green as a hex code nested in red by name: the name pushed false and the hex
            // true, so the inner closing writes [-] and the outer one writes nothing. A closing
            // without an opening is dropped.
            if (!colours.empty()) {
                if (colours.back()) replacement = "[-]";
                colours.pop_back();
            }
        } else if (tag.starts_with("size=") || tag == "/size" || tag.starts_with("material=") || tag == "/material" ||
                   tag.starts_with("quad")) {
            // No kit counterpart: dropped.
        } else {
            known = false;
        }
        // Only the '<' is copied and the scan goes on at the next character. In "a < b" with a
        // bold tag further on, the span up to that tag's '>' is unknown, yet the bold tag itself
        // is still found.
        if (!known) {
            out += text[i++];
            continue;
        }
        if (encoding) out += replacement;
        i = close + 1;
    }
    return out;
}

void NguiDialogueUiTools::SetLabelText(engine::UILabel* label, std::string_view text) {
    if (label) label->setText(ToKitMarkup(text, label->supportEncoding()));
}

void NguiDialogueUiTools::SetVisible(engine::GameObject* go, bool visible) {
    if (!go || go->activeSelf() == visible) return;
    engine::NGUITools::SetActive(go, visible);
}

void NguiDialogueUiTools::SetVisible(const engine::Component* component, bool visible) {
    if (component) SetVisible(component->gameObject(), visible);
}

}  // namespace dialogue

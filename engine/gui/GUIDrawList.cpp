/*
 * Answers queries about the recorded draws by scanning the list in the shared GUI state from front
 * to end, with no index or cache. The lookups all read through commands(), which joins the GUI to
 * the main loop before handing out the list. Pointers returned by the searches lead into that same
 * list, so they must not be kept once it is emptied or grows.
 */
#include "engine/gui/GUIDrawList.h"

#include "engine/gui/GUISystem.h"

namespace engine {

const char* ToString(GUIDrawKind kind) {
    switch (kind) {
        case GUIDrawKind::Label:
            return "Label";
        case GUIDrawKind::Box:
            return "Box";
        case GUIDrawKind::Button:
            return "Button";
        case GUIDrawKind::RepeatButton:
            return "RepeatButton";
        case GUIDrawKind::Toggle:
            return "Toggle";
        case GUIDrawKind::TextField:
            return "TextField";
        case GUIDrawKind::TextArea:
            return "TextArea";
        case GUIDrawKind::PasswordField:
            return "PasswordField";
        case GUIDrawKind::HorizontalSlider:
            return "HorizontalSlider";
        case GUIDrawKind::HorizontalSliderThumb:
            return "HorizontalSliderThumb";
        case GUIDrawKind::VerticalSlider:
            return "VerticalSlider";
        case GUIDrawKind::VerticalSliderThumb:
            return "VerticalSliderThumb";
        case GUIDrawKind::HorizontalScrollbar:
            return "HorizontalScrollbar";
        case GUIDrawKind::HorizontalScrollbarThumb:
            return "HorizontalScrollbarThumb";
        case GUIDrawKind::VerticalScrollbar:
            return "VerticalScrollbar";
        case GUIDrawKind::VerticalScrollbarThumb:
            return "VerticalScrollbarThumb";
        case GUIDrawKind::Window:
            return "Window";
        case GUIDrawKind::Group:
            return "Group";
        case GUIDrawKind::ScrollView:
            return "ScrollView";
        case GUIDrawKind::Texture:
            return "Texture";
        case GUIDrawKind::Style:
            return "Style";
    }
    // Reached only by a value outside the cases above; a new kind needs its own case or it is
    // reported as this.
    return "Unknown";
}

const std::vector<GUIDrawCommand>& GUIDrawList::commands() {
    detail::EnsureGUIHooks();
    return detail::gui().drawList;
}

std::vector<std::string> GUIDrawList::texts() {
    std::vector<std::string> out;
    // Strings are copied, so the result stays usable after the list changes.
    for (const GUIDrawCommand& c : commands())
        if (!c.text.empty()) out.push_back(c.text);
    return out;
}

// An empty text matches the first draw of the kind that has no text.
const GUIDrawCommand* GUIDrawList::Find(GUIDrawKind kind, std::string_view text) {
    for (const GUIDrawCommand& c : commands())
        if (c.kind == kind && c.text == text) return &c;
    return nullptr;
}

// With duplicates the earliest draw wins: if a Label and then a Button show "OK", this gives the
// Label, while Find with Button gives the Button.
const GUIDrawCommand* GUIDrawList::FindText(std::string_view text) {
    for (const GUIDrawCommand& c : commands())
        if (c.text == text) return &c;
    return nullptr;
}

std::vector<const GUIDrawCommand*> GUIDrawList::FindAll(GUIDrawKind kind) {
    std::vector<const GUIDrawCommand*> out;
    for (const GUIDrawCommand& c : commands())
        if (c.kind == kind) out.push_back(&c);
    return out;
}

// Builds the whole pointer vector just to take its size.
int GUIDrawList::Count(GUIDrawKind kind) { return static_cast<int>(FindAll(kind).size()); }

}  // namespace engine

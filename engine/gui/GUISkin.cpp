/*
 * Fills a skin with default styles, keeps one shared fallback skin and finds styles by name
 * without regard to case. The constructor that takes a name applies the defaults, so both Create
 * and the fallback start from them, while the copy constructor takes its values from the source
 * skin. Create gives ownership to the World and returns a plain pointer; the fallback is also held
 * in a function-local static. FindStyle gives null for an unknown name, and GetStyle turns that
 * null into a warning and a shared error style, so its callers get a reference either way.
 */
#include "engine/gui/GUISkin.h"

#include <cctype>
#include <memory>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The length test comes first so that b[i] stays in range. The casts matter because tolower is
// undefined for a negative char. "Button" matches "button", but "button " with a trailing space
// does not.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Settings not passed in keep GUIStyle's own defaults, such as rich text on and stretchWidth true.
GUIStyle MakeStyle(const char* name, RectOffset padding, RectOffset margin, TextAnchor alignment, bool wordWrap) {
    GUIStyle s;
    s.name = name;
    s.padding = padding;
    s.margin = margin;
    s.alignment = alignment;
    s.wordWrap = wordWrap;
    // A GUIStyleState starts with black text, so all eight states are set; a state left out would
    // turn its text black when the control entered it.
    for (GUIStyleState* state :
         {&s.normal, &s.hover, &s.active, &s.focused, &s.onNormal, &s.onHover, &s.onActive, &s.onFocused})
        state->textColor = Color::white;
    return s;
}

// Each name written here repeats the key FindStyle uses for that member, but FindStyle does not
// read it. Renaming a built-in style at run time therefore changes what is reported for draws, not
// how the style is found.
void ApplyBuiltinStyles(GUISkin& skin) {
    skin.box = MakeStyle("box", {4, 4, 4, 4}, {4, 4, 4, 4}, TextAnchor::UpperCenter, true);
    skin.button = MakeStyle("button", {6, 6, 4, 4}, {4, 4, 4, 4}, TextAnchor::MiddleCenter, false);
    skin.toggle = MakeStyle("toggle", {18, 2, 2, 2}, {4, 4, 4, 4}, TextAnchor::MiddleLeft, false);
    skin.label = MakeStyle("label", {2, 2, 2, 2}, {4, 4, 4, 4}, TextAnchor::UpperLeft, true);
    skin.textField = MakeStyle("textfield", {3, 3, 3, 3}, {4, 4, 4, 4}, TextAnchor::UpperLeft, false);
    skin.textField.clipping = TextClipping::Clip;
    skin.textArea = MakeStyle("textarea", {3, 3, 3, 3}, {4, 4, 4, 4}, TextAnchor::UpperLeft, true);
    skin.textArea.clipping = TextClipping::Clip;
    skin.window = MakeStyle("window", {8, 8, 20, 8}, {0, 0, 0, 0}, TextAnchor::UpperCenter, false);
    skin.horizontalSlider = MakeStyle("horizontalslider", {}, {4, 4, 4, 4}, TextAnchor::UpperLeft, false);
    skin.horizontalSlider.fixedHeight = 12.0f;
    skin.horizontalSliderThumb = MakeStyle("horizontalsliderthumb", {}, {}, TextAnchor::UpperLeft, false);
    // With both sizes fixed, CalcScreenSize gives 10 by 12 whatever the content is.
    skin.horizontalSliderThumb.fixedWidth = 10.0f;
    skin.horizontalSliderThumb.fixedHeight = 12.0f;
    skin.verticalSlider = MakeStyle("verticalslider", {}, {4, 4, 4, 4}, TextAnchor::UpperLeft, false);
    skin.verticalSlider.fixedWidth = 12.0f;
    // The defaults stretch the width and not the height. A vertical control needs the reverse, so
    // that it grows along its length and stays 12 wide.
    skin.verticalSlider.stretchWidth = false;
    skin.verticalSlider.stretchHeight = true;
    skin.verticalSliderThumb = MakeStyle("verticalsliderthumb", {}, {}, TextAnchor::UpperLeft, false);
    skin.verticalSliderThumb.fixedWidth = 12.0f;
    skin.verticalSliderThumb.fixedHeight = 10.0f;
    skin.horizontalScrollbar = MakeStyle("horizontalscrollbar", {}, {}, TextAnchor::UpperLeft, false);
    skin.horizontalScrollbar.fixedHeight = 15.0f;
    skin.horizontalScrollbarThumb = MakeStyle("horizontalscrollbarthumb", {}, {}, TextAnchor::UpperLeft, false);
    // Only the thickness is fixed; the length is left open.
    skin.horizontalScrollbarThumb.fixedHeight = 15.0f;
    skin.horizontalScrollbarLeftButton =
        MakeStyle("horizontalscrollbarleftbutton", {}, {}, TextAnchor::UpperLeft, false);
    skin.horizontalScrollbarRightButton =
        MakeStyle("horizontalscrollbarrightbutton", {}, {}, TextAnchor::UpperLeft, false);
    skin.verticalScrollbar = MakeStyle("verticalscrollbar", {}, {}, TextAnchor::UpperLeft, false);
    skin.verticalScrollbar.fixedWidth = 15.0f;
    skin.verticalScrollbar.stretchWidth = false;
    skin.verticalScrollbar.stretchHeight = true;
    skin.verticalScrollbarThumb = MakeStyle("verticalscrollbarthumb", {}, {}, TextAnchor::UpperLeft, false);
    skin.verticalScrollbarThumb.fixedWidth = 15.0f;
    skin.verticalScrollbarUpButton = MakeStyle("verticalscrollbarupbutton", {}, {}, TextAnchor::UpperLeft, false);
    skin.verticalScrollbarDownButton = MakeStyle("verticalscrollbardownbutton", {}, {}, TextAnchor::UpperLeft, false);
    skin.scrollView = MakeStyle("scrollview", {}, {}, TextAnchor::UpperLeft, false);
}

struct BuiltinSkin {
    Ref<GUISkin> skin;
};

BuiltinSkin& builtinState() {
    static BuiltinSkin s;
    return s;
}

}  // namespace

// The raw pointer is read before the move, because the unique_ptr is empty afterwards. The caller
// does not own the result and must not delete it.
GUISkin* GUISkin::Create(std::string name) {
    auto skin = std::make_unique<GUISkin>(std::move(name));
    GUISkin* raw = skin.get();
    detail::World::get().adoptAsset(std::move(skin));
    return raw;
}

// The Ref is tested on each call, not just the first. Once it has gone empty a new skin is made,
// and changes made to the earlier one are not carried over.
GUISkin* GUISkin::builtin() {
    BuiltinSkin& s = builtinState();
    if (!s.skin) s.skin = Ref<GUISkin>(Create("BuiltinSkin"));
    return s.skin.get();
}

GUISkin::GUISkin(std::string name) : Object(std::move(name)) { ApplyBuiltinStyles(*this); }

// Each member is listed by hand. A field added to the class must be added here too, or copies will
// silently get its default value.
GUISkin::GUISkin(const GUISkin& other)
    : Object(other),
      font(other.font),
      box(other.box),
      button(other.button),
      toggle(other.toggle),
      label(other.label),
      textField(other.textField),
      textArea(other.textArea),
      window(other.window),
      horizontalSlider(other.horizontalSlider),
      horizontalSliderThumb(other.horizontalSliderThumb),
      verticalSlider(other.verticalSlider),
      verticalSliderThumb(other.verticalSliderThumb),
      horizontalScrollbar(other.horizontalScrollbar),
      horizontalScrollbarThumb(other.horizontalScrollbarThumb),
      horizontalScrollbarLeftButton(other.horizontalScrollbarLeftButton),
      horizontalScrollbarRightButton(other.horizontalScrollbarRightButton),
      verticalScrollbar(other.verticalScrollbar),
      verticalScrollbarThumb(other.verticalScrollbarThumb),
      verticalScrollbarUpButton(other.verticalScrollbarUpButton),
      verticalScrollbarDownButton(other.verticalScrollbarDownButton),
      scrollView(other.scrollView),
      customStyles(other.customStyles),
      settings(other.settings) {}

const GUIStyle* GUISkin::FindStyle(std::string_view styleName) const {
    return const_cast<GUISkin*>(this)->FindStyle(styleName);
}

// The table holds addresses inside this very skin, so it is built on each call. A returned pointer
// lasts no longer than the skin, and one into customStyles also ends when that vector reallocates.
GUIStyle* GUISkin::FindStyle(std::string_view styleName) {
    const std::pair<const char*, GUIStyle*> builtins[] = {
        {"box", &box},
        {"button", &button},
        {"toggle", &toggle},
        {"label", &label},
        {"textfield", &textField},
        {"textarea", &textArea},
        {"window", &window},
        {"horizontalslider", &horizontalSlider},
        {"horizontalsliderthumb", &horizontalSliderThumb},
        {"verticalslider", &verticalSlider},
        {"verticalsliderthumb", &verticalSliderThumb},
        {"horizontalscrollbar", &horizontalScrollbar},
        {"horizontalscrollbarthumb", &horizontalScrollbarThumb},
        {"horizontalscrollbarleftbutton", &horizontalScrollbarLeftButton},
        {"horizontalscrollbarrightbutton", &horizontalScrollbarRightButton},
        {"verticalscrollbar", &verticalScrollbar},
        {"verticalscrollbarthumb", &verticalScrollbarThumb},
        {"verticalscrollbarupbutton", &verticalScrollbarUpButton},
        {"verticalscrollbardownbutton", &verticalScrollbarDownButton},
        {"scrollview", &scrollView},
    };
    // Built-in keys are tried first, so a custom style named "Button" is not reachable by name.
    // Among custom styles with equal names, the first one wins.
    for (const auto& [key, style] : builtins)
        if (SameName(key, styleName)) return style;
    for (GUIStyle& style : customStyles)
        if (SameName(style.name, styleName)) return &style;
    return nullptr;
}

GUIStyle& GUISkin::GetStyle(std::string_view styleName) {
    if (GUIStyle* style = FindStyle(styleName)) return *style;
    Debug::LogWarning("Unable to find style '" + std::string(styleName) + "' in skin '" + name() + "'", this);
    return errorStyle();
}

// One object serves all failed lookups, so a write through this reference shows up in each later
// one. Only the normal state is red; the other states keep the default black.
GUIStyle& GUISkin::errorStyle() {
    static GUIStyle error = [] {
        GUIStyle s;
        s.name = "StyleNotFoundError";
        s.normal.textColor = Color::red;
        return s;
    }();
    return error;
}

}  // namespace engine

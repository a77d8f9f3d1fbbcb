#pragma once
// GUISkin: the set of styles the GUI controls draw with, plus named custom styles. Skins are
// assets the engine owns (GUISkin::Create). The built-in skin is the one GUI.skin gives when no
// other is set; its styles are the stand-in's own (white text, the paddings documented below).
//
// Built-in skin: label padding 2 and margin 4, word wrap; button padding (6, 6, 4, 4), margin 4,
// centred; toggle padding (18, 2, 2, 2), margin 4, middle left; box padding 4, margin 4, upper
// centre, word wrap; text field and area padding 3, margin 4 (the area wraps); window padding
// (8, 8, 20, 8), upper centre; sliders 12 thick with 10-long thumbs; scrollbars 15 thick with
// thumbs of at least 10.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"

namespace engine {

struct GUISettings {
    bool doubleClickSelectsWord = true;
    bool tripleClickSelectsLine = true;
    Color cursorColor = Color::white;
    float cursorFlashSpeed = -1.0f;
    Color selectionColor{0.5f, 0.5f, 1.0f, 1.0f};
};

class GUISkin final : public Object {
public:
    // A new skin with the built-in skin's styles.
    static GUISkin* Create(std::string name = "GUISkin");
    // The skin GUI.skin falls back to; made again after a reset.
    static GUISkin* builtin();

    explicit GUISkin(std::string name);
    GUISkin(const GUISkin& other);

    Ref<Font> font;
    GUIStyle box;
    GUIStyle button;
    GUIStyle toggle;
    GUIStyle label;
    GUIStyle textField;
    GUIStyle textArea;
    GUIStyle window;
    GUIStyle horizontalSlider;
    GUIStyle horizontalSliderThumb;
    GUIStyle verticalSlider;
    GUIStyle verticalSliderThumb;
    GUIStyle horizontalScrollbar;
    GUIStyle horizontalScrollbarThumb;
    GUIStyle horizontalScrollbarLeftButton;
    GUIStyle horizontalScrollbarRightButton;
    GUIStyle verticalScrollbar;
    GUIStyle verticalScrollbarThumb;
    GUIStyle verticalScrollbarUpButton;
    GUIStyle verticalScrollbarDownButton;
    GUIStyle scrollView;
    std::vector<GUIStyle> customStyles;
    GUISettings settings;

    // A style by name, ignoring case: the built-in ones by their engine names ("button",
    // "textfield", ...), then the custom ones by their own names. Null when there is none.
    GUIStyle* FindStyle(std::string_view styleName);
    const GUIStyle* FindStyle(std::string_view styleName) const;
    // As FindStyle; a missing name logs a warning and gives the error style.
    GUIStyle& GetStyle(std::string_view styleName);

    // The style a missing name gives.
    static GUIStyle& errorStyle();
};

}  // namespace engine

#pragma once
// GUIStyle: how a control looks and measures its content: font, size and style of the text,
// alignment, wrapping, rich text, padding, margin, border, clipping, the states' colours and
// backgrounds, and fixed sizes. Sizes come from the stand-in's text metrics (TextMetrics.h).
// Styles are values: copying one copies every setting (the engine's copy constructor).

#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/Font.h"
#include "engine/gui/FontStyle.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyleState.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/TextMetrics.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TextClipping { Overflow = 0, Clip = 1 };

enum class ImagePosition { ImageLeft = 0, ImageAbove = 1, ImageOnly = 2, TextOnly = 3 };

class GUIStyle {
public:
    GUIStyle() = default;
    GUIStyle(const GUIStyle&) = default;
    GUIStyle& operator=(const GUIStyle&) = default;

    // The empty style: no padding, margins, backgrounds or text colour.
    static const GUIStyle none;

    std::string name;
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;
    GUIStyleState focused;
    GUIStyleState onNormal;
    GUIStyleState onHover;
    GUIStyleState onActive;
    GUIStyleState onFocused;
    RectOffset border;
    RectOffset margin;
    RectOffset padding;
    RectOffset overflow;
    Ref<Font> font;
    int fontSize = 0;  // 0: the font's size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    Vector2 contentOffset;
    float fixedWidth = 0.0f;   // 0: measured
    float fixedHeight = 0.0f;  // 0: measured
    bool stretchWidth = true;
    bool stretchHeight = false;

    // Height of one line of text in this style.
    float lineHeight() const;
    bool isHeightDependantOnWidth() const noexcept {
        return fixedHeight == 0.0f && wordWrap && imagePosition != ImagePosition::ImageOnly;
    }

    // Size of the content with padding, without wrapping; fixed sizes win.
    Vector2 CalcSize(const GUIContent& content) const;
    // Height of the content at a width, wrapping when the style wraps; fixed height wins.
    float CalcHeight(const GUIContent& content, float width) const;
    // The narrowest width wrapping allows (the widest word) and the width without wrapping.
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    // A content size with this style's padding added; fixed sizes win.
    Vector2 CalcScreenSize(Vector2 contentSize) const;
    // Where the caret before character `cursorStringIndex` stands when the content is drawn at
    // `position` (first line of the text only).
    Vector2 GetCursorPixelPosition(Rect position, const GUIContent& content, int cursorStringIndex) const;
    // The character index nearest to a point inside `position`.
    int GetCursorStringIndex(Rect position, const GUIContent& content, Vector2 cursorPixelPosition) const;

    // Records a draw of the style in the current repaint pass.
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;
    void Draw(Rect position, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // States from the GUI: hover when the mouse is over it (and nothing else is held), active
    // while the control is held, focused while it has keyboard focus.
    void Draw(Rect position, const GUIContent& content, int controlID, bool on = false) const;

    // Text settings of this style for measuring, wrapping at `wrapWidth` when it wraps.
    TextSettings textSettings(float wrapWidth = 0.0f) const;
    // The state drawn for the given flags.
    const GUIStyleState& stateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;

    std::string ToString() const { return "GUIStyle '" + name + "'"; }
};

inline const GUIStyle GUIStyle::none{};

}  // namespace engine

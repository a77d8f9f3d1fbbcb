/*
 * Measures content in a style, converts between caret indexes and points, and issues the style's
 * draws. Measuring starts from textSettings, lets TextMetrics size the text, then adds the image
 * and padding unless a fixed size applies. Drawing works only during a Repaint event: the Draw
 * overloads have StyleCommand build a command and pass it to Record.
 */
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUISystem.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The style's own font comes first, then the current skin's during a GUI pass, or the built-in
// skin's outside one. The result can be null, since a skin starts without a font.
const Font* FontOf(const GUIStyle& style) {
    if (const Font* f = style.font.get()) return f;
    // The current skin's font, as the engine falls back to it.
    if (detail::InGUIPass()) return detail::CurrentSkin().font.get();
    return GUISkin::builtin()->font.get();
}

Vector2 ImageSize(const GUIContent& content) {
    if (const Texture* t = content.image.get())
        return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    return Vector2::zero;
}

}  // namespace

TextSettings GUIStyle::textSettings(float wrapWidth) const {
    TextSettings s;
    s.font = FontOf(*this);
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.richText = richText;
    s.wordWrap = wordWrap;
    s.wrapWidth = wrapWidth;
    return s;
}

float GUIStyle::lineHeight() const {
    const Font* font = FontOf(*this);
    return TextMetrics::LineHeight(font, TextMetrics::EffectiveSize(font, fontSize));
}

// For a 16 by 16 image left of 40 by 13 text, the content is 56 by 16, and a padding of 2 on each
// side makes it 60 by 20. Above the text, the same image gives 40 by 29 before padding. The
// empty-text checks stop a lone image from growing by the height measured for an empty string.
Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    TextSettings s = textSettings();
    s.wordWrap = false;
    Vector2 text = TextMetrics::Measure(content.text, s);
    Vector2 image = ImageSize(content);
    bool hasImage = content.image.get() != nullptr;
    Vector2 size = text;
    switch (imagePosition) {
        case ImagePosition::ImageLeft:
            if (hasImage)
                size = {image.x + (content.text.empty() ? 0.0f : text.x),
                        std::max(image.y, content.text.empty() ? 0.0f : text.y)};
            break;
        case ImagePosition::ImageAbove:
            if (hasImage) size = {std::max(image.x, text.x), image.y + (content.text.empty() ? 0.0f : text.y)};
            break;
        case ImagePosition::ImageOnly:
            size = image;
            break;
        case ImagePosition::TextOnly:
            break;
    }
    return CalcScreenSize(size);
}

// Each axis is decided separately, and a fixed size replaces the padded size instead of adding to
// it: a fixedWidth of 12 gives 12 even with padding.
Vector2 GUIStyle::CalcScreenSize(Vector2 contentSize) const {
    return {fixedWidth != 0.0f ? fixedWidth : contentSize.x + static_cast<float>(padding.horizontal()),
            fixedHeight != 0.0f ? fixedHeight : contentSize.y + static_cast<float>(padding.vertical())};
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight != 0.0f) return fixedHeight;
    Vector2 image = ImageSize(content);
    bool hasImage = content.image.get() != nullptr;
    if (imagePosition == ImagePosition::ImageOnly) return image.y + static_cast<float>(padding.vertical());
    // Padding and a left image take room from the text before it wraps. At width 200, with 4 of
    // horizontal padding and a 32 wide image, the text wraps at 164.
    float textWidth = width - static_cast<float>(padding.horizontal());
    if (hasImage && imagePosition == ImagePosition::ImageLeft) textWidth -= image.x;
    Vector2 text = TextMetrics::Measure(content.text, textSettings(textWidth));
    float h = text.y;
    if (hasImage && imagePosition == ImagePosition::ImageLeft) h = std::max(h, image.y);
    if (hasImage && imagePosition == ImagePosition::ImageAbove) h += image.y;
    return h + static_cast<float>(padding.vertical());
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const {
    if (fixedWidth != 0.0f) {
        minWidth = maxWidth = fixedWidth;
        return;
    }
    maxWidth = CalcSize(content).x;
    if (!wordWrap || imagePosition == ImagePosition::ImageOnly) {
        minWidth = maxWidth;
        return;
    }
    float word = TextMetrics::LongestWordWidth(content.text, textSettings());
    float image = imagePosition == ImagePosition::ImageLeft ? ImageSize(content).x : 0.0f;
    // The cap keeps minWidth from exceeding maxWidth. With a longest word of 32, no image and 4 of
    // padding, the minimum is 36.
    minWidth = std::min(maxWidth, word + image + static_cast<float>(padding.horizontal()));
}

// Uses the same origin as GetCursorStringIndex, namely left padding plus contentOffset. Change
// both together, or a click will no longer land on the caret it asks for.
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, const GUIContent& content, int cursorStringIndex) const {
    TextSettings s = textSettings();
    s.wordWrap = false;
    float x = position.x + static_cast<float>(padding.left) + contentOffset.x +
              TextMetrics::PrefixWidth(content.text, cursorStringIndex, s);
    float y = position.y + static_cast<float>(padding.top) + contentOffset.y;
    return {x, y};
}

int GUIStyle::GetCursorStringIndex(Rect position, const GUIContent& content, Vector2 cursorPixelPosition) const {
    TextSettings s = textSettings();
    s.wordWrap = false;
    float x = cursorPixelPosition.x - position.x - static_cast<float>(padding.left) - contentOffset.x;
    int count = TextMetrics::CodePointCount(content.text);
    // The caret goes before the first character whose middle lies right of the point.
    for (int i = 0; i < count; ++i) {
        // With characters 10 wide, x = 14 is past the first middle at 5 but before the second at
        // 15, so the index is 1. A point left of the text gives 0, and one beyond the last middle
        // gives count.
        float left = TextMetrics::PrefixWidth(content.text, i, s);
        float right = TextMetrics::PrefixWidth(content.text, i + 1, s);
        if (x < (left + right) * 0.5f) return i;
    }
    return count;
}

// Active needs hover as well, so a held control looks released once the pointer leaves it. Focus
// wins over hover. Both halves keep the same order.
const GUIStyleState& GUIStyle::stateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const {
    if (on) {
        if (isActive && isHover) return onActive;
        if (hasKeyboardFocus) return onFocused;
        if (isHover) return onHover;
        return onNormal;
    }
    if (isActive && isHover) return active;
    if (hasKeyboardFocus) return focused;
    if (isHover) return hover;
    return normal;
}

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const {
    Draw(position, GUIContent::none, isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const {
    // Returning here also keeps StyleCommand from changing the GUI tooltip outside a repaint.
    if (detail::CurrentType() != EventType::Repaint) {
        Debug::LogError("Style.Draw may not be called if it is not a RepaintEvent");
        return;
    }
    GUIDrawCommand c = detail::StyleCommand(GUIDrawKind::Style, position, content, *this, 0, on);
    c.hover = isHover;
    c.active = isActive;
    c.focused = hasKeyboardFocus;
    // StyleCommand was given id 0 and chose colour and texture from its own flags, so both are
    // worked out again for the caller's flags.
    const GUIStyleState& state = stateFor(isHover, isActive, on, hasKeyboardFocus);
    c.textColor = state.textColor * detail::pass().color * detail::pass().contentColor;
    // An image in the content stays. Otherwise the texture is replaced even when this state has no
    // background, or the one StyleCommand picked would remain.
    if (!content.image) c.texture = state.background ? Ref<Texture>(state.background.get()) : Ref<Texture>();
    detail::Record(std::move(c));
}

void GUIStyle::Draw(Rect position, const GUIContent& content, int controlID, bool on) const {
    if (detail::CurrentType() != EventType::Repaint) {
        Debug::LogError("Style.Draw may not be called if it is not a RepaintEvent");
        return;
    }
    detail::Record(detail::StyleCommand(GUIDrawKind::Style, position, content, *this, controlID, on));
}

}  // namespace engine

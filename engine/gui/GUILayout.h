#pragma once
// GUILayout: the automatically laid out controls. Inside OnGUI, controls are placed one after
// another in the current group (vertical unless BeginHorizontal opened a horizontal one); the
// layout pass measures them and every later pass of the frame places each control at the rect
// the layout gave it. Top-level controls stack from the screen's top left; BeginArea lays out
// inside a fixed rect.
//
// Layout rules: a control's size is its style's CalcSize (a wrapping style's height follows its
// width), changed by the options; margins between neighbours collapse to the larger one; a
// group's size is its children's plus its style's padding. A group gives each child its minimum,
// then grows children toward their maximum, then shares what is left among the children that
// expand (ExpandWidth / ExpandHeight, or their style's stretch flags); FlexibleSpace expands,
// Space is fixed. Across its other axis a child fills the group when it expands, else takes its
// size clamped to the group.

#include <span>
#include <string>
#include <string_view>

#include "engine/gui/GUI.h"
#include "engine/gui/GUILayoutOption.h"

namespace engine {

class GUILayout {
public:
    static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::FixedWidth, width}; }
    static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::FixedHeight, height}; }
    static GUILayoutOption MinWidth(float width) { return {GUILayoutOption::Type::MinWidth, width}; }
    static GUILayoutOption MaxWidth(float width) { return {GUILayoutOption::Type::MaxWidth, width}; }
    static GUILayoutOption MinHeight(float height) { return {GUILayoutOption::Type::MinHeight, height}; }
    static GUILayoutOption MaxHeight(float height) { return {GUILayoutOption::Type::MaxHeight, height}; }
    static GUILayoutOption ExpandWidth(bool expand) {
        return {GUILayoutOption::Type::StretchWidth, expand ? 1.0f : 0.0f};
    }
    static GUILayoutOption ExpandHeight(bool expand) {
        return {GUILayoutOption::Type::StretchHeight, expand ? 1.0f : 0.0f};
    }

    static void Label(std::string_view text, GUILayoutOptions options = {});
    static void Label(std::string_view text, const GUIStyle& style, GUILayoutOptions options = {});
    static void Label(Texture* image, GUILayoutOptions options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
    static void Box(std::string_view text, GUILayoutOptions options = {});
    static void Box(std::string_view text, const GUIStyle& style, GUILayoutOptions options = {});
    static void Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
    static bool Button(std::string_view text, GUILayoutOptions options = {});
    static bool Button(std::string_view text, const GUIStyle& style, GUILayoutOptions options = {});
    static bool Button(Texture* image, GUILayoutOptions options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
    static bool RepeatButton(std::string_view text, GUILayoutOptions options = {});
    static bool RepeatButton(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
    static bool Toggle(bool value, std::string_view text, GUILayoutOptions options = {});
    static bool Toggle(bool value, std::string_view text, const GUIStyle& style, GUILayoutOptions options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
    static int Toolbar(int selected, std::span<const std::string> texts, GUILayoutOptions options = {});
    static int SelectionGrid(int selected, std::span<const std::string> texts, int xCount,
                             GUILayoutOptions options = {});
    static std::string TextField(std::string_view text, GUILayoutOptions options = {});
    static std::string TextField(std::string_view text, int maxLength, GUILayoutOptions options = {});
    static std::string TextField(std::string_view text, const GUIStyle& style, GUILayoutOptions options = {});
    static std::string TextField(std::string_view text, int maxLength, const GUIStyle& style,
                                 GUILayoutOptions options = {});
    static std::string TextArea(std::string_view text, GUILayoutOptions options = {});
    static std::string TextArea(std::string_view text, int maxLength, const GUIStyle& style,
                                GUILayoutOptions options = {});
    static std::string PasswordField(std::string_view password, char32_t maskChar, GUILayoutOptions options = {});
    static float HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions options = {});
    static float VerticalSlider(float value, float topValue, float bottomValue, GUILayoutOptions options = {});

    // Fixed space in the direction of the current group.
    static void Space(float pixels);
    // Space that takes what the group has left.
    static void FlexibleSpace();

    static void BeginHorizontal(GUILayoutOptions options = {});
    static void BeginHorizontal(const GUIStyle& style, GUILayoutOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(GUILayoutOptions options = {});
    static void BeginVertical(const GUIStyle& style, GUILayoutOptions options = {});
    static void EndVertical();

    // Lays out what follows inside a fixed rect (in the current GUI coordinates).
    static void BeginArea(Rect screenRect);
    static void BeginArea(Rect screenRect, std::string_view text);
    static void BeginArea(Rect screenRect, const GUIStyle& style);
    static void BeginArea(Rect screenRect, const GUIContent& content, const GUIStyle& style);
    static void EndArea();

    // A scroll view that takes its place in the layout; its content is laid out at its own size.
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUILayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUILayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUIStyle& horizontalScrollbar,
                                   const GUIStyle& verticalScrollbar, GUILayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const GUIStyle& horizontalScrollbar, const GUIStyle& verticalScrollbar,
                                   const GUIStyle& background, GUILayoutOptions options = {});
    static void EndScrollView();
};

class GUILayoutUtility {
public:
    // Reserves a rect in the current layout group for content in a style, or of a size.
    static Rect GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
    static Rect GetRect(float width, float height, GUILayoutOptions options = {});
    static Rect GetRect(float width, float height, const GUIStyle& style, GUILayoutOptions options = {});
    static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                        GUILayoutOptions options = {});
    // The rect of the last control laid out (a dummy rect in the layout pass).
    static Rect GetLastRect();
};

}  // namespace engine

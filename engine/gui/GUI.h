#pragma once
// GUI: the immediate-mode controls. Each call, made inside OnGUI, both draws the control (in the
// repaint pass, into the frame's draw list) and answers the input event of the running pass:
// a button returns true in the pass of the mouse release that completes a click inside it.
// Positions are GUI coordinates: pixels from the top left of the screen, inside the enclosing
// groups, transformed by GUI.matrix. Styles default to the current skin's (GUI::skin()).
//
// Controls answer input only while GUI.enabled is set; a control under another that holds the
// mouse (GUIUtility.hotControl) sees its mouse events as Ignore. Mouse events that fall outside
// the visible area of the enclosing groups reach no control inside them.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/ScaleMode.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

class GUI {
public:
    using WindowFunction = std::function<void(int windowId)>;

    // State of the running OnGUI call; each call starts with white colours, enabled, unchanged,
    // the identity matrix and the built-in skin. GUI.depth is the behaviour's own and lasts.
    static Color color();
    static void setColor(Color value);
    static Color backgroundColor();
    static void setBackgroundColor(Color value);
    static Color contentColor();
    static void setContentColor(Color value);
    static bool enabled();
    static void setEnabled(bool value);
    // Set by a control whose value the input of this pass changed.
    static bool changed();
    static void setChanged(bool value);
    // Order among behaviours: a lower depth draws on top and sees input first.
    static int depth();
    static void setDepth(int value);
    static Matrix4x4 matrix();
    static void setMatrix(const Matrix4x4& value);
    static GUISkin* skin();
    // Null restores the built-in skin.
    static void setSkin(GUISkin* value);
    // The tooltip of the control under the mouse, as of the last repaint.
    static std::string tooltip();
    static void setTooltip(std::string_view value);

    static void Label(Rect position, std::string_view text);
    static void Label(Rect position, std::string_view text, const GUIStyle& style);
    static void Label(Rect position, Texture* image);
    static void Label(Rect position, Texture* image, const GUIStyle& style);
    static void Label(Rect position, const GUIContent& content);
    static void Label(Rect position, const GUIContent& content, const GUIStyle& style);

    static void Box(Rect position, std::string_view text);
    static void Box(Rect position, std::string_view text, const GUIStyle& style);
    static void Box(Rect position, Texture* image);
    static void Box(Rect position, const GUIContent& content);
    static void Box(Rect position, const GUIContent& content, const GUIStyle& style);

    // A null texture draws nothing and logs a warning.
    static void DrawTexture(Rect position, Texture* image, ScaleMode scaleMode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0.0f);
    static void DrawTextureWithTexCoords(Rect position, Texture* image, Rect texCoords, bool alphaBlend = true);

    static bool Button(Rect position, std::string_view text);
    static bool Button(Rect position, std::string_view text, const GUIStyle& style);
    static bool Button(Rect position, Texture* image);
    static bool Button(Rect position, Texture* image, const GUIStyle& style);
    static bool Button(Rect position, const GUIContent& content);
    static bool Button(Rect position, const GUIContent& content, const GUIStyle& style);

    // True in every repaint pass while held down with the mouse inside.
    static bool RepeatButton(Rect position, std::string_view text);
    static bool RepeatButton(Rect position, std::string_view text, const GUIStyle& style);
    static bool RepeatButton(Rect position, const GUIContent& content, const GUIStyle& style);

    // The value, flipped by a click.
    static bool Toggle(Rect position, bool value, std::string_view text);
    static bool Toggle(Rect position, bool value, std::string_view text, const GUIStyle& style);
    static bool Toggle(Rect position, bool value, Texture* image);
    static bool Toggle(Rect position, bool value, const GUIContent& content);
    static bool Toggle(Rect position, bool value, const GUIContent& content, const GUIStyle& style);

    // A row of buttons of which one is selected; the index of the clicked one.
    static int Toolbar(Rect position, int selected, std::span<const std::string> texts);
    static int Toolbar(Rect position, int selected, std::span<const std::string> texts, const GUIStyle& style);
    // A grid of `xCount` columns of buttons.
    static int SelectionGrid(Rect position, int selected, std::span<const std::string> texts, int xCount);
    static int SelectionGrid(Rect position, int selected, std::span<const std::string> texts, int xCount,
                             const GUIStyle& style);

    // The text as edited by this pass's input while the field has keyboard focus (a click in
    // the field gives it). maxLength 0 or less: no limit.
    static std::string TextField(Rect position, std::string_view text);
    static std::string TextField(Rect position, std::string_view text, int maxLength);
    static std::string TextField(Rect position, std::string_view text, const GUIStyle& style);
    static std::string TextField(Rect position, std::string_view text, int maxLength, const GUIStyle& style);
    // As TextField, on several lines: Return adds a line break.
    static std::string TextArea(Rect position, std::string_view text);
    static std::string TextArea(Rect position, std::string_view text, int maxLength);
    static std::string TextArea(Rect position, std::string_view text, const GUIStyle& style);
    static std::string TextArea(Rect position, std::string_view text, int maxLength, const GUIStyle& style);
    // As TextField, shown as `maskChar`s.
    static std::string PasswordField(Rect position, std::string_view password, char32_t maskChar);
    static std::string PasswordField(Rect position, std::string_view password, char32_t maskChar, int maxLength);
    static std::string PasswordField(Rect position, std::string_view password, char32_t maskChar,
                                     const GUIStyle& style);
    static std::string PasswordField(Rect position, std::string_view password, char32_t maskChar, int maxLength,
                                     const GUIStyle& style);

    // The value, set by pressing or dragging along the slider: the thumb's centre follows the mouse.
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue);
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, const GUIStyle& slider,
                                  const GUIStyle& thumb);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, const GUIStyle& slider,
                                const GUIStyle& thumb);
    // A scrollbar over [leftValue, rightValue] whose thumb covers `size` of it.
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     const GUIStyle& style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   const GUIStyle& style);

    // Controls between BeginGroup and EndGroup are positioned from the group's corner and
    // clipped to it.
    static void BeginGroup(Rect position);
    static void BeginGroup(Rect position, const GUIStyle& style);
    static void BeginGroup(Rect position, const GUIContent& content, const GUIStyle& style);
    static void EndGroup();

    // A clipped view of `viewRect` (content coordinates) scrolled to the returned position.
    // A scrollbar shows when the content is larger than the view or when forced; the empty style
    // (GUIStyle::none) hides a scrollbar. The scroll wheel over the view scrolls it in
    // EndScrollView; the new position is returned by the next BeginScrollView.
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                   bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                   const GUIStyle& horizontalScrollbar, const GUIStyle& verticalScrollbar);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, const GUIStyle& horizontalScrollbar,
                                   const GUIStyle& verticalScrollbar);
    static void EndScrollView(bool handleScrollWheel = true);
    // Scrolls the enclosing scroll views so that the rect (in their content) is visible.
    static void ScrollTo(Rect position);

    // A window: `func` draws its contents inside it (positioned from the window's corner), at
    // once and in call order; the returned rect is where the window now is, moved when
    // DragWindow dragged it. GUILayout controls inside are laid out in the window.
    static Rect Window(int id, Rect clientRect, WindowFunction func, std::string_view text);
    static Rect Window(int id, Rect clientRect, WindowFunction func, std::string_view text, const GUIStyle& style);
    static Rect Window(int id, Rect clientRect, WindowFunction func, const GUIContent& content, const GUIStyle& style);
    // Inside a window function: pressing in `position` (window coordinates) and dragging moves
    // the window. Without a rect the whole window drags.
    static void DragWindow();
    static void DragWindow(Rect position);

    // Names the next control made, for FocusControl and GetNameOfFocusedControl.
    static void SetNextControlName(std::string_view name);
    // Gives the named control keyboard focus; an unknown name (or "") takes focus away.
    static void FocusControl(std::string_view name);
    // The name of the control with keyboard focus, or "".
    static std::string GetNameOfFocusedControl();
};

}  // namespace engine

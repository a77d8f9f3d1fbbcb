#pragma once
// Internal to the immediate-mode GUI: the state of the running pass, the per-behaviour state that
// lasts from pass to pass (layout, scroll views, depth), the input events of the frame, and the
// passes themselves, run in the loop's GUI phase.

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIHooks.h"
#include "engine/gui/GUILayoutOption.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUIUtility.h"
#include "engine/gui/TextEditor.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

// Lets the GUI passes set an event's type before use.
struct GUIEventAccess {
    static void setRawType(Event& e, EventType type) noexcept { e.rawType_ = type; }
};

}  // namespace engine

namespace engine::detail {

// ---- Layout ----

struct GUILayoutEntry {
    enum class Kind { Content, Group, ScrollView, Area };
    Kind kind = Kind::Content;
    float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f, maxHeight = 0.0f;
    int stretchWidth = 0, stretchHeight = 0;
    RectOffset margin;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // A wrapping style's height follows the width it gets.
    bool wraps = false;
    GUIContent wrapContent;
    GUIStyle wrapStyle;
    std::vector<GUILayoutOption> options;

    // Groups.
    bool vertical = true;
    RectOffset padding;
    std::vector<std::unique_ptr<GUILayoutEntry>> children;
    std::size_t cursor = 0;
    // Scroll views: whether the scrollbars are forced, their thickness, and the content's size
    // as laid out (its natural minimum and maximum, then the size it got).
    bool alwaysHorizontal = false, alwaysVertical = false;
    float horizontalBar = 0.0f, verticalBar = 0.0f;
    float contentMinWidth = 0.0f, contentMaxWidth = 0.0f, contentMinHeight = 0.0f, contentMaxHeight = 0.0f;
    Vector2 contentSize;

    bool isGroup() const noexcept { return kind != Kind::Content; }
};

struct GUILayoutCache {
    std::unique_ptr<GUILayoutEntry> topLevel;
    std::vector<std::unique_ptr<GUILayoutEntry>> roots;  // areas and windows, in call order
    std::size_t rootCursor = 0;
    std::vector<GUILayoutEntry*> stack;                       // the open groups
    std::vector<std::unique_ptr<GUILayoutEntry>> transients;  // stand-ins for entries a pass did not lay out
    Rect lastRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Sets the entry's sizes and stretch from its options.
void ApplyLayoutOptions(GUILayoutEntry& entry);
// Lays out a root group in an area of the given size; the top level only takes what it needs.
void LayoutRoot(GUILayoutEntry& root, float width, float height, bool fitToContent);
// Rewinds every group's cursor for the next pass.
void RewindLayout(GUILayoutEntry& entry);
inline constexpr int kFlexibleStretch = 10000;

// ---- Pass state ----

struct GUIClip {
    Vector2 offset;  // added to GUI coordinates to give unclipped coordinates
    Rect visible;    // the visible area, in unclipped coordinates
};

struct GUIScrollViewState {
    Vector2 position;
    bool apply = false;  // a position set by the wheel or ScrollTo, returned by the next Begin
    Rect rect;           // the view, in the coordinates of the BeginScrollView call
    Rect viewRect;
    Rect clipRect;
};

struct GUIScrollFrame {
    int id;
    Rect rect;
    Rect viewRect;
    Rect clipRect;
    Vector2 position;
};

struct GUIWindowFrame {
    int id;
    Rect rect;
};

struct GUIOwnerState {
    Ref<MonoBehaviour> behaviour;
    int index = 0;
    int depth = 0;
    bool seen = false;
    GUILayoutCache layout;
    std::unordered_map<int, GUIScrollViewState> scrollViews;
};

struct GUIPassState {
    Event* event = nullptr;
    Vector2 screenMouse;  // top-left screen coordinates
    GUIOwnerState* owner = nullptr;
    int nextControlId = 0;
    Color color = Color::white;
    Color backgroundColor = Color::white;
    Color contentColor = Color::white;
    bool enabled = true;
    bool changed = false;
    Matrix4x4 matrix = Matrix4x4::identity;
    Matrix4x4 inverseMatrix = Matrix4x4::identity;
    Ref<GUISkin> skin;
    std::vector<GUIClip> clips;
    std::vector<GUIScrollFrame> scrollViews;
    std::vector<GUIWindowFrame> windows;
    std::string nextControlName;
};

struct GUIWindowDrag {
    int controlId = 0;
    Vector2 startMouse;
    Vector2 startPosition;
};

struct GUIGlobal {
    GUIPassState pass;
    int hotControl = 0;
    int keyboardControl = 0;
    std::unordered_map<std::string, int> controlNames;  // name -> id, as last made
    std::string pendingFocus;                           // a FocusControl name not made yet
    bool hasPendingFocus = false;
    TextEditor editor;  // the text field with keyboard focus
    int editorControl = 0;
    GUIWindowDrag windowDrag;
    std::string copyBuffer;
    std::string tooltip;
    std::vector<GUIDrawCommand> drawList;
    std::unordered_map<int, std::unique_ptr<GUIOwnerState>> owners;  // by behaviour instance id
    int nextOwnerIndex = 1;
    // Behaviour classes that do not handle OnGUI, learnt from their first call. Keyed by the
    // class's type_info: asked for every behaviour every frame, and a type_index hashes the name.
    std::unordered_set<const std::type_info*> withoutGUI;
    std::vector<Event> frameEvents;                  // the input events of this frame
    bool frameEventsTaken = false;                   // by a canvas text field, this frame
};

GUIGlobal& gui();

bool InGUIPass() noexcept;
GUIPassState& pass();
GUISkin& CurrentSkin();
EventType CurrentType() noexcept;
// The mouse in the current GUI coordinates.
Vector2 GUIMouse() noexcept;
// The rect contains the mouse, and the mouse lies in the visible area of the enclosing groups.
bool GUIHit(Rect rect) noexcept;
bool GUIVisibleHit() noexcept;
// Recomputes the event's mouse position after a change of groups or matrix.
void RefreshMouse();
Vector2 GUIToScreen(Vector2 point) noexcept;
Rect GUIToScreen(Rect rect) noexcept;
Vector2 ScreenToGUI(Vector2 point) noexcept;
void PushClip(Rect rect, Vector2 contentOffset);
bool PopClip();
int NextControlId(FocusType focus);
// The frame's input events for the canvas UI's text entry: each frame's events once (the
// engine's event queue, popped), empty afterwards.
std::vector<Event> TakeFrameEvents();
// Fills the shared fields and keeps the draw; only in the repaint pass.
void Record(GUIDrawCommand command);
// The common form of a style draw for a control.
GUIDrawCommand StyleCommand(GUIDrawKind kind, Rect rect, const GUIContent& content, const GUIStyle& style,
                            int controlId, bool on);

}  // namespace engine::detail

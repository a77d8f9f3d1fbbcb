/*
 * Places GUI controls that come without a rect, by matching the same sequence of calls across the
 * passes of a frame. In a layout pass a control call appends a measured GUILayoutEntry to the
 * group on top of the cache's stack and gets a dummy rect. In other passes it takes the next entry
 * through that group's cursor and hands the entry's rect to the GUI function that does the real
 * work. Calls must therefore come in the same order in each pass; one that finds no matching entry
 * gets a fallback rect. Begin calls push a group onto the stack and their End calls pop it.
 */
#include "engine/gui/GUILayout.h"

#include <algorithm>

#include "engine/gui/GUISystem.h"
#include "engine/log/Debug.h"

namespace engine {

using detail::CurrentSkin;
using detail::CurrentType;
using detail::GUILayoutCache;
using detail::GUILayoutEntry;
using Kind = detail::GUILayoutEntry::Kind;

namespace {

// Handed out while real rects do not exist yet, that is during the layout pass, and by GetRect and
// GetLastRect when called outside a GUI pass.
constexpr Rect kDummyRect{0.0f, 0.0f, 1.0f, 1.0f};

// Guards the public calls: outside a pass it logs the name of the call and returns false, and the
// caller then leaves without touching the cache, usually handing back the value it was given.
bool InPass(const char* call) {
    if (detail::InGUIPass()) return true;
    Debug::LogError(std::string("You can only call GUI functions from inside OnGUI (") + call + ").");
    return false;
}

// Reads the owner of the running pass, so it has a meaning only inside one. The public functions
// test InPass before they reach it.
GUILayoutCache& Cache() { return detail::pass().owner->layout; }
bool LayoutPass() { return CurrentType() == EventType::Layout; }

// The stack must not be empty here. The End functions refuse to pop its last entry, so the root
// group stays available to controls outside explicit groups.
GUILayoutEntry& CurrentGroup() {
    GUILayoutCache& c = Cache();
    return *c.stack.back();
}

// The entry the layout made for this call, or a stand-in placed after the group's last entry
// when this pass makes calls the layout pass did not.
GUILayoutEntry* NextEntry(Kind kind) {
    // A mismatch in kind leaves the cursor where it is, so the entry stays available to a later
    // call. If the layout recorded a control and then a group, and this pass opens a group first,
    // that group gets no entry but the control after it still finds its own.
    GUILayoutEntry& group = CurrentGroup();
    if (group.cursor < group.children.size() && group.children[group.cursor]->kind == kind)
        return group.children[group.cursor++].get();
    return nullptr;
}

// An entry outside the tree for a group the layout pass did not see; it lives for this pass only.
GUILayoutEntry* TransientEntry(Kind kind, Rect rect, bool vertical = true) {
    // A transient entry has no children, so every control placed inside it misses in NextEntry and
    // is positioned by FallbackRect from the rect given here.
    auto e = std::make_unique<GUILayoutEntry>();
    e->kind = kind;
    e->vertical = vertical;
    e->rect = rect;
    // The raw pointer is taken before the move, which empties e. The entry itself stays at the
    // same address when the vector grows, so the pointer can sit on the group stack.
    GUILayoutEntry* entry = e.get();
    Cache().transients.push_back(std::move(e));
    return entry;
}

// A group's entry in the layout pass, added to the current group, with the style's spacing.
GUILayoutEntry* AddGroupEntry(Kind kind, bool vertical, const GUIStyle& style, GUILayoutOptions options) {
    auto e = std::make_unique<GUILayoutEntry>();
    e->kind = kind;
    e->vertical = vertical;
    e->padding = style.padding;
    e->margin = style.margin;
    // The options are stored rather than applied once, because measuring the children overwrites
    // the group's size range and ApplyLayoutOptions has to run again after that.
    e->options.assign(options.begin(), options.end());
    GUILayoutEntry* entry = e.get();
    CurrentGroup().children.push_back(std::move(e));
    return entry;
}

// Starts at the group's top left corner inside its padding. When the cursor has already passed an
// entry, the rect goes directly after that one instead: below it in a vertical group, to its right
// in a horizontal one. With a previous rect at (10, 20) sized 100 by 30, the result starts at (10,
// 50) or (110, 20). Margins are not counted.
Rect FallbackRect(Vector2 size) {
    GUILayoutEntry& group = CurrentGroup();
    Rect r(group.rect.x + static_cast<float>(group.padding.left), group.rect.y + static_cast<float>(group.padding.top),
           size.x, size.y);
    // Only a plain group shares the coordinates of what surrounds it. Areas and scroll views start
    // their own at zero, so adding their rect's position would shift the control twice.
    if (group.kind != Kind::Group)
        r.setPosition(Vector2(static_cast<float>(group.padding.left), static_cast<float>(group.padding.top)));
    if (group.cursor > 0 && group.cursor <= group.children.size()) {
        const Rect& prev = group.children[group.cursor - 1]->rect;
        if (group.vertical)
            r.setPosition(Vector2(prev.x, prev.yMax()));
        else
            r.setPosition(Vector2(prev.xMax(), prev.y));
    }
    return r;
}

// The common end of both kinds of pass. The layout pass needs a real entry and takes ownership of
// it; other passes ignore the entry, so callers give nullptr there and skip building one. Both
// paths set lastRect, which GetLastRect returns.
Rect Reserve(std::unique_ptr<GUILayoutEntry> entry, Vector2 fallbackSize) {
    GUILayoutCache& c = Cache();
    if (LayoutPass()) {
        detail::ApplyLayoutOptions(*entry);
        CurrentGroup().children.push_back(std::move(entry));
        c.lastRect = kDummyRect;
        return kDummyRect;
    }
    // This also moves the cursor past the entry, which is why spacers call Reserve in every pass
    // although they draw nothing.
    GUILayoutEntry* e = NextEntry(Kind::Content);
    c.lastRect = e ? e->rect : FallbackRect(fallbackSize);
    return c.lastRect;
}

// Measures a control for the layout pass. Its options are only stored here; Reserve applies them
// afterwards, so they override the sizes and stretch flags taken from the style.
std::unique_ptr<GUILayoutEntry> ContentEntry(const GUIContent& content, const GUIStyle& style,
                                             GUILayoutOptions options) {
    auto e = std::make_unique<GUILayoutEntry>();
    e->options.assign(options.begin(), options.end());
    Vector2 size = style.CalcSize(content);
    e->minWidth = e->maxWidth = size.x;
    e->minHeight = e->maxHeight = size.y;
    // A wrapping text can take a range of widths, and its height is known only once one is chosen.
    // Content and style are kept in the entry so that CalcHeight can measure again at the final
    // width. A style with a fixed width or height keeps the single size from CalcSize.
    if (style.wordWrap && style.fixedWidth == 0.0f && style.fixedHeight == 0.0f) {
        style.CalcMinMaxWidth(content, e->minWidth, e->maxWidth);
        e->wraps = true;
        e->wrapContent = content;
        e->wrapStyle = style;
    }
    // A fixed size in the style beats its stretch flag. An ExpandWidth or ExpandHeight option
    // applied later can still switch stretching on.
    e->stretchWidth = style.stretchWidth && style.fixedWidth == 0.0f ? 1 : 0;
    e->stretchHeight = style.stretchHeight && style.fixedHeight == 0.0f ? 1 : 0;
    e->margin = style.margin;
    return e;
}

// Outside the layout pass this repeats the steps of Reserve instead of calling it, so that
// CalcSize runs only when no entry matches and a fallback size is needed.
Rect LayoutRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    if (LayoutPass()) return Reserve(ContentEntry(content, style, options), {});
    GUILayoutCache& c = Cache();
    GUILayoutEntry* e = NextEntry(Kind::Content);
    c.lastRect = e ? e->rect : FallbackRect(style.CalcSize(content));
    return c.lastRect;
}

// Opens a horizontal or vertical group. In the layout pass it adds a new entry to the enclosing
// group; later it finds that entry again, or makes a transient one so that the matching End call
// still has something to pop.
void BeginGroup(bool vertical, const GUIStyle& style, GUILayoutOptions options, const char* call) {
    if (!InPass(call)) return;
    GUILayoutCache& c = Cache();
    GUILayoutEntry* group = nullptr;
    if (LayoutPass()) {
        group = AddGroupEntry(Kind::Group, vertical, style, options);
        group->stretchWidth = style.stretchWidth ? 1 : 0;
        group->stretchHeight = style.stretchHeight ? 1 : 0;
    } else {
        group = NextEntry(Kind::Group);
        if (!group) group = TransientEntry(Kind::Group, FallbackRect(Vector2::zero), vertical);
        // The entry serves several passes, so its children must be handed out from the first one
        // again each time the group is opened.
        group->cursor = 0;
        // The background is recorded when the group opens, before the controls inside it.
        // GUIStyle::none is recognised by its address, so a copy of it would count as a style to
        // draw.
        if (CurrentType() == EventType::Repaint && &style != &GUIStyle::none)
            detail::Record(detail::StyleCommand(GUIDrawKind::Box, group->rect, GUIContent::none, style, 0, false));
    }
    // Pushed only after the entry has been found, because NextEntry and FallbackRect above must
    // still work on the enclosing group.
    c.stack.push_back(group);
}

void EndGroup(Kind kind, const char* call) {
    if (!InPass(call)) return;
    GUILayoutCache& c = Cache();
    // The bottom entry was not opened by a Begin call and must stay. The kind check keeps an End
    // call from closing an area or a scroll view; horizontal and vertical groups share Kind::Group
    // and are not told apart. On an error the stack is left as it was.
    if (c.stack.size() <= 1 || c.stack.back()->kind != kind) {
        Debug::LogError(std::string("GUI Error: ") + call + " was called without a matching begin.");
        return;
    }
    c.stack.pop_back();
}

}  // namespace

// ---- Controls ----

void GUILayout::Label(std::string_view text, GUILayoutOptions options) {
    Label(GUIContent(text), CurrentSkin().label, options);
}
void GUILayout::Label(std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
    Label(GUIContent(text), style, options);
}
void GUILayout::Label(Texture* image, GUILayoutOptions options) {
    Label(GUIContent(image), CurrentSkin().label, options);
}
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayout.Label")) return;
    // The GUI control is called in the layout pass too, with the dummy rect; only the rect differs
    // between passes. The other controls here follow the same pattern.
    GUI::Label(LayoutRect(content, style, options), content, style);
}

void GUILayout::Box(std::string_view text, GUILayoutOptions options) {
    Box(GUIContent(text), CurrentSkin().box, options);
}
void GUILayout::Box(std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
    Box(GUIContent(text), style, options);
}
void GUILayout::Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayout.Box")) return;
    GUI::Box(LayoutRect(content, style, options), content, style);
}

bool GUILayout::Button(std::string_view text, GUILayoutOptions options) {
    return Button(GUIContent(text), CurrentSkin().button, options);
}
bool GUILayout::Button(std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
    return Button(GUIContent(text), style, options);
}
bool GUILayout::Button(Texture* image, GUILayoutOptions options) {
    return Button(GUIContent(image), CurrentSkin().button, options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayout.Button")) return false;
    return GUI::Button(LayoutRect(content, style, options), content, style);
}

bool GUILayout::RepeatButton(std::string_view text, GUILayoutOptions options) {
    return RepeatButton(GUIContent(text), CurrentSkin().button, options);
}
bool GUILayout::RepeatButton(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayout.RepeatButton")) return false;
    return GUI::RepeatButton(LayoutRect(content, style, options), content, style);
}

bool GUILayout::Toggle(bool value, std::string_view text, GUILayoutOptions options) {
    return Toggle(value, GUIContent(text), CurrentSkin().toggle, options);
}
bool GUILayout::Toggle(bool value, std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
    return Toggle(value, GUIContent(text), style, options);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    // Controls that carry a value hand it back unchanged when called outside a pass, so a caller
    // that assigns the result loses nothing.
    if (!InPass("GUILayout.Toggle")) return value;
    return GUI::Toggle(LayoutRect(content, style, options), value, content, style);
}

namespace {

// A grid's layout size: its widest and tallest cell times the columns and rows.
Rect GridRect(std::span<const std::string> texts, int xCount, const GUIStyle& style, GUILayoutOptions options) {
    Vector2 cell;
    for (const std::string& t : texts) cell = Vector2::Max(cell, style.CalcSize(GUIContent(t)));
    int columns = std::max(1, xCount);
    // Rounds up so that a partly filled last row counts: 5 texts in 2 columns give (5 + 2 - 1) / 2
    // = 3 rows. An xCount below 1 is measured as one column.
    int rows = texts.empty() ? 1 : (static_cast<int>(texts.size()) + columns - 1) / columns;
    float spacingX = static_cast<float>(std::max(style.margin.left, style.margin.right));
    float spacingY = static_cast<float>(std::max(style.margin.top, style.margin.bottom));
    // Spacing lies only between cells, so there is one gap fewer than there are columns or rows.
    // Cells of 40 by 20 with a spacing of 4, in 2 columns and 3 rows, need 84 by 68.
    float w = cell.x * static_cast<float>(columns) + spacingX * static_cast<float>(columns - 1);
    float h = cell.y * static_cast<float>(rows) + spacingY * static_cast<float>(rows - 1);
    if (!LayoutPass()) return Reserve(nullptr, {w, h});
    auto e = std::make_unique<GUILayoutEntry>();
    e->options.assign(options.begin(), options.end());
    e->minWidth = e->maxWidth = w;
    e->minHeight = e->maxHeight = h;
    e->stretchWidth = style.stretchWidth ? 1 : 0;
    e->margin = style.margin;
    return Reserve(std::move(e), {});
}

}  // namespace

int GUILayout::Toolbar(int selected, std::span<const std::string> texts, GUILayoutOptions options) {
    if (!InPass("GUILayout.Toolbar")) return selected;
    const GUIStyle& style = CurrentSkin().button;
    // Passing the number of texts as the column count makes the measured grid a single row.
    return GUI::Toolbar(GridRect(texts, static_cast<int>(texts.size()), style, options), selected, texts, style);
}

int GUILayout::SelectionGrid(int selected, std::span<const std::string> texts, int xCount, GUILayoutOptions options) {
    if (!InPass("GUILayout.SelectionGrid")) return selected;
    const GUIStyle& style = CurrentSkin().button;
    return GUI::SelectionGrid(GridRect(texts, xCount, style, options), selected, texts, xCount, style);
}

std::string GUILayout::TextField(std::string_view text, GUILayoutOptions options) {
    return TextField(text, -1, CurrentSkin().textField, options);
}
std::string GUILayout::TextField(std::string_view text, int maxLength, GUILayoutOptions options) {
    return TextField(text, maxLength, CurrentSkin().textField, options);
}
std::string GUILayout::TextField(std::string_view text, const GUIStyle& style, GUILayoutOptions options) {
    return TextField(text, -1, style, options);
}
std::string GUILayout::TextField(std::string_view text, int maxLength, const GUIStyle& style,
                                 GUILayoutOptions options) {
    if (!InPass("GUILayout.TextField")) return std::string(text);
    // The rect comes from the text as it was in the layout pass. Text that changes in a later pass
    // keeps that rect until a layout pass measures it again.
    return GUI::TextField(LayoutRect(GUIContent(text), style, options), text, maxLength, style);
}
std::string GUILayout::TextArea(std::string_view text, GUILayoutOptions options) {
    return TextArea(text, -1, CurrentSkin().textArea, options);
}
std::string GUILayout::TextArea(std::string_view text, int maxLength, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayout.TextArea")) return std::string(text);
    return GUI::TextArea(LayoutRect(GUIContent(text), style, options), text, maxLength, style);
}
std::string GUILayout::PasswordField(std::string_view password, char32_t maskChar, GUILayoutOptions options) {
    if (!InPass("GUILayout.PasswordField")) return std::string(password);
    const GUIStyle& style = CurrentSkin().textField;
    return GUI::PasswordField(LayoutRect(GUIContent(password), style, options), password, maskChar, style);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutOptions options) {
    if (!InPass("GUILayout.HorizontalSlider")) return value;
    const GUIStyle& slider = CurrentSkin().horizontalSlider;
    // With no content to measure, the slider's size comes from its style and the options alone.
    return GUI::HorizontalSlider(LayoutRect(GUIContent::none, slider, options), value, leftValue, rightValue, slider,
                                 CurrentSkin().horizontalSliderThumb);
}
float GUILayout::VerticalSlider(float value, float topValue, float bottomValue, GUILayoutOptions options) {
    if (!InPass("GUILayout.VerticalSlider")) return value;
    const GUIStyle& slider = CurrentSkin().verticalSlider;
    return GUI::VerticalSlider(LayoutRect(GUIContent::none, slider, options), value, topValue, bottomValue, slider,
                               CurrentSkin().verticalSliderThumb);
}

void GUILayout::Space(float pixels) {
    if (!InPass("GUILayout.Space")) return;
    if (!LayoutPass()) {
        // Takes the spacer's entry so that the cursor stays in step; without this the next control
        // would be given the spacer's rect.
        Reserve(nullptr, Vector2::zero);
        return;
    }
    auto e = std::make_unique<GUILayoutEntry>();
    // Only the size along the group's own direction is set: Space(10) is 10 high in a vertical
    // group and 10 wide in a horizontal one.
    if (CurrentGroup().vertical) {
        e->minHeight = e->maxHeight = pixels;
    } else {
        e->minWidth = e->maxWidth = pixels;
    }
    Reserve(std::move(e), {});
}

void GUILayout::FlexibleSpace() {
    if (!InPass("GUILayout.FlexibleSpace")) return;
    if (!LayoutPass()) {
        Reserve(nullptr, Vector2::zero);
        return;
    }
    auto e = std::make_unique<GUILayoutEntry>();
    // The weight competes with the weight of 1 that a stretching style gives, since Distribute
    // shares the remaining space in proportion to these numbers.
    if (CurrentGroup().vertical)
        e->stretchHeight = detail::kFlexibleStretch;
    else
        e->stretchWidth = detail::kFlexibleStretch;
    Reserve(std::move(e), {});
}

// ---- Groups ----

void GUILayout::BeginHorizontal(GUILayoutOptions options) {
    BeginGroup(false, GUIStyle::none, options, "GUILayout.BeginHorizontal");
}
void GUILayout::BeginHorizontal(const GUIStyle& style, GUILayoutOptions options) {
    BeginGroup(false, style, options, "GUILayout.BeginHorizontal");
}
void GUILayout::EndHorizontal() { EndGroup(Kind::Group, "GUILayout.EndHorizontal"); }
void GUILayout::BeginVertical(GUILayoutOptions options) {
    BeginGroup(true, GUIStyle::none, options, "GUILayout.BeginVertical");
}
void GUILayout::BeginVertical(const GUIStyle& style, GUILayoutOptions options) {
    BeginGroup(true, style, options, "GUILayout.BeginVertical");
}
void GUILayout::EndVertical() { EndGroup(Kind::Group, "GUILayout.EndVertical"); }

void GUILayout::BeginArea(Rect screenRect) { BeginArea(screenRect, GUIContent::none, GUIStyle::none); }
void GUILayout::BeginArea(Rect screenRect, std::string_view text) {
    BeginArea(screenRect, GUIContent(text), CurrentSkin().box);
}
void GUILayout::BeginArea(Rect screenRect, const GUIStyle& style) { BeginArea(screenRect, GUIContent::none, style); }
// Areas are kept as roots of the cache, not as children of the current group, so they take no room
// in the layout around them. Later passes match them by the order of the BeginArea calls.
void GUILayout::BeginArea(Rect screenRect, const GUIContent& content, const GUIStyle& style) {
    if (!InPass("GUILayout.BeginArea")) return;
    GUILayoutCache& c = Cache();
    GUILayoutEntry* area = nullptr;
    if (LayoutPass()) {
        auto e = std::make_unique<GUILayoutEntry>();
        e->kind = Kind::Area;
        e->padding = style.padding;
        // The position is left at zero because children are placed in the area's own coordinates;
        // the position in screenRect goes to GUI::BeginGroup below.
        e->rect = Rect(0.0f, 0.0f, screenRect.width, screenRect.height);
        area = e.get();
        c.roots.push_back(std::move(e));
    } else if (c.rootCursor < c.roots.size() && c.roots[c.rootCursor]->kind == Kind::Area) {
        area = c.roots[c.rootCursor++].get();
    } else {
        area = TransientEntry(Kind::Area, Rect(0.0f, 0.0f, screenRect.width, screenRect.height));
    }
    area->cursor = 0;
    // Runs in the layout pass as well, so EndArea calls GUI::EndGroup in every pass. Scroll views
    // differ here: they open their GUI counterpart only outside the layout pass.
    GUI::BeginGroup(screenRect, content, style);
    c.stack.push_back(area);
}

void GUILayout::EndArea() {
    if (!InPass("GUILayout.EndArea")) return;
    GUILayoutCache& c = Cache();
    if (c.stack.size() <= 1 || c.stack.back()->kind != Kind::Area) {
        Debug::LogError("GUI Error: GUILayout.EndArea was called without a matching BeginArea.");
        return;
    }
    c.stack.pop_back();
    GUI::EndGroup();
}

// ---- Scroll views ----

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUILayoutOptions options) {
    return BeginScrollView(scrollPosition, false, false, CurrentSkin().horizontalScrollbar,
                           CurrentSkin().verticalScrollbar, CurrentSkin().scrollView, options);
}
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   GUILayoutOptions options) {
    return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, CurrentSkin().horizontalScrollbar,
                           CurrentSkin().verticalScrollbar, CurrentSkin().scrollView, options);
}
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUIStyle& horizontalScrollbar,
                                   const GUIStyle& verticalScrollbar, GUILayoutOptions options) {
    return BeginScrollView(scrollPosition, false, false, horizontalScrollbar, verticalScrollbar,
                           CurrentSkin().scrollView, options);
}
Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const GUIStyle& horizontalScrollbar, const GUIStyle& verticalScrollbar,
                                   const GUIStyle& background, GUILayoutOptions options) {
    if (!InPass("GUILayout.BeginScrollView")) return scrollPosition;
    GUILayoutCache& c = Cache();
    GUILayoutEntry* view = nullptr;
    if (LayoutPass()) {
        view = AddGroupEntry(Kind::ScrollView, true, background, options);
        // Both stretch flags are set whatever the background style says. ExpandWidth(false) or a
        // fixed width still turns stretching off when the options are applied.
        view->stretchWidth = 1;
        view->stretchHeight = 1;
        view->alwaysHorizontal = alwaysShowHorizontal;
        view->alwaysVertical = alwaysShowVertical;
        // The thickness of each bar comes from its style's fixed size: height for the horizontal
        // bar, width for the vertical one. The layout reserves this room beside the content.
        view->horizontalBar = horizontalScrollbar.fixedHeight;
        view->verticalBar = verticalScrollbar.fixedWidth;
        c.stack.push_back(view);
        return scrollPosition;
    }
    view = NextEntry(Kind::ScrollView);
    if (!view) view = TransientEntry(Kind::ScrollView, FallbackRect(Vector2::zero));
    view->cursor = 0;
    // The content rect starts at zero and has the size the layout gave the content, which can be
    // larger than the view; that difference is what can be scrolled.
    Vector2 result =
        GUI::BeginScrollView(view->rect, scrollPosition, Rect(0.0f, 0.0f, view->contentSize.x, view->contentSize.y),
                             alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar);
    c.stack.push_back(view);
    return result;
}

void GUILayout::EndScrollView() {
    if (!InPass("GUILayout.EndScrollView")) return;
    GUILayoutCache& c = Cache();
    if (c.stack.size() <= 1 || c.stack.back()->kind != Kind::ScrollView) {
        Debug::LogError("GUI Error: GUILayout.EndScrollView was called without a matching BeginScrollView.");
        return;
    }
    c.stack.pop_back();
    // BeginScrollView returned early in the layout pass without opening a GUI scroll view, so
    // there is none to close then.
    if (!LayoutPass()) GUI::EndScrollView(true);
}

// ---- Utility ----

Rect GUILayoutUtility::GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayoutUtility.GetRect")) return kDummyRect;
    return LayoutRect(content, style, options);
}

Rect GUILayoutUtility::GetRect(float width, float height, GUILayoutOptions options) {
    // Equal minimum and maximum make the size fixed unless an option changes it. No style is
    // involved, so the rect gets no margin or padding.
    return GetRect(width, width, height, height, options);
}

Rect GUILayoutUtility::GetRect(float width, float height, const GUIStyle& style, GUILayoutOptions options) {
    if (!InPass("GUILayoutUtility.GetRect")) return kDummyRect;
    if (!LayoutPass()) return Reserve(nullptr, {width, height});
    auto e = std::make_unique<GUILayoutEntry>();
    e->options.assign(options.begin(), options.end());
    // The given size is that of the content, and the style's padding is added around it: a width
    // of 100 with 4 on each side reserves 108.
    e->minWidth = e->maxWidth = width + static_cast<float>(style.padding.horizontal());
    e->minHeight = e->maxHeight = height + static_cast<float>(style.padding.vertical());
    e->stretchWidth = style.stretchWidth ? 1 : 0;
    e->stretchHeight = style.stretchHeight ? 1 : 0;
    e->margin = style.margin;
    return Reserve(std::move(e), {});
}

Rect GUILayoutUtility::GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                               GUILayoutOptions options) {
    if (!InPass("GUILayoutUtility.GetRect")) return kDummyRect;
    if (!LayoutPass()) return Reserve(nullptr, {minWidth, minHeight});
    auto e = std::make_unique<GUILayoutEntry>();
    e->options.assign(options.begin(), options.end());
    e->minWidth = minWidth;
    // A maximum below the minimum is raised to it, so the minimum wins.
    e->maxWidth = std::max(minWidth, maxWidth);
    e->minHeight = minHeight;
    e->maxHeight = std::max(minHeight, maxHeight);
    return Reserve(std::move(e), {});
}

Rect GUILayoutUtility::GetLastRect() {
    if (!InPass("GUILayoutUtility.GetLastRect")) return kDummyRect;
    // Only controls, spacers and reserved rects update this. After a group ends it still holds the
    // last rect reserved inside the group, not the group's own.
    return Cache().lastRect;
}

}  // namespace engine

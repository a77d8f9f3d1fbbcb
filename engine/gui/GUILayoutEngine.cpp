// The layout of GUILayout groups: measuring bottom-up, then placing top-down, once per axis
// (widths first, since a wrapping text's height follows its width).

#include <algorithm>

#include "engine/gui/GUISystem.h"

namespace engine::detail {
namespace {

using Kind = GUILayoutEntry::Kind;
using Entry = GUILayoutEntry;
using Children = std::vector<std::unique_ptr<GUILayoutEntry>>;

// An entry's size range along one axis (widths when `horizontal`), read the same way for both.
float MinSize(const Entry& e, bool horizontal) { return horizontal ? e.minWidth : e.minHeight; }
float MaxSize(const Entry& e, bool horizontal) { return horizontal ? e.maxWidth : e.maxHeight; }
// The sum of both sides along the axis, left plus right or top plus bottom.
float Spacing(const RectOffset& o, bool horizontal) {
    return static_cast<float>(horizontal ? o.horizontal() : o.vertical());
}

// Total margin along the axis of a row or column of children. Two children with horizontal margins
// of 4 and 6 on both sides give 4 + max(4, 6) + 6 = 16. Without children the result is 0.
float Margins(const Children& children, bool horizontal) {
    // Neighbouring margins collapse to the larger one.
    float sum = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const RectOffset& m = children[i]->margin;
        float before = static_cast<float>(horizontal ? m.left : m.top);
        float after = static_cast<float>(horizontal ? m.right : m.bottom);
        if (i == 0)
            sum += before;
        else {
            const RectOffset& prev = children[i - 1]->margin;
            sum += std::max(static_cast<float>(horizontal ? prev.right : prev.bottom), before);
        }
        if (i + 1 == children.size()) sum += after;
    }
    return sum;
}

// Sizes along the group's axis: minimums, then growth toward maximums, then the rest to the
// children that stretch, by their weight.
std::vector<float> Distribute(const Children& children, float available, bool horizontal) {
    // With 200 available, a child ranging from 50 to 80 and a stretching child fixed at 30 leave
    // 120 extra. The first grows to 80, and the remaining 90 goes to the second, which becomes
    // 120.
    std::vector<float> sizes(children.size());
    float extra = available;
    float growable = 0.0f;
    int stretch = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Entry& c = *children[i];
        float mn = MinSize(c, horizontal);
        float mx = MaxSize(c, horizontal);
        sizes[i] = mn;
        extra -= mn;
        growable += std::max(0.0f, mx - mn);
        stretch += horizontal ? c.stretchWidth : c.stretchHeight;
    }
    // When there is too little room for all maximums, each child gets the same fraction of its own
    // range. If the minimums alone do not fit, extra is negative, both steps are skipped and the
    // children run past the group.
    if (extra > 0.0f && growable > 0.0f) {
        float f = std::min(1.0f, extra / growable);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Entry& c = *children[i];
            float mn = MinSize(c, horizontal);
            float mx = MaxSize(c, horizontal);
            sizes[i] += std::max(0.0f, mx - mn) * f;
        }
        extra -= growable * f;
    }
    // Stretching ignores the maximum. If no child stretches, the remaining space stays empty at
    // the end of the group.
    if (extra > 0.0f && stretch > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            int s = horizontal ? children[i]->stretchWidth : children[i]->stretchHeight;
            sizes[i] += extra * static_cast<float>(s) / static_cast<float>(stretch);
        }
    }
    return sizes;
}

// Declared ahead because measuring and placing recurse: a group's functions call these for its
// children, which can be groups themselves.
void CalcWidth(Entry& e);
void CalcHeight(Entry& e);
void SetHorizontal(Entry& e, float x, float width);
void SetVertical(Entry& e, float y, float height);

// Natural size range of a group's children along one axis, with its padding. Children placed
// along that axis add up (with collapsed margins); across it the widest one counts.
void ChildRange(Entry& e, float& mn, float& mx, bool horizontal) {
    mn = mx = 0.0f;
    // Children are measured first, since the sums below read the ranges this writes.
    for (auto& c : e.children) horizontal ? CalcWidth(*c) : CalcHeight(*c);
    // True when the axis runs across the group, such as the widths in a vertical group. Each child
    // then counts with its own full margins, as there is no neighbour to collapse with.
    if (horizontal == e.vertical) {
        for (auto& c : e.children) {
            float m = Spacing(c->margin, horizontal);
            mn = std::max(mn, MinSize(*c, horizontal) + m);
            mx = std::max(mx, MaxSize(*c, horizontal) + m);
        }
    } else {
        float margins = Margins(e.children, horizontal);
        for (auto& c : e.children) {
            mn += MinSize(*c, horizontal);
            mx += MaxSize(*c, horizontal);
        }
        mn += margins;
        mx += margins;
    }
    mn += Spacing(e.padding, horizontal);
    mx += Spacing(e.padding, horizontal);
}

void ChildWidths(Entry& e, float& mn, float& mx) { ChildRange(e, mn, mx, true); }
void ChildHeights(Entry& e, float& mn, float& mx) { ChildRange(e, mn, mx, false); }

// Content already has its width range from when its entry was made. For the rest the children's
// range overwrites the entry's own, so the options are applied again afterwards.
void CalcWidth(Entry& e) {
    switch (e.kind) {
        case Kind::Content:
            break;
        case Kind::Group:
        case Kind::Area:
            ChildWidths(e, e.minWidth, e.maxWidth);
            ApplyLayoutOptions(e);
            break;
        case Kind::ScrollView:
            ChildWidths(e, e.contentMinWidth, e.contentMaxWidth);
            // The content's range is kept apart from the view's own, so the view can shrink to
            // nothing while its content keeps its size. Content up to 300 wide with a bar of 15
            // gives the view a range of 0 to 315.
            e.minWidth = 0.0f;
            e.maxWidth = e.contentMaxWidth + e.verticalBar;
            ApplyLayoutOptions(e);
            break;
    }
}

void CalcHeight(Entry& e) {
    switch (e.kind) {
        case Kind::Content:
            if (e.wraps) {
                // Needs the final width in rect, so SetHorizontal must have run before heights are
                // measured. Applying the options again lets a fixed height win over the measured
                // one.
                e.minHeight = e.maxHeight = e.wrapStyle.CalcHeight(e.wrapContent, e.rect.width);
                ApplyLayoutOptions(e);
            }
            break;
        case Kind::Group:
        case Kind::Area:
            ChildHeights(e, e.minHeight, e.maxHeight);
            ApplyLayoutOptions(e);
            break;
        case Kind::ScrollView:
            ChildHeights(e, e.contentMinHeight, e.contentMaxHeight);
            e.minHeight = 0.0f;
            e.maxHeight = e.contentMaxHeight + e.horizontalBar;
            ApplyLayoutOptions(e);
            break;
    }
}

// Places the children of a group inside [start, start + extent) along one axis, in the group's
// own coordinates.
void PlaceChildren(Entry& e, float start, float extent, bool horizontal) {
    auto place = [horizontal](Entry& c, float at, float size) {
        horizontal ? SetHorizontal(c, at, size) : SetVertical(c, at, size);
    };
    const RectOffset& pad = e.padding;
    float base = start + static_cast<float>(horizontal ? pad.left : pad.top);
    float avail = extent - Spacing(pad, horizontal);
    if (horizontal == e.vertical) {
        for (auto& c : e.children) {
            float at = base + static_cast<float>(horizontal ? c->margin.left : c->margin.top);
            float size = avail - Spacing(c->margin, horizontal);
            float mn = MinSize(*c, horizontal);
            bool stretches = (horizontal ? c->stretchWidth : c->stretchHeight) != 0;
            // A stretching child takes all the room. Another takes as much as its range allows:
            // with 200 free, a range of 50 to 120 gives 120, while a minimum of 250 overflows. The
            // inner max keeps the upper bound from falling below the lower one, which std::clamp
            // requires.
            place(*c, at, stretches ? size : std::clamp(size, mn, std::max(mn, MaxSize(*c, horizontal))));
        }
        return;
    }
    // Margins are taken out before the space is shared, because the loop below adds them back
    // between the children by the same collapsing rule.
    std::vector<float> sizes = Distribute(e.children, avail - Margins(e.children, horizontal), horizontal);
    float at = base;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        Entry& c = *e.children[i];
        float before = static_cast<float>(horizontal ? c.margin.left : c.margin.top);
        if (i > 0) {
            const RectOffset& prev = e.children[i - 1]->margin;
            before = std::max(before, static_cast<float>(horizontal ? prev.right : prev.bottom));
        }
        at += before;
        place(c, at, sizes[i]);
        at += sizes[i];
    }
}

void PlaceChildrenHorizontally(Entry& e, float x, float width) { PlaceChildren(e, x, width, true); }
void PlaceChildrenVertically(Entry& e, float y, float height) { PlaceChildren(e, y, height, false); }

void SetHorizontal(Entry& e, float x, float width) {
    e.rect.x = x;
    e.rect.width = width;
    switch (e.kind) {
        case Kind::Content:
            break;
        case Kind::Group:
            // Passing x on keeps the children of a plain group in the coordinates of the nearest
            // area, scroll view or root.
            PlaceChildrenHorizontally(e, x, width);
            break;
        case Kind::Area:
            // An area's children are in its own coordinates.
            PlaceChildrenHorizontally(e, 0.0f, width);
            break;
        case Kind::ScrollView: {
            // Only a bar that is always shown can be accounted for here. Whether another vertical
            // bar is needed depends on the heights, so SetVertical settles that later.
            float visible = width - (e.alwaysVertical ? e.verticalBar : 0.0f);
            // The content fills the visible width but never goes below its minimum; a larger
            // minimum makes it wider than the view.
            e.contentSize.x = std::max(e.contentMinWidth, visible);
            PlaceChildrenHorizontally(e, 0.0f, e.contentSize.x);
            break;
        }
    }
}

void SetVertical(Entry& e, float y, float height) {
    e.rect.y = y;
    e.rect.height = height;
    switch (e.kind) {
        case Kind::Content:
            break;
        case Kind::Group:
            PlaceChildrenVertically(e, y, height);
            break;
        case Kind::Area:
            PlaceChildrenVertically(e, 0.0f, height);
            break;
        case Kind::ScrollView: {
            float visibleHeight = height - (e.alwaysHorizontal ? e.horizontalBar : 0.0f);
            if (!e.alwaysVertical && e.verticalBar > 0.0f && e.contentMinHeight > visibleHeight) {
                // The content is taller than the view: lay it out again beside the vertical bar.
                e.contentSize.x = std::max(e.contentMinWidth, e.rect.width - e.verticalBar);
                PlaceChildrenHorizontally(e, 0.0f, e.contentSize.x);
                // Wrapped text can become taller in the narrower width, so the heights are
                // measured again. Calling ChildHeights instead of CalcHeight leaves the view's own
                // height range alone.
                ChildHeights(e, e.contentMinHeight, e.contentMaxHeight);
            }
            e.contentSize.y = std::max(e.contentMinHeight, visibleHeight);
            PlaceChildrenVertically(e, 0.0f, e.contentSize.y);
            break;
        }
    }
}

}  // namespace

// Options act in the order given, and a later one wins: MinWidth(100) followed by MaxWidth(50)
// ends with both at 50. A fixed size clears the stretch flag, but an Expand option after it sets
// the flag again. It runs after each measurement, so applying the same list again must be
// harmless.
void ApplyLayoutOptions(GUILayoutEntry& e) {
    for (const GUILayoutOption& o : e.options) {
        float v = o.value;
        switch (o.type) {
            case GUILayoutOption::Type::FixedWidth:
                e.minWidth = e.maxWidth = v;
                e.stretchWidth = 0;
                break;
            case GUILayoutOption::Type::FixedHeight:
                e.minHeight = e.maxHeight = v;
                e.stretchHeight = 0;
                break;
            case GUILayoutOption::Type::MinWidth:
                e.minWidth = v;
                if (e.maxWidth < v) e.maxWidth = v;
                break;
            case GUILayoutOption::Type::MaxWidth:
                e.maxWidth = v;
                if (e.minWidth > v) e.minWidth = v;
                break;
            case GUILayoutOption::Type::MinHeight:
                e.minHeight = v;
                if (e.maxHeight < v) e.maxHeight = v;
                break;
            case GUILayoutOption::Type::MaxHeight:
                e.maxHeight = v;
                if (e.minHeight > v) e.minHeight = v;
                break;
            case GUILayoutOption::Type::StretchWidth:
                e.stretchWidth = static_cast<int>(v);
                break;
            case GUILayoutOption::Type::StretchHeight:
                e.stretchHeight = static_cast<int>(v);
                break;
        }
    }
    // Sizes that did not come from an option can also arrive with the maximum below the minimum;
    // the minimum wins then.
    if (e.maxWidth < e.minWidth) e.maxWidth = e.minWidth;
    if (e.maxHeight < e.minHeight) e.maxHeight = e.minHeight;
}

// The order of the four steps matters: widths are placed before heights are measured, because
// wrapped text and scroll views need their final width. With fitToContent the root shrinks to its
// maximum size, so 400 available and a maximum of 250 give 250; otherwise it takes the whole size.
void LayoutRoot(GUILayoutEntry& root, float width, float height, bool fitToContent) {
    CalcWidth(root);
    SetHorizontal(root, 0.0f, fitToContent ? std::min(width, root.maxWidth) : width);
    CalcHeight(root);
    SetVertical(root, 0.0f, fitToContent ? std::min(height, root.maxHeight) : height);
}

// Lets another pass hand out the same entries from the start. The rects and sizes are kept; only
// the cursors of this entry and the groups nested in it go back to zero.
void RewindLayout(GUILayoutEntry& entry) {
    entry.cursor = 0;
    for (auto& c : entry.children)
        if (c->isGroup()) RewindLayout(*c);
}

}  // namespace engine::detail

// The layout of GUILayout groups: measuring bottom-up, then placing top-down, once per axis
// (widths first, since a wrapping text's height follows its width).

#include <algorithm>

#include "engine/gui/GUISystem.h"

namespace engine::detail {
namespace {

using Kind = GUILayoutEntry::Kind;
using Entry = GUILayoutEntry;
using Children = std::vector<std::unique_ptr<GUILayoutEntry>>;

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
    std::vector<float> sizes(children.size());
    float extra = available;
    float growable = 0.0f;
    int stretch = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Entry& c = *children[i];
        float mn = horizontal ? c.minWidth : c.minHeight;
        float mx = horizontal ? c.maxWidth : c.maxHeight;
        sizes[i] = mn;
        extra -= mn;
        growable += std::max(0.0f, mx - mn);
        stretch += horizontal ? c.stretchWidth : c.stretchHeight;
    }
    if (extra > 0.0f && growable > 0.0f) {
        float f = std::min(1.0f, extra / growable);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Entry& c = *children[i];
            float mn = horizontal ? c.minWidth : c.minHeight;
            float mx = horizontal ? c.maxWidth : c.maxHeight;
            sizes[i] += std::max(0.0f, mx - mn) * f;
        }
        extra -= growable * f;
    }
    if (extra > 0.0f && stretch > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            int s = horizontal ? children[i]->stretchWidth : children[i]->stretchHeight;
            sizes[i] += extra * static_cast<float>(s) / static_cast<float>(stretch);
        }
    }
    return sizes;
}

void CalcWidth(Entry& e);
void CalcHeight(Entry& e);
void SetHorizontal(Entry& e, float x, float width);
void SetVertical(Entry& e, float y, float height);

// Natural width range of a group's children with its padding.
void ChildWidths(Entry& e, float& mn, float& mx) {
    mn = mx = 0.0f;
    for (auto& c : e.children) CalcWidth(*c);
    if (e.vertical) {
        for (auto& c : e.children) {
            float m = static_cast<float>(c->margin.horizontal());
            mn = std::max(mn, c->minWidth + m);
            mx = std::max(mx, c->maxWidth + m);
        }
    } else {
        float margins = Margins(e.children, true);
        for (auto& c : e.children) {
            mn += c->minWidth;
            mx += c->maxWidth;
        }
        mn += margins;
        mx += margins;
    }
    mn += static_cast<float>(e.padding.horizontal());
    mx += static_cast<float>(e.padding.horizontal());
}

void ChildHeights(Entry& e, float& mn, float& mx) {
    mn = mx = 0.0f;
    for (auto& c : e.children) CalcHeight(*c);
    if (e.vertical) {
        float margins = Margins(e.children, false);
        for (auto& c : e.children) {
            mn += c->minHeight;
            mx += c->maxHeight;
        }
        mn += margins;
        mx += margins;
    } else {
        for (auto& c : e.children) {
            float m = static_cast<float>(c->margin.vertical());
            mn = std::max(mn, c->minHeight + m);
            mx = std::max(mx, c->maxHeight + m);
        }
    }
    mn += static_cast<float>(e.padding.vertical());
    mx += static_cast<float>(e.padding.vertical());
}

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

// Places the children of a group inside [x, x + width), in the group's own coordinates.
void PlaceChildrenHorizontally(Entry& e, float x, float width) {
    float base = x + static_cast<float>(e.padding.left);
    float avail = width - static_cast<float>(e.padding.horizontal());
    if (e.vertical) {
        for (auto& c : e.children) {
            float cx = base + static_cast<float>(c->margin.left);
            float cw = avail - static_cast<float>(c->margin.horizontal());
            SetHorizontal(*c, cx,
                          c->stretchWidth ? cw : std::clamp(cw, c->minWidth, std::max(c->minWidth, c->maxWidth)));
        }
        return;
    }
    std::vector<float> sizes = Distribute(e.children, avail - Margins(e.children, true), true);
    float at = base;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        Entry& c = *e.children[i];
        float before = static_cast<float>(c.margin.left);
        if (i > 0) before = std::max(before, static_cast<float>(e.children[i - 1]->margin.right));
        at += before;
        SetHorizontal(c, at, sizes[i]);
        at += sizes[i];
    }
}

void PlaceChildrenVertically(Entry& e, float y, float height) {
    float base = y + static_cast<float>(e.padding.top);
    float avail = height - static_cast<float>(e.padding.vertical());
    if (!e.vertical) {
        for (auto& c : e.children) {
            float cy = base + static_cast<float>(c->margin.top);
            float ch = avail - static_cast<float>(c->margin.vertical());
            SetVertical(*c, cy,
                        c->stretchHeight ? ch : std::clamp(ch, c->minHeight, std::max(c->minHeight, c->maxHeight)));
        }
        return;
    }
    std::vector<float> sizes = Distribute(e.children, avail - Margins(e.children, false), false);
    float at = base;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        Entry& c = *e.children[i];
        float before = static_cast<float>(c.margin.top);
        if (i > 0) before = std::max(before, static_cast<float>(e.children[i - 1]->margin.bottom));
        at += before;
        SetVertical(c, at, sizes[i]);
        at += sizes[i];
    }
}

void SetHorizontal(Entry& e, float x, float width) {
    e.rect.x = x;
    e.rect.width = width;
    switch (e.kind) {
        case Kind::Content:
            break;
        case Kind::Group:
            PlaceChildrenHorizontally(e, x, width);
            break;
        case Kind::Area:
            // An area's children are in its own coordinates.
            PlaceChildrenHorizontally(e, 0.0f, width);
            break;
        case Kind::ScrollView: {
            float visible = width - (e.alwaysVertical ? e.verticalBar : 0.0f);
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
                ChildHeights(e, e.contentMinHeight, e.contentMaxHeight);
            }
            e.contentSize.y = std::max(e.contentMinHeight, visibleHeight);
            PlaceChildrenVertically(e, 0.0f, e.contentSize.y);
            break;
        }
    }
}

}  // namespace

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
    if (e.maxWidth < e.minWidth) e.maxWidth = e.minWidth;
    if (e.maxHeight < e.minHeight) e.maxHeight = e.minHeight;
}

void LayoutRoot(GUILayoutEntry& root, float width, float height, bool fitToContent) {
    CalcWidth(root);
    SetHorizontal(root, 0.0f, fitToContent ? std::min(width, root.maxWidth) : width);
    CalcHeight(root);
    SetVertical(root, 0.0f, fitToContent ? std::min(height, root.maxHeight) : height);
}

void RewindLayout(GUILayoutEntry& entry) {
    entry.cursor = 0;
    for (auto& c : entry.children)
        if (c->isGroup()) RewindLayout(*c);
}

}  // namespace engine::detail

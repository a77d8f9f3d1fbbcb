/*
 * Measures the children, lets a handler adjust the content size, and then draws the content and
 * the children inside an engine scroll view.
 */
#include "dialogue/ui/legacy/GUIScrollView.h"

#include <algorithm>

#include "dialogue/ui/legacy/GUIVisibleControl.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/render/Texture2D.h"

namespace dialogue {

namespace {

class ScrollViewScope {
public:
    // Opens nothing itself: BeginScrollView must have run just before, and the destructor then
    // ends the view even if a handler or child throws.
    ScrollViewScope() = default;
    ~ScrollViewScope() { engine::GUI::EndScrollView(); }
    ScrollViewScope(const ScrollViewScope&) = delete;
    ScrollViewScope& operator=(const ScrollViewScope&) = delete;
};

}  // namespace

void GUIScrollView::DrawChildren(engine::Vector2 relativeMousePosition) {
    clipChildren = false;  // the scroll view clips by itself
    engine::GUISkin* skin = engine::GUI::skin();
    float scrollbarWidth = 16.0f;
    if (engine::Texture2D* background = skin->verticalSlider.normal.background.get())
        scrollbarWidth = static_cast<float>(background->width());
    const engine::Rect r = rect();
    // The width starts afresh at each draw, while contentHeight carries over. Leaving out the
    // scrollbar, 200 becomes 184 with the fallback width of 16.
    contentWidth = r.width - scrollbarWidth;
    for (const engine::Ref<GUIControl>& child : Children()) {
        if (!child) continue;
        auto* visibleChild = dynamic_cast<GUIVisibleControl*>(child.get());
        if (visibleChild && visibleChild->autoSize && visibleChild->autoSize->autoSizeHeight) {
            // Laid out here so that the rect read below already has the automatic height.
            visibleChild->Refresh(engine::Vector2(r.width, r.height));
            visibleChild->UpdateLayout();
        }
        contentWidth = std::max(contentWidth, child->rect().xMax());
        contentHeight = std::max(contentHeight, child->rect().yMax());
    }
    // Must run before the view rect is built, or its changes to the content size would miss this
    // draw.
    if (MeasureContentHandler) MeasureContentHandler();
    const engine::Rect view(0.0f, 0.0f, contentWidth, contentHeight);
    scrollPosition = engine::GUI::BeginScrollView(
        r, scrollPosition, view, false, false,
        showHorizontalScrollbar ? skin->horizontalScrollbar : engine::GUIStyle::none,
        showVerticalScrollbar ? skin->verticalScrollbar : engine::GUIStyle::none);
    ScrollViewScope scope;
    if (DrawContentHandler) DrawContentHandler();
    GUIControl::DrawChildren(relativeMousePosition);
}

}  // namespace dialogue

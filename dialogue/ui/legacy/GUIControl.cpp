/*
 * Lays out and draws a tree of controls taken from the object hierarchy. Refresh only sets a flag;
 * the next Draw runs UpdateLayout, which resolves the control's rect, fits it against other
 * controls, rebuilds the child list and lays out the children, and then the control and its
 * children are drawn. Keyboard and button navigation is handled while the children draw, with the
 * click button polled in Update and handed over through navigationClick_.
 */
#include "dialogue/ui/legacy/GUIControl.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

namespace {

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// Closes a GUI group on every way out, a failing child included.
class GroupScope {
public:
    explicit GroupScope(bool open, engine::Rect rect) : open_(open) {
        if (open_) engine::GUI::BeginGroup(rect);
    }
    ~GroupScope() {
        if (open_) engine::GUI::EndGroup();
    }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    bool open_;
};

}  // namespace

void GUIControl::Describe(engine::reflection::ClassBuilder<GUIControl, engine::MonoBehaviour>& c) {
    c.field("depth", &GUIControl::depth);
    c.field("depthSortChildren", &GUIControl::depthSortChildren);
    c.field("visible", &GUIControl::visible);
    c.field("clipChildren", &GUIControl::clipChildren);
}

void GUIControl::Awake() {
    parentOffset_ = engine::Vector2::zero;
    rect_ = scaledRect.GetPixelRect(ScreenSize());
    offset_ = engine::Vector2::zero;
}

void GUIControl::OnEnable() {
    Refresh();
    if (IsNavigationEnabled() && navigation->focusFirstControlOnEnable) navigation->FocusFirstControl();
}

void GUIControl::Draw(engine::Vector2 relativeMousePosition) {
    if (!visible || !gameObject()->activeSelf()) return;
    UpdateLayout();
    DrawSelf(relativeMousePosition);
    DrawChildren(relativeMousePosition);
}

void GUIControl::DrawChildren(engine::Vector2 relativeMousePosition) {
    if (children_.empty()) return;
    // The group moves the drawing origin to the corner of rect_. As a scope object it is also
    // closed by the early return below.
    GroupScope group(clipChildren, rect_);
    engine::Event* event = engine::Event::current();
    const bool navigating = IsNavigationEnabled();
    // Space would otherwise reach the focused engine button as a click. The stand-in sends the
    // space key and its typed character as two events; both are skipped.
    if (navigating && navigation->clickKey != engine::KeyCode::Space && event &&
        event->type == engine::EventType::KeyDown &&
        (event->character == U' ' || event->keyCode == engine::KeyCode::Space))
        return;
    const bool clickKeyDown = navigating && navigation->IsClickKeyDown();
    // navigationClick_ stays set over several draws in a frame until the focused child takes it.
    // clickPending limits the click to one child, since controls on the same object share a
    // FullName.
    bool clickPending = navigating && (clickKeyDown || navigationClick_);
    const engine::Vector2 childMouse = relativeMousePosition - engine::Vector2(rect_.x, rect_.y);
    if (navigating) navigation->CheckNavigationInput(childMouse);

    engine::Ref<GUIControl> clicked;
    // Walk a copy: drawing a child may change the tree.
    const std::vector<engine::Ref<GUIControl>> children = children_;
    for (const engine::Ref<GUIControl>& child : children) {
        if (!child) continue;
        if (navigating) {
            const std::string& name = child->FullName();
            engine::GUI::SetNextControlName(name);
            if (clickPending && engine::GUI::GetNameOfFocusedControl() == name) {
                navigationClick_ = false;
                clickPending = false;
                clicked = child;
                // The navigation clicks it below; the focused engine button must not click too.
                if (clickKeyDown && event && event->type == engine::EventType::KeyDown) event->Use();
            }
        }
        child->Draw(childMouse);
    }
    if (navigating) engine::GUI::FocusControl(navigation->FocusedControlName());
    // The click waits until the loop is over, so a handler that changes the tree runs after the
    // children are drawn. A focused child that is not a GUIButton takes the click without effect.
    if (auto* button = dynamic_cast<GUIButton*>(clicked.get())) button->Click();
}

void GUIControl::DrawChildrenPlain(engine::Vector2 relativeMousePosition) {
    const std::vector<engine::Ref<GUIControl>> children = children_;
    for (const engine::Ref<GUIControl>& child : children)
        if (child) child->Draw(relativeMousePosition);
}

void GUIControl::Update() {
    if (!IsNavigationEnabled()) return;
    const InputButtonDownDelegate query = DialogueManager::GetInputButtonDown();
    navigationClick_ = query ? query(navigation->clickButton) : false;
}

void GUIControl::Refresh(engine::Vector2 windowSize) {
    needToUpdateLayout_ = true;
    windowSize_ = windowSize;
}

// Keeps the last window size, so the control is laid out again in the area it was given before.
void GUIControl::Refresh() { needToUpdateLayout_ = true; }

void GUIControl::UpdateLayout() {
    if (!needToUpdateLayout_) return;
    UpdateLayoutSelf();
    FitRect();
    LayoutChildren();
}

void GUIControl::LayoutChildren() {
    RebuildChildren();
    // Lower depths come first, so higher ones draw over them; std::sort leaves the order of equal
    // depths open.
    if (depthSortChildren)
        std::sort(children_.begin(), children_.end(),
                  [](const engine::Ref<GUIControl>& a, const engine::Ref<GUIControl>& b) {
                      return a->depth < b->depth;
                  });
    const engine::Vector2 size(rect_.width, rect_.height);
    // Inside a group children are placed from the parent's corner; without one they need its
    // position added. With the parent at (100, 50), a child at (10, 5) stays there when clipped
    // and moves to (110, 55) otherwise.
    const engine::Vector2 parentOffset = clipChildren ? engine::Vector2::zero : engine::Vector2(rect_.x, rect_.y);
    for (const engine::Ref<GUIControl>& child : children_) {
        child->Refresh(size);
        child->setParentOffset(parentOffset);
        child->UpdateLayout();
    }
    // A child may fit against a sibling later in the list, whose rect was still the old one in the
    // first pass; this pass reads the new rects.
    for (const engine::Ref<GUIControl>& child : children_) child->FitRect();
}

// Collects every control on each direct child object and lets the first one there rebuild its own
// list, and so on down. An object without a control ends the descent, so controls below it are not
// reached.
void GUIControl::RebuildChildren() {
    children_.clear();
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        const std::vector<GUIControl*> found = self->GetChild(i)->gameObject()->GetComponents<GUIControl>();
        for (GUIControl* control : found) children_.emplace_back(control);
        if (!found.empty()) found.front()->RebuildChildren();
    }
}

void GUIControl::UpdateLayoutSelf() {
    needToUpdateLayout_ = false;
    // A zero width counts as no size given. The screen size is stored, so later refreshes without
    // a size use it too.
    if (windowSize_.x == 0.0f) windowSize_ = ScreenSize();
    rect_ = scaledRect.GetPixelRect(windowSize_);
    if (offset_ != engine::Vector2::zero) {
        rect_.x += offset_.x;
        rect_.y += offset_.y;
    }
    if (parentOffset_ != engine::Vector2::zero) {
        rect_.x += parentOffset_.x;
        rect_.y += parentOffset_.y;
    }
    if (autoSize) AutoSizeRect();
}

void GUIControl::FitRect() {
    if (!fit || !fit->IsActive()) return;
    const Fit& f = *fit;
    const float width = rect_.width;
    const float height = rect_.height;

    float yMin = rect_.yMin();
    float yMax = f.above ? f.above->rect().yMin() : rect_.yMax();
    if (f.above && !f.below && !f.expandToFit) yMin = yMax - height;
    if (f.below) {
        yMin = f.below->rect().yMax();
        if (!f.above && !f.expandToFit) yMax = yMin + height;
    }

    float xMin = rect_.xMin();
    float xMax = f.leftOf ? f.leftOf->rect().xMin() : rect_.xMax();
    if (f.leftOf && !f.rightOf && !f.expandToFit) xMin = xMax - width;
    if (f.rightOf) {
        xMin = f.rightOf->rect().xMax();
        if (!f.leftOf && !f.expandToFit) xMax = xMin + width;
    }
    rect_ = engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

const std::string& GUIControl::FullName() const {
    if (fullName_.empty()) fullName_ = Tools::GetFullName(gameObject());
    return fullName_;
}

}  // namespace dialogue

#pragma once
// Base of the legacy GUI toolkit's controls. Controls are components; the tree is the object
// hierarchy under a GUIRoot, which draws it from its OnGUI. Layout is lazy: code that changes a
// control calls Refresh, and the next draw resolves the control's scaled rect (and, through the
// children's Refresh with a window size, its whole subtree) before drawing.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/ui/legacy/AutoSize.h"
#include "dialogue/ui/legacy/Fit.h"
#include "dialogue/ui/legacy/Navigation.h"
#include "dialogue/ui/legacy/ScaledRect.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace dialogue {

class GUIControl : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<GUIControl, engine::MonoBehaviour>& c);

    int depth = 0;
    bool depthSortChildren = false;
    ScaledRect scaledRect = ScaledRect::wholeScreen;
    std::optional<AutoSize> autoSize;
    std::optional<Fit> fit;
    std::optional<Navigation> navigation;
    bool visible = true;
    bool clipChildren = true;

    void Awake() override;
    void OnEnable() override;
    // Draws itself, then its children; nothing while hidden or inactive. The mouse position is
    // relative to the parent's drawing origin.
    void Draw(engine::Vector2 relativeMousePosition);
    virtual void DrawSelf(engine::Vector2 /*relativeMousePosition*/) {}
    virtual void DrawChildren(engine::Vector2 relativeMousePosition);
    // Polls the navigation's click button.
    void Update() override;
    // Marks the layout; it is redone at the next draw, in an area of that size.
    virtual void Refresh(engine::Vector2 windowSize);
    virtual void Refresh();
    virtual void UpdateLayout();
    virtual void UpdateLayoutSelf();
    virtual void AutoSizeRect() {}
    virtual void FitRect();

    // The control's name for the GUI's keyboard focus.
    const std::string& FullName() const;
    bool IsNavigationEnabled() const { return navigation && navigation->enabled; }

    engine::Rect rect() const { return rect_; }
    void setRect(engine::Rect value) { rect_ = value; }
    engine::Vector2 Offset() const { return offset_; }
    void setOffset(engine::Vector2 value) { offset_ = value; }
    engine::Vector2 ParentOffset() const { return parentOffset_; }
    void setParentOffset(engine::Vector2 value) { parentOffset_ = value; }
    engine::Vector2 WindowSize() const { return windowSize_; }
    void setWindowSize(engine::Vector2 value) { windowSize_ = value; }
    bool NeedToUpdateLayout() const { return needToUpdateLayout_; }
    void setNeedToUpdateLayout(bool value) { needToUpdateLayout_ = value; }
    const std::vector<engine::Ref<GUIControl>>& Children() const { return children_; }

    GUIControl() = default;
    GUIControl(const GUIControl&) = default;

protected:
    // Children drawn without the group and navigation of DrawChildren (windows draw their own).
    void DrawChildrenPlain(engine::Vector2 relativeMousePosition);
    void LayoutChildren();

private:
    void RebuildChildren();

    mutable std::string fullName_;
    std::vector<engine::Ref<GUIControl>> children_;
    bool needToUpdateLayout_ = true;
    engine::Vector2 windowSize_;
    bool navigationClick_ = false;
    engine::Rect rect_;
    engine::Vector2 offset_;
    engine::Vector2 parentOffset_;
};

}  // namespace dialogue

#pragma once
// UIScrollView: moves the content below a clipping panel: the panel's clip offset follows the
// content the other way, so the content seems to scroll under a fixed window. Scroll bars show
// and set the position.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

class UIPanel;
class UIProgressBar;

class UIScrollView : public MonoBehaviour {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };

    static void Describe(reflection::ClassBuilder<UIScrollView, MonoBehaviour>& c);
    UIScrollView() = default;
    UIScrollView(const UIScrollView&) = default;

    Movement movement = Movement::Horizontal;
    Vector2 customMovement = Vector2(1.0f, 0.0f);
    UIWidget::Pivot contentPivot = UIWidget::Pivot::TopLeft;
    Ref<UIProgressBar> horizontalScrollBar;
    Ref<UIProgressBar> verticalScrollBar;

    UIPanel* panel() const;
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    // Bounds of the content's widgets in the scroll view's space.
    Bounds bounds() const;

    // Moves the content by a local offset (the clip offset the other way).
    void MoveRelative(const Vector3& relative);
    // Moves the content by a world offset.
    void MoveAbsolute(const Vector3& absolute);
    // Scrolls to a place: 0..1 across the content on each axis (0, 0 is the top left).
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Back to the content's pivot corner.
    void ResetPosition();
    // Shows the position and the visible part on the scroll bars.
    void UpdateScrollbars();

    void Start() override;

private:
    void onScrollBar();
    void updateScrollbar(UIProgressBar* bar, float contentMin, float contentMax, float contentSize, float viewSize,
                         bool inverted);
    bool ignoreCallbacks_ = false;
};

}  // namespace engine

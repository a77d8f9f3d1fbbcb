#pragma once
// UIWidget: the base of everything the kit draws: a rectangle of whole pixels around its
// transform's pivot, a colour, and a depth that orders widgets within their panel (the event
// camera hits the deepest one). Sizes are at least 2 pixels, as the kit keeps them.

#include <array>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class UIPanel;

class UIWidget : public MonoBehaviour {
public:
    enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    static constexpr int kMinimumSize = 2;

    static void Describe(reflection::ClassBuilder<UIWidget, MonoBehaviour>& c);
    UIWidget() = default;
    UIWidget(const UIWidget&) = default;

    Color color() const noexcept { return color_; }
    void setColor(const Color& value);
    float alpha() const noexcept { return color_.a; }
    void setAlpha(float value);
    // The alpha with the panels above it applied.
    float finalAlpha() const;

    int width() const noexcept { return width_; }
    void setWidth(int value);
    int height() const noexcept { return height_; }
    void setHeight(int value);
    Vector2 localSize() const { return Vector2(static_cast<float>(width_), static_cast<float>(height_)); }
    void setLocalSize(const Vector2& size);

    int depth() const noexcept { return depth_; }
    void setDepth(int value) noexcept { depth_ = value; }
    // Depth among all widgets: the panel's depth first, then the widget's.
    int raycastDepth() const;

    Pivot pivot() const noexcept { return pivot_; }
    // Changing the pivot keeps the rectangle where it is on screen.
    void setPivot(Pivot value);
    Vector2 pivotOffset() const { return PivotOffset(pivot_); }
    static Vector2 PivotOffset(Pivot pivot);

    // Places the rectangle in the parent's space: (x, y) is its bottom-left corner. Position and
    // size round to whole pixels; a centred pivot takes an even size.
    void SetRect(float x, float y, float width, float height);
    // Corners bottom-left, top-left, top-right, bottom-right, in local and in world space.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    // (left, bottom, right, top) in local space.
    Vector4 drawingDimensions() const;

    // Rounds position and size to whole pixels; textures and sprites size to their image.
    virtual void MakePixelPerfect();

    UIPanel* panel() const;
    // Every enabled widget on an active object, in the order they were enabled.
    static std::vector<UIWidget*> list();

protected:
    // Registration, kept out of OnEnable/OnDisable so that subclasses may override those freely.
    void onEnabled() override;
    void onDisabled() override;
    // The size changed (labels re-measure).
    virtual void OnResize() {}

private:
    Color color_ = Color::white;
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    Pivot pivot_ = Pivot::Center;
};

}  // namespace engine

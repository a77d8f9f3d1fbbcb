#include "engine/widgetkit/UIWidget.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIWidget::Describe(reflection::ClassBuilder<UIWidget, MonoBehaviour>& c) {
    c.property("color", &UIWidget::color, &UIWidget::setColor);
    c.property("alpha", &UIWidget::alpha, &UIWidget::setAlpha);
    c.property("width", &UIWidget::width, &UIWidget::setWidth);
    c.property("height", &UIWidget::height, &UIWidget::setHeight);
    c.property("depth", &UIWidget::depth, &UIWidget::setDepth);
    c.method("MakePixelPerfect", &UIWidget::MakePixelPerfect);
}

void UIWidget::setColor(const Color& value) { color_ = value; }

void UIWidget::setAlpha(float value) { color_.a = value; }

float UIWidget::finalAlpha() const {
    const UIPanel* p = panel();
    return color_.a * (p != nullptr ? p->finalAlpha() : 1.0f);
}

void UIWidget::setWidth(int value) {
    value = std::max(value, kMinimumSize);
    if (value == width_) return;
    width_ = value;
    OnResize();
}

void UIWidget::setHeight(int value) {
    value = std::max(value, kMinimumSize);
    if (value == height_) return;
    height_ = value;
    OnResize();
}

void UIWidget::setLocalSize(const Vector2& size) {
    setWidth(Mathf::RoundToInt(size.x));
    setHeight(Mathf::RoundToInt(size.y));
}

int UIWidget::raycastDepth() const {
    const UIPanel* p = panel();
    return (p != nullptr ? p->depth() * 1000 : 0) + depth_;
}

Vector2 UIWidget::PivotOffset(Pivot pivot) {
    Vector2 v;
    switch (pivot) {
        case Pivot::Top:
        case Pivot::Center:
        case Pivot::Bottom:
            v.x = 0.5f;
            break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight:
            v.x = 1.0f;
            break;
        default:
            v.x = 0.0f;
            break;
    }
    switch (pivot) {
        case Pivot::Left:
        case Pivot::Center:
        case Pivot::Right:
            v.y = 0.5f;
            break;
        case Pivot::TopLeft:
        case Pivot::Top:
        case Pivot::TopRight:
            v.y = 1.0f;
            break;
        default:
            v.y = 0.0f;
            break;
    }
    return v;
}

void UIWidget::setPivot(Pivot value) {
    if (value == pivot_) return;
    const Vector3 before = worldCorners()[0];
    pivot_ = value;
    const Vector3 after = worldCorners()[0];
    Transform* t = transform();
    const float z = t->localPosition().z;
    Vector3 pos = t->position();
    pos.x += before.x - after.x;
    pos.y += before.y - after.y;
    t->setPosition(pos);
    // Whole pixels in the parent's space, depth kept.
    pos = t->localPosition();
    t->setLocalPosition(Vector3(Mathf::Round(pos.x), Mathf::Round(pos.y), z));
}

void UIWidget::SetRect(float x, float y, float w, float h) {
    const Vector2 po = pivotOffset();
    const float fx = Mathf::Lerp(x, x + w, po.x);
    const float fy = Mathf::Lerp(y, y + h, po.y);
    int finalWidth = Mathf::FloorToInt(w + 0.5f);
    int finalHeight = Mathf::FloorToInt(h + 0.5f);
    // A centred pivot needs an even size to sit on whole pixels.
    if (po.x == 0.5f) finalWidth = (finalWidth / 2) * 2;
    if (po.y == 0.5f) finalHeight = (finalHeight / 2) * 2;
    Transform* t = transform();
    Vector3 pos = t->localPosition();
    pos.x = std::floor(fx + 0.5f);
    pos.y = std::floor(fy + 0.5f);
    t->setLocalPosition(pos);
    setWidth(finalWidth);
    setHeight(finalHeight);
}

Vector4 UIWidget::drawingDimensions() const {
    const Vector2 po = pivotOffset();
    const float x0 = -po.x * static_cast<float>(width_);
    const float y0 = -po.y * static_cast<float>(height_);
    return Vector4(x0, y0, x0 + static_cast<float>(width_), y0 + static_cast<float>(height_));
}

std::array<Vector3, 4> UIWidget::localCorners() const {
    const Vector4 d = drawingDimensions();
    return {Vector3(d.x, d.y, 0.0f), Vector3(d.x, d.w, 0.0f), Vector3(d.z, d.w, 0.0f), Vector3(d.z, d.y, 0.0f)};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    std::array<Vector3, 4> corners = localCorners();
    const Transform* t = transform();
    for (Vector3& c : corners) c = t->TransformPoint(c);
    return corners;
}

void UIWidget::MakePixelPerfect() {
    Transform* t = transform();
    Vector3 pos = t->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    t->setLocalPosition(pos);
}

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(true); }

std::vector<UIWidget*> UIWidget::list() {
    auto& widgets = detail::KitState().widgets;
    detail::Prune(widgets);
    std::vector<UIWidget*> out;
    out.reserve(widgets.size());
    for (const auto& w : widgets) out.push_back(w.get());
    return out;
}

void UIWidget::onEnabled() {
    detail::KitState().widgets.emplace_back(this);
    MonoBehaviour::onEnabled();
}

void UIWidget::onDisabled() {
    detail::Unregister(detail::KitState().widgets, this);
    MonoBehaviour::onDisabled();
}

}  // namespace engine

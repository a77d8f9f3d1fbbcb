/*
 * Turns the inherited foreground into a handle whose length shows the size and whose place shows
 * the value. The base class's value setter reaches this ForceUpdate through the virtual call,
 * while setBarSize calls it directly. Without both widgets, nothing is resized or moved.
 */
#include "engine/widgetkit/UIScrollBar.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUITools.h"

namespace engine {

void UIScrollBar::Describe(reflection::ClassBuilder<UIScrollBar, UIProgressBar>& c) {
    c.property("barSize", &UIScrollBar::barSize, &UIScrollBar::setBarSize);
}

void UIScrollBar::setBarSize(float value) {
    const float val = Mathf::Clamp01(value);
    if (size_ == val) return;
    size_ = val;
    if (!NGUITools::GetActive(this)) return;
    notifyChange();
    ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    UIWidget* bg = backgroundWidget.get();
    if (fg == nullptr || bg == nullptr) return;
    // The handle covers barSize of the background; the value slides it over the rest.
    const Vector4 d = bg->drawingDimensions();
    const float length = isHorizontal() ? d.z - d.x : d.w - d.y;
    const float handle = std::max(length * size_, static_cast<float>(UIWidget::kMinimumSize));
    const float v = isInverted() ? 1.0f - value() : value();
    // On a background 200 long, a size of 0.25 gives a handle of 50 and leaves 150 to slide over;
    // a value of 0.5 starts it 75 in, centred at 100.
    const float start = (isHorizontal() ? d.x : d.y) + (length - handle) * v;
    const float centre = start + handle * 0.5f;
    const Vector3 localCentre =
        isHorizontal() ? Vector3(centre, (d.y + d.w) * 0.5f, 0.0f) : Vector3((d.x + d.z) * 0.5f, centre, 0.0f);
    const Vector3 world = bg->transform()->TransformPoint(localCentre);
    if (isHorizontal())
        fg->setWidth(Mathf::RoundToInt(handle));
    else
        fg->setHeight(Mathf::RoundToInt(handle));
    // The handle's pivot is where its rectangle's offset from the centre says.
    const Vector4 fd = fg->drawingDimensions();
    // Read after the resize, because the new size changes the rectangle. Subtracting this offset
    // puts the handle's centre, not its pivot, on the target point.
    const Vector3 pivotToCentre((fd.x + fd.z) * 0.5f, (fd.y + fd.w) * 0.5f, 0.0f);
    Transform* ft = fg->transform();
    ft->setPosition(world - ft->TransformVector(pivotToCentre));
}

}  // namespace engine

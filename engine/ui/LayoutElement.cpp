/*
 * Resizes an object's own rect to the minimum or preferred size that its layout elements report,
 * one axis per layout pass; both passes share a single helper that takes axis 0 for width and 1
 * for height.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Describe(reflection::ClassBuilder<LayoutElement, UIBehaviour>&) {}

void ContentSizeFitter::Describe(reflection::ClassBuilder<ContentSizeFitter, UIBehaviour>&) {}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps whatever size it already has.
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

}  // namespace engine

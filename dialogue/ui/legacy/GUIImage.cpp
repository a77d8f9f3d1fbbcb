/*
 * Draws the image through the animation, which is passed no alpha, or else through its own
 * parameters with the control's alpha.
 */
#include "dialogue/ui/legacy/GUIImage.h"

namespace dialogue {

void GUIImage::DrawSelf(engine::Vector2 /*relativeMousePosition*/) {
    if (!image) return;
    if (animation.animate)
        animation.DrawAnimation(image->texture.get(), rect());
    else
        image->Draw(AlphaApplies(), rect(), Alpha());
}

void GUIImage::Refresh() {
    GUIVisibleControl::Refresh();
    if (animation.animate && image) animation.Setup(image->texture.get());
}

}  // namespace dialogue

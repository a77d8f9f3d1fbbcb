/*
 * Draws a texture inside a control's rect under a temporary GUI colour, and draws nothing without
 * a texture.
 */
#include "dialogue/ui/legacy/GUIImageParams.h"

#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/gui/GUI.h"

namespace dialogue {

void GUIImageParams::Draw(bool useAlpha, engine::Rect controlRect, float alpha) const {
    engine::Texture* image = texture.get();
    if (!image) return;
    const engine::Color saved = engine::GUI::color();
    engine::GUI::setColor(useAlpha ? UnityGUITools::ColorWithAlpha(color, alpha) : color);
    // The offset does not shrink a size taken from the control: a control at (100, 50) sized 200
    // by 80 with pixelRect (10, 5, 0, 30) gives (110, 55, 200, 30).
    const engine::Rect position(controlRect.x + pixelRect.x, controlRect.y + pixelRect.y,
                                Tools::ApproximatelyZero(pixelRect.width) ? controlRect.width : pixelRect.width,
                                Tools::ApproximatelyZero(pixelRect.height) ? controlRect.height : pixelRect.height);
    if (useTexCoords)
        engine::GUI::DrawTextureWithTexCoords(position, image, texCoords, alphaBlend);
    else
        engine::GUI::DrawTexture(position, image, scaleMode, alphaBlend, aspect);
    engine::GUI::setColor(saved);
}

}  // namespace dialogue

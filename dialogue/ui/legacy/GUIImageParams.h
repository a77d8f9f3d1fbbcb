#pragma once
// One texture placed in a control's rect, with its tint, scaling and texture coordinates.

#include "engine/core/Ref.h"
#include "engine/gui/ScaleMode.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace dialogue {

struct GUIImageParams {
    // x, y offset in the control's rect; a width or height below 0.0001 is the control's.
    engine::Rect pixelRect;
    engine::Ref<engine::Texture> texture;
    bool useTexCoords = false;
    engine::Rect texCoords{0.0f, 0.0f, 1.0f, 1.0f};
    engine::ScaleMode scaleMode = engine::ScaleMode::ScaleToFit;
    bool alphaBlend = true;
    engine::Color color = engine::Color::white;  // replaces the GUI colour while drawing
    float aspect = 0.0f;                          // 0: the texture's own

    void Draw(engine::Rect controlRect) const { Draw(false, controlRect, 1.0f); }
    // With useAlpha the colour's alpha becomes `alpha`. The GUI colour is restored afterwards.
    void Draw(bool useAlpha, engine::Rect controlRect, float alpha) const;
};

}  // namespace dialogue

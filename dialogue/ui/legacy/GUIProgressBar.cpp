/*
 * Draws the empty picture over the whole rect, then the matching part of the full picture on top.
 * GetFill scales the rect and the texture coordinates by the same clamped progress, so the full
 * picture is uncovered rather than squeezed.
 */
#include "dialogue/ui/legacy/GUIProgressBar.h"

#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void GUIProgressBar::Describe(engine::reflection::ClassBuilder<GUIProgressBar, GUIVisibleControl>& c) {
    c.field("progress", &GUIProgressBar::progress);
}

void GUIProgressBar::GetFill(engine::Rect r, engine::Rect& filled, engine::Rect& texCoords) const {
    const float p = engine::Mathf::Clamp01(progress);
    const float x = r.x, y = r.y, w = r.width, h = r.height;
    switch (origin) {
        case ProgressBarOrigin::Top:
            // Texture coordinates run upwards from the bottom while GUI y runs downwards, so the
            // top quarter of the picture starts at 0.75.
            filled = engine::Rect(x, y, w, p * h);
            texCoords = engine::Rect(0.0f, 1.0f - p, 1.0f, p);
            break;
        case ProgressBarOrigin::Bottom:
            filled = engine::Rect(x, y + h - p * h, w, p * h);
            texCoords = engine::Rect(0.0f, 0.0f, 1.0f, p);
            break;
        case ProgressBarOrigin::Right:
            // At progress 0.25, a bar at x 0 with width 200 fills 150..200 and shows the picture
            // from 0.75 to 1.
            filled = engine::Rect(x + w - p * w, y, p * w, h);
            texCoords = engine::Rect(1.0f - p, 0.0f, p, 1.0f);
            break;
        case ProgressBarOrigin::HorizontalCenter:
            // The same bar at 0.25 fills 75..125 here, with the picture from 0.375 to 0.625.
            filled = engine::Rect(x + (w - p * w) / 2.0f, y, p * w, h);
            texCoords = engine::Rect((1.0f - p) / 2.0f, 0.0f, p, 1.0f);
            break;
        case ProgressBarOrigin::VerticalCenter:
            filled = engine::Rect(x, y + (h - p * h) / 2.0f, w, p * h);
            texCoords = engine::Rect(0.0f, (1.0f - p) / 2.0f, 1.0f, p);
            break;
        case ProgressBarOrigin::Left:
        default:
            filled = engine::Rect(x, y, p * w, h);
            texCoords = engine::Rect(0.0f, 0.0f, p, 1.0f);
            break;
    }
}

void GUIProgressBar::DrawSelf(engine::Vector2 /*relativeMousePosition*/) {
    if (emptyImage) engine::GUI::DrawTexture(rect(), emptyImage.get());
    if (!fullImage) return;
    engine::Rect filled, texCoords;
    GetFill(rect(), filled, texCoords);
    engine::GUI::DrawTextureWithTexCoords(filled, fullImage.get(), texCoords, true);
}

}  // namespace dialogue

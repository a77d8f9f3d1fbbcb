/*
 * Gives the text a renderer on waking and measures its box from the current settings at each call,
 * caching nothing.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/gui/TextMetrics.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void TextMesh::onAwake() {
    if (!GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
}

Bounds TextMesh::localBounds() const {
    TextSettings settings;
    settings.font = font_.get();
    settings.fontSize = fontSize_;
    settings.fontStyle = fontStyle_;
    settings.richText = richText_;
    settings.lineSpacing = lineSpacing_;
    const Vector2 size = TextMetrics::Measure(text_, settings);
    const float unit = 0.1f * characterSize_;
    const float width = size.x * unit, height = size.y * unit;
    const int column = TextAnchorColumn(anchor_), row = TextAnchorRow(anchor_);
    // The box's centre is shifted so that the anchor lies at the origin. A 50 by 20 pixel text at
    // characterSize 1 is 5 by 2 units; column 0, row 0 centres it at (2.5, -1).
    const float x = column == 0 ? width * 0.5f : (column == 1 ? 0.0f : -width * 0.5f);
    const float y = row == 0 ? -height * 0.5f : (row == 1 ? 0.0f : height * 0.5f);
    return Bounds(Vector3(x, y, offsetZ_), Vector3(width, height, 0.0f));
}

}  // namespace engine

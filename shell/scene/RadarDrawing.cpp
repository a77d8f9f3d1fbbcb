/*
 * Places a square radar on the screen and draws it with immediate-mode GUI calls. DrawRadar sets
 * the colour and the rotation, collects the tagged objects of each layer and passes them to
 * DrawRadarBlips, which places each one through RadarMap. Nothing is stored between passes, but
 * the GUI colour and matrix affect every later draw, so the order of the steps decides the
 * picture.
 */
#include "shell/scene/RadarDrawing.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIUtility.h"
#include "engine/math/Rect.h"

namespace game {

using namespace engine;

Vector2 RadarAnchorPosition(int anchor, Vector2 offset, float size, float topCentreRow, Vector2 current) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float halfW = static_cast<float>(Screen::width() / 2);  // the integer half
    Vector2 corner;
    switch (anchor) {
    // Here the offset is the position itself, with no corner added.
    case 0: return offset;
    case 1: corner = Vector2(0.0f, 0.0f); break;
    case 2: corner = Vector2(w - size, 0.0f); break;
    case 3: corner = Vector2(0.0f, h - size); break;
    // On an 800 by 600 screen with size 200 the corner is (600, 400), and an offset of (-10, -10)
    // moves it to (590, 390).
    case 4: corner = Vector2(w - size, h - size); break;
    case 5: corner = Vector2(halfW - size * 0.5f, topCentreRow); break;
    case 6: corner = Vector2(halfW - size * 0.5f, h - size); break;
    default: return current;
    }
    return corner + offset;
}

Vector2 RadarMap(const RadarFrame& f, Vector3 centre, Vector3 world) {
    // Half the side in world units. With size 400 and zoom 2 it is 400, so the centre lands at
    // pixel 200 and an object 100 units along x at 250. GUI y grows downwards, hence the reversed
    // z: 100 units along z gives 150. Zoom must not be zero.
    const float half = f.size * f.zoom * 0.5f;
    return Vector2(f.position.x + (world.x - centre.x + half) / f.zoom,
                   f.position.y + (half - (world.z - centre.z)) / f.zoom);
}

void DrawRadarBlips(const RadarFrame& f, const GameObject& centre, std::span<GameObject* const> objects,
                    Texture& blip) {
    const Vector3 c = centre.transform()->position();
    // Scaling by zoom keeps the reach constant in pixels: range 100 covers 200 units at zoom 2,
    // still 100 pixels. The distance test includes height, which the map itself ignores.
    const float reach = f.range * f.zoom;
    const Vector2 middle = f.position + Vector2(f.size * 0.5f, f.size * 0.5f);
    const float halfIcon = static_cast<float>(blip.width() / 2);
    // Icons shrink when zoomed out but never grow: at blipScale 1 a 16 pixel blip is 8 wide at
    // zoom 2 and stays 16 at zoom 0.5.
    const float k = std::max(f.zoom, 1.0f);
    const float w = f.blipScale * static_cast<float>(blip.width()) / k;
    const float h = f.blipScale * static_cast<float>(blip.height()) / k;
    for (GameObject* object : objects) {
        const Vector3 at = object->transform()->position();
        if (Vector3::Distance(c, at) > reach) continue;
        const Vector2 p = RadarMap(f, c, at);
        // Whole icons only: none reaches over the rim.
        if (Vector2::Distance(p, middle) + halfIcon >= f.size * 0.5f) continue;
        GUI::DrawTexture(Rect(p.x - w / 2.0f, p.y - h / 2.0f, w, h), &blip);
    }
}

void DrawRadar(const RadarPass& pass, std::span<const RadarLayer> layers) {
    const RadarFrame& f = pass.frame;
    const Vector2 middle = f.position + Vector2(f.size * 0.5f, f.size * 0.5f);
    GUI::setColor(pass.tint);
    if (pass.rotateWithHeading) GUIUtility::RotateAroundPivot(-pass.heading, middle);
    if (pass.centre)
        for (const RadarLayer& layer : layers) {
            // Tested before the tag search, so a layer without a texture costs no search.
            if (!layer.blip) continue;
            const std::vector<GameObject*> tagged = GameObject::FindGameObjectsWithTag(layer.tag);
            DrawRadarBlips(f, *pass.centre, tagged, *layer.blip);
        }
    if (pass.background) GUI::DrawTexture(Rect(f.position.x, f.position.y, f.size, f.size), pass.background);
    // Rotations accumulate in the GUI matrix. After a first turn of -90 this +90 cancels it and
    // the centre icon stands upright; without the first turn the icon itself shows the heading.
    GUIUtility::RotateAroundPivot(pass.heading, middle);
    if (pass.centreIcon) {
        const float w = static_cast<float>(pass.centreIcon->width()), h = static_cast<float>(pass.centreIcon->height());
        GUI::DrawTexture(Rect(middle.x - w * 0.5f, middle.y - h * 0.5f, w, h), pass.centreIcon);
    }
}

}  // namespace game

#pragma once
// The one mapping and drawing routine of the two immediate-mode radars (TagRadar and RadarHud):
// a square of side `size` at `position`, world x to the right and world z upwards around the
// centre object, `zoom` world units per pixel. The two differ only in the top-centre anchor's
// row, which each passes in.

#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace game {

struct RadarFrame {
    engine::Vector2 position;  // top-left corner, GUI pixels
    float size = 400.0f;
    float range = 100.0f;
    float zoom = 1.0f;
    float blipScale = 1.0f;
};

// One tag and the texture its objects are drawn with.
struct RadarLayer {
    std::string_view tag;
    engine::Texture* blip = nullptr;
};

// What one GUI pass of a radar draws with.
struct RadarPass {
    RadarFrame frame;
    const engine::GameObject* centre = nullptr;  // null: no blips
    float heading = 0.0f;                        // y Euler angle of the radar's own object
    bool rotateWithHeading = false;
    engine::Color tint = engine::Color::white;
    engine::Texture* background = nullptr;
    engine::Texture* centreIcon = nullptr;
};

// The anchored top-left corner for anchors 0 to 6 (then the offset added), or `current` for any
// other anchor. `topCentreRow` is the y of anchor 5.
engine::Vector2 RadarAnchorPosition(int anchor, engine::Vector2 offset, float size, float topCentreRow,
                                    engine::Vector2 current);

// The GUI point of a world position around the centre's position.
engine::Vector2 RadarMap(const RadarFrame& frame, engine::Vector3 centre, engine::Vector3 world);

// Blips of the objects within range whose icon stays inside the rim.
void DrawRadarBlips(const RadarFrame& frame, const engine::GameObject& centre,
                    std::span<engine::GameObject* const> objects, engine::Texture& blip);

// The whole pass: tint, the optional turn, the layers' blips, the background over them, the turn
// back (always) and the centre icon. The GUI matrix and colour are left as they end.
void DrawRadar(const RadarPass& pass, std::span<const RadarLayer> layers);

}  // namespace game

/*
 * Draws screen overlays from OnGUI callbacks: a radar, a rotating spinner and four text labels.
 * The radar keeps its settings in public fields, fixes its screen position in Start, and on each
 * OnGUI pairs tags with textures and hands the result to the drawing functions of RadarDrawing.
 * WorldToRadar and DrawBlips use the same stored frame values, so they agree with the drawn radar
 * only after Start has run.
 */
#include "shell/scene/GuiScripts.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIUtility.h"
#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/runtime/Time.h"
#include "shell/scene/RadarDrawing.h"

namespace game {

using namespace engine;

void DrawFourLabels(std::span<const std::string_view, 4> texts) {
    // Read on every call, so the labels follow a resized screen. At 1280 by 720 the first sits at
    // (40, 680) and the right-hand pair at x = 1080.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    GUI::Label(Rect(40.0f, h - 40.0f, 800.0f, 30.0f), texts[0]);
    GUI::Label(Rect(120.0f, 300.0f, 200.0f, 30.0f), texts[1]);
    GUI::Label(Rect(w - 200.0f, 300.0f, 200.0f, 30.0f), texts[2]);
    GUI::Label(Rect(w - 200.0f, 400.0f, 200.0f, 30.0f), texts[3]);
}

// ---- Round radar ----------------------------------------------------------------------------

void RadarHud::Describe(reflection::ClassBuilder<RadarHud, MonoBehaviour>& c) {
    c.field("Position", &RadarHud::Position);
    c.field("Size", &RadarHud::Size);
    c.field("Range", &RadarHud::Range);
    c.field("BlipTextures", &RadarHud::BlipTextures);
    c.field("Tags", &RadarHud::Tags);
    c.field("CentreIcon", &RadarHud::CentreIcon);
    c.field("Background", &RadarHud::Background);
    c.field("Offset", &RadarHud::Offset);
    c.field("Anchor", &RadarHud::Anchor);
    c.field("Zoom", &RadarHud::Zoom);
    c.field("BlipScale", &RadarHud::BlipScale);
    c.field("RotateWithHeading", &RadarHud::RotateWithHeading);
    c.field("Centre", &RadarHud::Centre);
    c.field("Visible", &RadarHud::Visible);
    c.field("Tint", &RadarHud::Tint);
}

void RadarHud::Start() {
    if (!Centre) Centre = gameObject();
    // Written as a negated comparison so that NaN is replaced as well as zero and negative values.
    if (!(Zoom > 0.0f)) Zoom = 1.0f;
    // Resolved once; later changes to Anchor or Offset do not move the radar.
    Position = RadarAnchorPosition(Anchor, Offset, Size, 0.0f, Position);
}

// No heading is passed on, so the result ignores RotateWithHeading.
Vector2 RadarHud::WorldToRadar(Vector3 position) const {
    if (!Centre) return Vector2(0.0f, 0.0f);
    return RadarMap({Position, Size, Range, Zoom, BlipScale}, Centre->transform()->position(), position);
}

void RadarHud::DrawBlips(std::span<GameObject* const> objects, Texture* texture) const {
    if (!Centre || !texture) return;
    DrawRadarBlips({Position, Size, Range, Zoom, BlipScale}, *Centre, objects, *texture);
}

void RadarHud::OnGUI() {
    if (!Visible) return;
    std::vector<RadarLayer> layers;
    layers.reserve(Tags.size());
    for (std::size_t i = 0; i < Tags.size(); ++i) {
        // With three tags and two textures, the third tag is logged and skipped on each OnGUI call
        // while the first two are still drawn. Surplus textures are ignored.
        if (i >= BlipTextures.size()) {
            Debug::LogError("RadarHud: tag '" + Tags[i] + "' (entry " + std::to_string(i) + ") has no blip texture",
                            this);
            continue;
        }
        layers.push_back({Tags[i], BlipTextures[i].get()});
    }
    RadarPass pass;
    pass.frame = {Position, Size, Range, Zoom, BlipScale};
    pass.centre = Centre.get();
    // The heading is this object's own yaw, not that of Centre, which may be another object.
    pass.heading = transform()->eulerAngles().y;
    pass.rotateWithHeading = RotateWithHeading;
    pass.tint = Tint;
    pass.background = Background.get();
    pass.centreIcon = CentreIcon.get();
    DrawRadar(pass, layers);
}

// ---- Spinner and labels ---------------------------------------------------------------------

void SpinnerGui::Describe(reflection::ClassBuilder<SpinnerGui, MonoBehaviour>& c) {
    c.field("SpinnerTexture", &SpinnerGui::SpinnerTexture);
    c.field("FrameTexture", &SpinnerGui::FrameTexture);
}

void SpinnerGui::OnGUI() {
    const Rect area(16.0f, 16.0f, 128.0f, 128.0f);
    GUI::Label(area, FrameTexture.get());
    // The frame is drawn before the rotation and stays still. The pivot (80, 80) is the middle of
    // the area, 16 + 128 / 2, and at 2 degrees a frame a full turn takes 180 frames.
    const Matrix4x4 kept = GUI::matrix();
    // By frames, not time: the speed follows the frame rate.
    GUIUtility::RotateAroundPivot(kDegreesPerFrame * static_cast<float>(Time::frameCount()), Vector2(80.0f, 80.0f));
    GUI::DrawTexture(area, SpinnerTexture.get());
    // The GUI matrix is shared, so without this later drawing would be rotated too.
    GUI::setMatrix(kept);
}

void FixedLabelsGui::Describe(reflection::ClassBuilder<FixedLabelsGui, MonoBehaviour>&) {}

void FixedLabelsGui::OnGUI() { DrawFourLabels(kTexts); }

void PlaceholderComponent::Describe(reflection::ClassBuilder<PlaceholderComponent, MonoBehaviour>&) {}

}  // namespace game

// The two radars over their one routine, the spinner and the fixed labels, read from the GUI's
// draw list after a frame.

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "shell/scene/GuiScripts.h"
#include "shell/scene/InterfaceScripts.h"
#include "shell/scene/RadarDrawing.h"
#include "engine/core/Transform.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

// Builds small scenes with one or two GUI components, runs whole frames and checks the draw
// commands those frames leave behind. Fresh gives a test its scene, Hud and Tagged add a radar and
// its targets, and Draws picks the commands of one texture out of the list. Textures are told
// apart by pointer, so the blip, the background and the icon of a test each need a texture of
// their own. The draw list shows the last frame, so a test sets its fields, steps, and then reads.
class RadarTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Fresh();
    }
    // An empty scene with the blip texture and the centre object.
    void Fresh() {
        // Reset comes first, since the resolution, the texture and the centre object are then set
        // up on the emptied scene. A second call points blip and centre at new objects, so
        // pointers taken before it belong to the previous scene.
        Reset();
        // The odd width tells two ways of halving apart: 801 / 2 is 400 in whole numbers and 400.5
        // otherwise. The anchor test depends on it.
        Screen::SetResolution(801, 600, false);
        blip = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
        centre = GameObject::Create("Player");
    }
    // The radar sits on the centre object itself unless `on` names another carrier. A test that
    // destroys the centre needs another carrier, or the radar would go with it.
    RadarHud* Hud(float range = 100.0f, float zoom = 1.0f, GameObject* on = nullptr) {
        auto* hud = (on ? on : centre)->AddComponent<RadarHud>();
        hud->Centre = centre;
        hud->Range = range;
        hud->Zoom = zoom;
        // Tags and BlipTextures run in parallel: a tag takes the texture at its own index.
        hud->Tags = {"Enemy"};
        hud->BlipTextures = {blip};
        return hud;
    }
    static GameObject* Tagged(Vector3 at) {
        GameObject* go = GameObject::Create("Enemy");
        go->setTag("Enemy");
        go->transform()->setPosition(at);
        return go;
    }
    // Compares texture pointers, not contents, and gives an empty vector when the texture was not
    // drawn. The entries point at commands held by the draw list, so they are read before the next
    // step.
    std::vector<const GUIDrawCommand*> Draws(const Texture* texture) const {
        std::vector<const GUIDrawCommand*> out;
        for (const GUIDrawCommand* c : GUIDrawList::FindAll(GUIDrawKind::Texture))
            if (c->texture.get() == texture) out.push_back(c);
        return out;
    }
    Texture2D* blip = nullptr;
    GameObject* centre = nullptr;
};

TEST_F(RadarTest, WorldPositionsMapAroundTheCentre) {
    centre->transform()->setPosition(Vector3(10, 3, -20));
    RadarHud* hud = Hud(100, 1, GameObject::Create("Radar"));
    Runtime::step();
    struct Case {
        Vector3 offset;
        Vector2 expected;
    };
    // The radar's middle is at (200, 200) and one unit is one pixel at zoom 1. World z runs up the
    // radar while GUI y grows downwards, so z + 50 gives 200 - 50 = 150. Height is ignored: y + 99
    // stays in the middle.
    for (const Case& c : {Case{Vector3(0, 0, 0), Vector2(200, 200)}, Case{Vector3(50, 0, 0), Vector2(250, 200)},
                          Case{Vector3(0, 0, 50), Vector2(200, 150)}, Case{Vector3(0, 99, 0), Vector2(200, 200)}}) {
        const Vector2 p = hud->WorldToRadar(centre->transform()->position() + c.offset);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.z;
    }
    // The radar is carried by its own object, so it outlives its centre and can still be asked for
    // a position.
    Object::Destroy(centre);
    Runtime::step();
    EXPECT_EQ(hud->WorldToRadar(Vector3(5, 5, 5)), Vector2(0, 0));
}

TEST_F(RadarTest, RangeAndRimDecideWhichBlipsAreDrawn) {
    struct Case {
        float range, x;
        bool drawn;
    };
    // Range decides up to 100; with a long range the rim decides: 195 + 4 < 200, 196 + 4 is not.
    for (const Case& c : {Case{100, 100.0f, true}, Case{100, 100.001f, false}, Case{1000, 195.0f, true},
                          Case{1000, 196.0f, false}}) {
        SCOPED_TRACE(c.x);
        // A new scene for each case, or the enemies and radars of earlier cases would add to the
        // count.
        Fresh();
        Hud(c.range);
        Tagged(Vector3(c.x, 0, 0));
        Runtime::step();
        EXPECT_EQ(Draws(blip).size(), c.drawn ? 1u : 0u);
    }
}

TEST_F(RadarTest, HalfZoomKeepsBlipsFullSizeAndDoublesDistances) {
    // Zoom divides distances: 25 / 0.5 = 50 pixels, so the blip lands at 200 + 50 = 250. The
    // blip's size is divided by the zoom too, but with a floor of 1.
    Hud(100, 0.5f)->BlipScale = 2.0f;
    Tagged(Vector3(25, 0, 0));
    Runtime::step();
    auto draws = Draws(blip);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->rect.width, 16.0f) << "scale 2 × 8, divided by no less than 1";
    EXPECT_NEAR(draws[0]->rect.center().x, 250.0f, 1e-4f) << "25 units show as 50 pixels";
}

TEST_F(RadarTest, TheBackgroundLiesOverTheBlipsAndNothingShowsWhenHidden) {
    RadarHud* hud = Hud();
    Texture2D* background = Texture2D::Create(64, 64, TextureFormat::RGBA32, false);
    Texture2D* icon = Texture2D::Create(10, 6, TextureFormat::RGBA32, false);
    hud->Background = background;
    hud->CentreIcon = icon;
    hud->Tint = Color(1, 0, 0, 0.5f);
    Tagged(Vector3(10, 0, 0));
    Runtime::step();
    const auto& all = GUIDrawList::commands();
    // The count of three shows that nothing else is drawn; the order of the list is the order of
    // drawing, so later entries cover earlier ones.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].texture.get(), blip);
    EXPECT_EQ(all[1].texture.get(), background);
    EXPECT_EQ(all[1].rect, Rect(0, 0, 400, 400));
    EXPECT_EQ(all[2].texture.get(), icon);
    // The icon keeps its texture's size and is centred on (200, 200): 200 - 10 / 2 = 195 and 200 -
    // 6 / 2 = 197.
    EXPECT_EQ(all[2].rect, Rect(195, 197, 10, 6));
    EXPECT_EQ(all[0].color, Color(1, 0, 0, 0.5f));

    hud->Visible = false;
    Runtime::step();
    EXPECT_TRUE(GUIDrawList::commands().empty());
}

TEST_F(RadarTest, TheHeadingTurnsTheRadarOrTheCentreIcon) {
    RadarHud* hud = Hud();
    Texture2D* icon = Texture2D::Create(10, 10, TextureFormat::RGBA32, false);
    hud->CentreIcon = icon;
    centre->transform()->setEulerAngles(Vector3(0, 90, 0));
    Tagged(Vector3(10, 0, 0));
    // Where a point 100 px right of the radar's middle ends up under a draw's matrix.
    auto turned = [](const GUIDrawCommand* c) {
        const Vector3 p = c->matrix.MultiplyPoint(Vector3(300, 200, 0));
        return std::abs(p.x - 300.0f) > 1.0f;
    };
    for (bool rotate : {false, true}) {
        SCOPED_TRACE(rotate);
        hud->RotateWithHeading = rotate;
        Runtime::step();
        ASSERT_EQ(Draws(blip).size(), 1u);
        ASSERT_EQ(Draws(icon).size(), 1u);
        EXPECT_EQ(turned(Draws(blip)[0]), rotate) << "the blips turn only with the radar";
        EXPECT_EQ(turned(Draws(icon)[0]), !rotate) << "the icon keeps upright on a turning radar";
    }
}

TEST_F(RadarTest, AGoneCentreDrawsNoBlipsButTheFrame) {
    GameObject* other = GameObject::Create("Radar");
    auto* hud = other->AddComponent<RadarHud>();
    hud->Centre = centre;
    // Two tags against one texture: 'Enemy' at index 0 still gets its blip, and 'Ally' at index 1
    // has none.
    hud->Tags = {"Enemy", "Ally"};
    hud->BlipTextures = {blip};  // one short
    Texture2D* background = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    hud->Background = background;
    Tagged(Vector3(1, 0, 0));
    // The capture has to exist before the frame that logs the error.
    LogCapture log;
    Runtime::step();
    EXPECT_EQ(Draws(blip).size(), 1u);
    EXPECT_TRUE(log.contains(LogType::Error, "'Ally'")) << "a tag without a texture is reported";
    Object::Destroy(centre);
    Runtime::step(2);
    EXPECT_TRUE(Draws(blip).empty());
    EXPECT_EQ(Draws(background).size(), 1u);
}

TEST_F(RadarTest, AnchorsPlaceBothRadarsAndDifferOnlyInTheTopCentreRow) {
    struct Case {
        int anchor;
        Vector2 hud, tag;
    };
    // 801 × 600, side 100, offset (3, 4); the half width is 400.
    for (const Case& c : {Case{0, {3, 4}, {3, 4}}, Case{1, {3, 4}, {3, 4}}, Case{2, {704, 4}, {704, 4}},
                          Case{3, {3, 504}, {3, 504}}, Case{4, {704, 504}, {704, 504}}, Case{5, {353, 4}, {353, 104}},
                          Case{6, {353, 504}, {353, 504}}, Case{7, {-1, -2}, {-1, -2}}}) {
        SCOPED_TRACE(c.anchor);
        auto* hud = GameObject::Create("Hud")->AddComponent<RadarHud>();
        auto* tag = GameObject::Create("Tag")->AddComponent<TagRadar>();
        hud->Size = tag->mapSize = 100.0f;
        hud->Offset = tag->offset = Vector2(3, 4);
        hud->Anchor = tag->anchor = c.anchor;
        // A position no anchor yields here, so an unchanged value can be told from a computed one.
        hud->Position = tag->mapPosition = Vector2(-1, -2);
        Runtime::step();
        EXPECT_EQ(hud->Position, c.hud);
        EXPECT_EQ(tag->mapPosition, c.tag);
    }
}

TEST_F(RadarTest, TheTagRadarDrawsItsEntriesWithIcons) {
    auto* radar = centre->AddComponent<TagRadar>();
    radar->tagEntries = {{"Enemy", blip}, {"Ally", nullptr}};
    radar->zoom = 0.0f;  // taken as 1
    Tagged(Vector3(50, 0, 0));
    GameObject* ally = GameObject::Create("Ally");
    ally->setTag("Ally");
    Runtime::step();
    auto draws = Draws(blip);
    ASSERT_EQ(draws.size(), 1u);
    // The replacement for a zoom of 0 is written back to the field, not just used for the drawing.
    EXPECT_EQ(radar->zoom, 1.0f);
    EXPECT_NEAR(draws[0]->rect.center().x, 250.0f, 1e-4f);
    EXPECT_EQ(GUIDrawList::FindAll(GUIDrawKind::Texture).size(), 1u) << "an entry without an icon draws nothing";
}

TEST_F(RadarTest, TheSpinnerTurnsTwoDegreesAFrameOverItsFixedFrame) {
    auto* spinner = GameObject::Create("Spinner")->AddComponent<SpinnerGui>();
    Texture2D* frame = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    spinner->FrameTexture = frame;
    spinner->SpinnerTexture = blip;
    auto angle = [this] {
        const GUIDrawCommand* c = Draws(blip).at(0);
        // The point lies 64 pixels right of the pivot (80, 80), which is the middle of the frame's
        // rect: 16 + 128 / 2. A turn about any other pivot would change that distance, and the
        // angle is read from where the point ends up.
        const Vector3 p = c->matrix.MultiplyPoint(Vector3(144, 80, 0));
        EXPECT_NEAR(std::hypot(p.x - 80.0f, p.y - 80.0f), 64.0f, 1e-3f) << "turned about (80, 80)";
        return std::atan2(p.y - 80.0f, p.x - 80.0f) * 180.0f / std::numbers::pi_v<float>;
    };
    Runtime::step(3);
    const float a = angle();
    Runtime::step();
    // The difference of two readings one frame apart is compared, so neither the start angle nor
    // the direction matters.
    EXPECT_NEAR(std::abs(angle() - a), 2.0f, 1e-2f);
    const GUIDrawCommand* under = GUIDrawList::FindAll(GUIDrawKind::Label).at(0);
    EXPECT_EQ(under->texture.get(), frame);
    EXPECT_EQ(under->rect, Rect(16, 16, 128, 128));
    // The frame is drawn with an identity matrix, so the spinner's rotation must not spill over to
    // it.
    EXPECT_EQ(under->matrix, Matrix4x4::identity);
}

TEST_F(RadarTest, FourLabelsSitAtTheirFixedPlaces) {
    GameObject::Create("Labels")->AddComponent<FixedLabelsGui>();
    Runtime::step();
    // On the 801 pixel wide screen the two right-hand labels end at the edge: 601 + 200 = 801.
    const Rect expected[4] = {Rect(40, 560, 800, 30), Rect(120, 300, 200, 30), Rect(601, 300, 200, 30),
                              Rect(601, 400, 200, 30)};
    for (int i = 0; i < 4; ++i) {
        const GUIDrawCommand* label = GUIDrawList::Find(GUIDrawKind::Label, FixedLabelsGui::kTexts[i]);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->rect, expected[i]);
    }
}

}  // namespace
}  // namespace game

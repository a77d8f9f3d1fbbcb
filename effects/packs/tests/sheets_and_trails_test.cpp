// Texture sheets and scrolls; the Bézier flattening and both trail lines.

#include <limits>

#include <gtest/gtest.h>

#include "effects/packs/BezierTrail.h"
#include "effects/packs/TextureSheetAnimator.h"
#include "effects/packs/TrailLines.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// Builds scene objects with texture-sheet, scroll and trail components, advances a simulated clock
// in fixed steps with Frames, and checks what the components wrote to materials, point lists and
// LineRenderers. MakeSheet and MakePhysicsTrail set the fields and then run one frame, so each
// test counts its time from a component that has already started. The Bézier test runs without
// frames or objects: BuildControlPoints fills the control list and returns the segment count, and
// Flatten needs both.
struct Sheet {
    GameObject* go;
    TextureSheetAnimator* sheet;
    engine::Material* material() const { return go->GetComponent<engine::MeshRenderer>()->material(); }
    Vector2 offset() const { return material()->GetTextureOffset(Name(TexturePropertyName::MainTex)); }
};

// The options are set between AddComponent and the first frame, so the component already has them
// when it starts. Two texture properties are listed so that a test can check that the mask moves
// along with the main texture.
Sheet MakeSheet(bool loop, bool reverse, bool blend) {
    GameObject* go = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    go->GetComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial());
    auto* sheet = go->AddComponent<TextureSheetAnimator>();
    sheet->loop = loop;
    sheet->reverse = reverse;
    sheet->blendFrames = blend;
    sheet->textureProperties = {TexturePropertyName::MainTex, TexturePropertyName::MaskTex};
    Frames(1, 0.01f);  // starts here, at elapsed 0
    return {go, sheet};
}

TEST_F(PackTest, ASheetStepsThroughItsFramesLeftToRightTopRowFirst) {
    Sheet s = MakeSheet(true, false, false);
    Frames(17, 0.01f);
    EXPECT_EQ(s.sheet->currentFrame(), 5) << "at 0.17 s";
    // Frame 5 of the 4 by 4 sheet is column 1, row 1. That gives x = 1 * 0.25, and y = 1 - 2 *
    // 0.25 = 0.5 because v grows upwards while rows count from the top.
    EXPECT_EQ(s.offset(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(s.material()->GetTextureOffset(Name(TexturePropertyName::MaskTex)), Vector2(0.25f, 0.5f));
    EXPECT_EQ(s.material()->GetTextureScale(Name(TexturePropertyName::MaskTex)), Vector2(0.25f, 0.25f));
}

TEST_F(PackTest, WithoutLoopASheetStopsOnItsLastFrame) {
    Sheet s = MakeSheet(false, false, false);
    // These 0.6 s outlast the whole sheet: frame 5 at 0.17 s in the test above means at most 0.034
    // s a frame, or 0.544 s for sixteen.
    Frames(60, 0.01f);
    EXPECT_FALSE(s.sheet->animating());
    EXPECT_EQ(s.sheet->currentFrame(), 15);
    EXPECT_EQ(s.offset(), Vector2(0.75f, 0.0f));
}

TEST_F(PackTest, AReversedSheetStartsOnItsLastFrameAndTheLastFrameBlendsIntoItself) {
    Sheet r = MakeSheet(true, true, false);
    Frames(1, 0.01f);
    EXPECT_EQ(r.offset(), Vector2(0.75f, 0.0f));
    // The loop below has no bound of its own and relies on the sheet reaching frame 15. Steps of
    // 0.01 s are shorter than a sheet frame, so that frame can't be jumped over.
    Sheet b = MakeSheet(true, false, true);
    while (b.sheet->currentFrame() != 15) Frames(1, 0.01f);
    // The vector packs the next frame's scale in x and y and its offset in z and w. On frame 15
    // that offset equals the current one, although the sheet loops and frame 0 follows.
    const engine::Vector4 next = b.material()->GetVector(PackTexts::SheetNextFrame);
    EXPECT_EQ(Vector2(next.z, next.w), b.offset());
    EXPECT_EQ(Vector2(next.x, next.y), Vector2(0.25f, 0.25f));
}

TEST_F(PackTest, AScrollSlidesWithoutWrapping) {
    GameObject* go = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    go->GetComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial());
    auto* scroll = go->AddComponent<TextureScroll>();
    Frames(12, 0.25f);
    // Twelve frames of 0.25 s make 3 s and an offset of 3.0. An offset wrapped at 1 would be back
    // at 0 here.
    EXPECT_NEAR(scroll->offset().x, 3.0f, 1e-5f);
    EXPECT_NEAR(go->GetComponent<engine::MeshRenderer>()->material()->GetTextureOffset("_MainTex").x, 3.0f, 1e-5f);
}

TEST(BezierTrail, StraightRunsGiveEndsAndMidPointsAndShortSegmentsStayWhole) {
    std::vector<Vector3> controls, out;
    const std::vector<Vector3> straight = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)};
    const int segments = BezierTrail::BuildControlPoints(straight, controls);
    ASSERT_EQ(segments, 2);
    BezierTrail::Flatten(controls, segments, out);
    ASSERT_EQ(out.size(), 5u) << "B(0), B(0.5), B(1) per segment, ends shared";
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i].x, 0.5f * static_cast<float>(i), 1e-5f);
    const std::vector<Vector3> tiny = {Vector3(0, 0, 0), Vector3(0.05f, 0, 0), Vector3(0.09f, 0, 0)};
    // BuildControlPoints is evaluated as an argument, so it has refilled controls before Flatten's
    // body runs. The vectors are reused, and the exact size of 3 after the earlier 5 shows that
    // old output is not kept.
    BezierTrail::Flatten(controls, BezierTrail::BuildControlPoints(tiny, controls), out);
    EXPECT_EQ(out.size(), 3u) << "chords below 0.1 are not split";
    const std::vector<Vector3> bent = {Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 0, 0)};
    BezierTrail::Flatten(controls, BezierTrail::BuildControlPoints(bent, controls), out);
    EXPECT_GT(out.size(), 5u) << "a bend is split further";
    // Comparisons such as < and > are false for NaN, so a subdivision that stops only once a
    // measured length falls under a limit would never stop at this middle point.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector3> broken = {Vector3(0, 0, 0), Vector3(nan, 0, 0), Vector3(2, 0, 0)};
    BezierTrail::Flatten(controls, BezierTrail::BuildControlPoints(broken, controls), out);  // ends, no hang
    EXPECT_LT(out.size(), 100u);
}

// Noise, gravity and drag are zeroed so that points stay exactly where they were dropped and can
// be compared by coordinate. The one frame at the end starts the trail, and it then holds a single
// point.
PhysicsTrailLine* MakePhysicsTrail(GameObject*& go) {
    go = GameObject::Create("Trail");
    go->AddComponent<engine::LineRenderer>();
    auto* trail = go->AddComponent<PhysicsTrailLine>();
    trail->noiseStrength = 0.0f;
    trail->gravity = 0.0f;
    trail->drag = 0.0f;
    Frames(1, 0.1f);
    return trail;
}

TEST_F(PackTest, APhysicsTrailDropsPointsAtItsSpacingAndDrawsTwoPointsStraight) {
    GameObject* go = nullptr;
    PhysicsTrailLine* trail = MakePhysicsTrail(go);
    trail->smooth = true;
    ASSERT_EQ(trail->points().size(), 1u);
    go->transform()->setPosition(Vector3(0.025f, 0, 0));
    Frames(1, 0.1f);
    ASSERT_EQ(trail->points().size(), 2u) << "one point half way, not two";
    EXPECT_NEAR(trail->points()[1].x, 0.0125f, 1e-6f);
    // With a lifetime of 2 s, the point half way along the move gets 0.5 * 2 = 1 s, and the same
    // 0.1 s frame ages it to 0.9 s.
    EXPECT_NEAR(trail->lives()[1], 0.5f * 2.0f - 0.1f, 1e-5f) << "half the life, aged once";
    // Smoothing is switched on above, so a drawn count of two shows that a trail this short is
    // passed to the line without added curve points.
    const auto& drawn = go->GetComponent<engine::LineRenderer>()->GetPositions();
    ASSERT_EQ(drawn.size(), 2u) << "two points are drawn as they are";
    EXPECT_EQ(drawn[1], trail->points()[1]);
    go->transform()->setPosition(Vector3(0.025f, 0, 0));
    // The 0.3 s are less than the 0.9 s the newer point has left, so its expiry can't hide a point
    // that was wrongly added.
    Frames(3, 0.1f);
    EXPECT_EQ(trail->points().size(), 2u) << "standing still adds nothing";
}

TEST_F(PackTest, APhysicsTrailStopsEmittingAfterItsEmitTimeAndEmptiesAsPointsExpire) {
    GameObject* go = nullptr;
    PhysicsTrailLine* trail = MakePhysicsTrail(go);
    trail->pointLifetime = 1.0f;
    float x = 0.0f;
    std::size_t most = 0;
    for (int frame = 0; frame < 40; ++frame) {  // 4 s of steady movement
        x += 0.1f;
        go->transform()->setPosition(Vector3(x, 0, 0));
        const std::size_t before = trail->points().size();
        Frames(1, 0.1f);
        // The limit leaves some slack above the 2 s of emission. From then on a frame may only
        // remove points, hence the comparison with the count taken before it.
        if (engine::Time::time() > 2.3f) {
            EXPECT_LE(trail->points().size(), before) << "no point after 2 s";
        }
        most = std::max(most, trail->points().size());
    }
    // Points live for 1 s, which is ten frames of movement. One point a frame would give about
    // ten, so more than 50 needs several points laid along each move.
    EXPECT_GT(most, 50u);
    EXPECT_TRUE(trail->points().empty());
    EXPECT_EQ(go->GetComponent<engine::LineRenderer>()->positionCount(), 0);
}

TEST_F(PackTest, ANoisyTrailSinksByItsGravityAndItsLonePointExpires) {
    GameObject* go = GameObject::Create("Noisy");
    // The object stays inactive until the fields are set, so the trail is first enabled with its
    // final lifetime and without noise.
    go->SetActive(false);
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* trail = go->AddComponent<NoisyTrailLine>();
    trail->noiseAmplitude = 0.0f;
    trail->vertexLifetime = 2.0f;
    go->SetActive(true);
    Frames(4, 0.25f);
    ASSERT_EQ(trail->points().size(), 1u) << "a standing object keeps its first point";
    // Four steps of 0.25 s at 1 unit a second add up to exactly -1, so the frame that starts the
    // trail already moves the point.
    EXPECT_NEAR(trail->points()[0].y, -1.0f, 1e-5f) << "1 unit a second";
    EXPECT_EQ(line->positionCount(), 0) << "the oldest entry is left out";
    Frames(5, 0.25f);
    EXPECT_TRUE(trail->points().empty());
    EXPECT_EQ(line->positionCount(), 0);
    go->transform()->setPosition(Vector3(1, 0, 0));
    Frames(1, 0.25f);
    go->transform()->setPosition(Vector3(2, 0, 0));
    Frames(1, 0.25f);
    EXPECT_EQ(trail->points().size(), 2u);
    EXPECT_NEAR(trail->points()[0].x, 2.0f, 1e-5f) << "newest first";
    // The line gets one position fewer than there are points: none for one point, one for two.
    EXPECT_EQ(line->positionCount(), 1);
    trail->destroyWhenDisabled = true;
    trail->setEnabled(false);
    EXPECT_TRUE(trail->points().empty());
    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle. The
    // two waits end at 2.75 s and 3.25 s, on either side of the 3 s delay.
    engine::Ref<GameObject> alive(go);
    Frames(11, 0.25f);
    EXPECT_TRUE(alive) << "2.75 s";
    Frames(2, 0.25f);
    EXPECT_FALSE(alive) << "destroyed 3 s after it was disabled";
}

}  // namespace
}  // namespace effects

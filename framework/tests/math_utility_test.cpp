// The math, 3D, layer and audio helpers.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_AudioUtility.h"
#include "framework/utility/fp_Layer.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// NaN compares unequal to everything, itself included, so tests for it need std::isnan rather than
// an equality check.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class MathUtilityTest : public engine::testing::EngineTest {};

// The value is scaled by the factor, rounded to a whole number and scaled back, so a factor of 100
// keeps two decimals. A tie goes to the even neighbour.
TEST_F(MathUtilityTest, ReduceDecimalsRoundsHalvesToEven) {
    struct Case {
        float value, factor, expected;
    };
    // For example, 2.5 gives 2 but 3.5 gives 4, and 0.125 x 100 is 12.5, which becomes 12 and then
    // 0.12. Rounding ties away from zero would give 3 and 0.13.
    const Case cases[] = {{2.5f, 1, 2},   {3.5f, 1, 4},   {-2.5f, 1, -2},        {0.5f, 1, 0},
                          {-2.6f, 1, -3}, {-3.5f, 1, -4}, {0.125f, 100, 0.12f},  {1.2345f, 100, 1.23f},
                          {2.4f, 1, 2},   {-0.4f, 1, 0},  {1.005f, 1000, 1.005f}};
    for (const Case& c : cases) {
        // Adds the value and factor to a failure message, since all cases share one check.
        SCOPED_TRACE(testing::Message() << c.value << " x " << c.factor);
        EXPECT_FLOAT_EQ(fp_MathUtility::ReduceDecimals(c.value, c.factor), c.expected);
    }
}

TEST_F(MathUtilityTest, SnapToZeroAndNaNGuards) {
    // Only a magnitude strictly below epsilon becomes zero.
    EXPECT_EQ(fp_MathUtility::SnapToZero(0.00005f, 0.0001f), 0.0f);
    EXPECT_EQ(fp_MathUtility::SnapToZero(-0.0001f, 0.0001f), -0.0001f);  // equal to epsilon stays
    // Snapping does not remove a NaN. That is the task of the NaNSafe functions below.
    EXPECT_TRUE(std::isnan(fp_MathUtility::SnapToZero(kNaN, 0.0001f)));
    const Vector3 snapped = fp_MathUtility::SnapToZero(Vector3(0.00001f, -0.5f, -0.00009f), 0.0001f);
    EXPECT_EQ(snapped.x, 0.0f);
    EXPECT_EQ(snapped.y, -0.5f);
    EXPECT_EQ(snapped.z, 0.0f);

    // The fallback is used component by component: x and z come from it, while the valid y of 2 is
    // kept.
    const Vector3 v = fp_MathUtility::NaNSafeVector3(Vector3(kNaN, 2.0f, kNaN), Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_EQ(fp_MathUtility::NaNSafeFloat(kNaN, 3.0f), 3.0f);
    EXPECT_EQ(fp_MathUtility::NaNSafeFloat(1.0f, 3.0f), 1.0f);
    const Vector2 w = fp_MathUtility::NaNSafeVector2(Vector2(1.0f, kNaN), Vector2(5.0f, 6.0f));
    EXPECT_EQ(w.x, 1.0f);
    EXPECT_EQ(w.y, 6.0f);
    // The mix here is (1, 0.5, 3, 0.5) with a squared length of 10.5, so a caller that needs a
    // unit rotation cannot rely on getting one from a partly replaced quaternion.
    const Quaternion q = fp_MathUtility::NaNSafeQuaternion(Quaternion(kNaN, 0.5f, kNaN, 0.5f), Quaternion(1, 2, 3, 4));
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.y, 0.5f);
    EXPECT_EQ(q.z, 3.0f);  // not renormalised
    EXPECT_EQ(q.w, 0.5f);

    // In C++ -3 % 2 is -1, so a check for a remainder of exactly 1 would miss negative odd
    // numbers.
    EXPECT_TRUE(fp_MathUtility::IsOdd(-3));
    EXPECT_FALSE(fp_MathUtility::IsOdd(4));
    // A cosine starts at 1, so the second argument, 0.5, comes back as the amplitude.
    EXPECT_FLOAT_EQ(fp_MathUtility::Sine(2.0f, 0.5f, 0.0f), 0.5f);  // a cosine at time 0
}

// The angle is measured from the forward direction to the target, positive on the right and
// negative on the left.
TEST_F(MathUtilityTest, LookAtAngleIsSignedByTheSide) {
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(fp_3DUtility::LookAtAngle(Vector3::zero, forward, Vector3(1, 0, 0)), 90.0f);
    EXPECT_FLOAT_EQ(fp_3DUtility::LookAtAngle(Vector3::zero, forward, Vector3(-1, 0, 0)), -90.0f);
    // Straight behind lies on neither side and is reported as positive 180.
    EXPECT_FLOAT_EQ(fp_3DUtility::LookAtAngle(Vector3::zero, forward, Vector3(0, 0, -1)), 180.0f);
    // A target at the starting point has no direction. The result is 90, the arc cosine of a zero
    // dot product, and not NaN.
    EXPECT_FLOAT_EQ(fp_3DUtility::LookAtAngle(Vector3::zero, forward, Vector3::zero), 90.0f);
    // Height is ignored: (1, 50, 1) counts as (1, 0, 1), halfway between forward and right.
    EXPECT_NEAR(fp_3DUtility::LookAtAngleHorizontal(Vector3::zero, forward, Vector3(1, 50, 1)), 45.0f, 1e-3f);
}

TEST_F(MathUtilityTest, AngleAroundAxisFollowsTheAxis) {
    // The order of the two directions sets the sign. Turning from forward to right about up is
    // +90, and swapping them gives -90.
    EXPECT_FLOAT_EQ(fp_3DUtility::AngleAroundAxis(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(fp_3DUtility::AngleAroundAxis(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3::up), 90.0f);
    // Components along the axis do not count.
    EXPECT_NEAR(fp_3DUtility::AngleAroundAxis(Vector3(0, 5, 1), Vector3(1, -3, 0), Vector3::up), 90.0f, 1e-3f);
}

TEST_F(MathUtilityTest, SmallVectorHelpers) {
    EXPECT_EQ(fp_3DUtility::HorizontalVector(Vector3(1, 2, 3)), Vector3(1, 0, 3));
    float distance = 0.0f;
    // The offset (0, 3, 4) has length 5 and the limit is inclusive, so 5.0 passes and 4.9 does
    // not. The measured distance is handed back through the last argument.
    EXPECT_TRUE(fp_3DUtility::WithinRange(Vector3::zero, Vector3(0, 3, 4), 5.0f, distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_FALSE(fp_3DUtility::WithinRange(Vector3::zero, Vector3(0, 3, 4), 4.9f, distance));
    // The ray runs along z at height 1, so the point is 3 to its side, and its 9 units along the
    // ray do not count. The direction's length of 5 must not scale the result.
    EXPECT_FLOAT_EQ(fp_3DUtility::DistanceToRay(engine::Ray(Vector3(0, 1, 0), Vector3(0, 0, 5)), Vector3(3, 1, 9)),
                    3.0f);
    // The directions are random, so several are drawn. Each must have unit length.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(fp_3DUtility::RandomDirection().magnitude(), 1.0f, 1e-5f);
}

TEST_F(MathUtilityTest, BoneLookRotation) {
    const Quaternion bone = Quaternion::Euler(10.0f, 20.0f, 0.0f);
    const Quaternion parent = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    const Quaternion offset = Quaternion::Euler(0.0f, 0.0f, 5.0f);
    const Vector3 fwd = Vector3::forward, up = Vector3::up;
    // At weight 0 the look direction has no influence and only the offset is applied to the bone's
    // own rotation.
    EXPECT_EQ(fp_3DUtility::GetBoneLookRotation(bone, parent, Vector3(1, 0.3f, 0.2f), 0.0f, fwd, up, offset),
              bone * offset);
    // Looking along the parent's reference forward: no change at any weight.
    const Vector3 along = parent * fwd;
    EXPECT_EQ(fp_3DUtility::GetBoneLookRotation(bone, parent, along, 1.0f, fwd, up, offset), bone * offset);
    // Looking 90 degrees to the right turns the bone that way.
    const Quaternion turned = fp_3DUtility::GetBoneLookRotation(Quaternion::identity, Quaternion::identity,
                                                                Vector3::right, 1.0f, fwd, up, Quaternion::identity);
    // Compares where the rotation sends the forward vector rather than its components, because a
    // quaternion and its negative describe the same rotation.
    EXPECT_NEAR(Vector3::Distance(turned * fwd, Vector3::right), 0.0f, 1e-4f);
}

TEST_F(MathUtilityTest, OnScreenAndLineOfSight) {
    GameObject* eye = GameObject::Create("eye");
    eye->AddComponent<engine::Camera>();
    GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->transform()->setPosition(Vector3(0, 0, 5));
    auto* renderer = cube->GetComponent<engine::Renderer>();

    // Starts away from zero so that the reset by a refused call can be seen.
    Vector3 screen(9, 9, 9);
    // A null camera gives false and a zeroed point instead of an exception.
    EXPECT_FALSE(fp_3DUtility::OnScreen(Vector3(0, 0, 5), nullptr, renderer, screen));
    EXPECT_EQ(screen, Vector3::zero);
    auto* camera = eye->GetComponent<engine::Camera>();
    EXPECT_FALSE(fp_3DUtility::OnScreen(Vector3(0, 0, 5), camera, renderer, screen));  // not rendered yet
    EXPECT_EQ(screen, Vector3::zero);
    // Visibility is settled by drawing a frame. Without this step the renderer would still count
    // as unseen and the check below would fail.
    engine::Runtime::step();
    ASSERT_TRUE(renderer->isVisible());
    EXPECT_TRUE(fp_3DUtility::OnScreen(Vector3(0, 0, 5), camera, renderer, screen));
    // The z of the screen point is the depth in front of the camera, here 5. It turns negative for
    // a point behind it.
    EXPECT_FLOAT_EQ(screen.z, 5.0f);
    EXPECT_FALSE(fp_3DUtility::OnScreen(Vector3(0, 0, -5), camera, renderer, screen));
    EXPECT_LT(screen.z, 0.0f);  // the projected point is kept

    // The cube stands on the line itself, but hitting the target counts as seeing it. The mask ~0
    // includes every layer.
    EXPECT_TRUE(fp_3DUtility::InLineOfSight(Vector3::zero, cube->transform(), Vector3::zero, ~0));
    GameObject* wall = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    wall->transform()->setPosition(Vector3(0, 0, 2));
    engine::Runtime::step();
    EXPECT_FALSE(fp_3DUtility::InLineOfSight(Vector3::zero, cube->transform(), Vector3::zero, ~0));
    // The offset moves the aim to (0, 5, 5), so the line is already at height 2 when it reaches
    // the wall's z of 2 and passes over it.
    EXPECT_TRUE(fp_3DUtility::InLineOfSight(Vector3::zero, cube->transform(), Vector3(0, 5, 0), ~0));  // above it
    // A null target raises an exception, unlike the null camera of OnScreen.
    EXPECT_THROW(fp_3DUtility::InLineOfSight(Vector3::zero, nullptr, Vector3::zero, ~0),
                 engine::NullReferenceException);
}

TEST_F(MathUtilityTest, DebugMarkers) {
    GameObject* holder = GameObject::Create("holder");
    // Moved off the origin so that a ball left at the world origin would show a local position
    // other than zero.
    holder->transform()->setPosition(Vector3(4, 0, 0));
    GameObject* ball = fp_3DUtility::DebugBall(holder->transform());
    EXPECT_EQ(ball->name(), std::string(fp_3DUtility::kDebugPrefix) + "Sphere");
    EXPECT_EQ(ball->transform()->parent(), holder->transform());
    EXPECT_EQ(ball->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(ball->transform()->localScale(), Vector3::one * 0.25f);
    // With its collider disabled, a marker cannot get in the way of physics queries such as the
    // line of sight test.
    EXPECT_FALSE(ball->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(ball->GetComponent<engine::Renderer>()->sharedMaterial()->color(), engine::Color(1, 0, 0, 0.5f));

    // A null parent is allowed.
    GameObject* pointer = fp_3DUtility::DebugPointer(nullptr);
    EXPECT_EQ(pointer->name(), std::string(fp_3DUtility::kDebugPrefix) + "Sphere");
    ASSERT_EQ(pointer->transform()->childCount(), 1);
    // The rod is a second sphere under the first. Only the top object gets the debug prefix, so a
    // search by prefix finds the marker and not its rod.
    engine::Transform* rod = pointer->transform()->GetChild(0);
    EXPECT_EQ(rod->gameObject()->name(), "Sphere");
    // Shifting the stretched sphere forward along z makes it show the direction the pointer faces.
    EXPECT_EQ(rod->localPosition(), Vector3::forward);
    EXPECT_EQ(rod->localScale(), Vector3(0.01f, 0.01f, 3.0f));
}

// Each marker's material goes with the last marker drawing with it: a copy shares its
// original's, and a marker that never woke (under an inactive parent) frees its own too.
TEST_F(MathUtilityTest, DebugMarkersTakeTheirMaterialsWithThem) {
    // Counts every live material, so the test compares against a baseline instead of fixed totals.
    const auto materials = [] { return engine::Object::FindObjectsOfType<engine::Material>().size(); };
    // Destroy takes effect with the frame, so the step must run before materials are counted
    // again.
    const auto gone = [](GameObject* go) {
        engine::Object::Destroy(go);
        engine::Runtime::step();
    };
    engine::DefaultMaterial();  // the primitives' shared one, made once on first use
    const std::size_t before = materials();
    GameObject* pointer = fp_3DUtility::DebugPointer(nullptr);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    fp_3DUtility::DebugBall(hidden->transform());
    // One material for the pointer, whose ball and rod share it, and one for the ball under the
    // inactive parent.
    ASSERT_EQ(materials(), before + 2);

    GameObject* copy = engine::Object::Instantiate(pointer);
    EXPECT_EQ(materials(), before + 2);
    gone(pointer);
    // The original is gone, but its copy still draws with the material, so freeing it now would
    // leave the copy without one.
    EXPECT_EQ(materials(), before + 2);
    engine::Renderer* rod = copy->transform()->GetChild(0)->GetComponent<engine::Renderer>();
    ASSERT_NE(rod->sharedMaterial(), nullptr);
    EXPECT_EQ(rod->sharedMaterial()->color(), engine::Color(1, 1, 0, 0.75f));
    gone(copy);
    // The last user of the pointer's material is gone and it is freed with it. What remains is the
    // hidden ball's.
    EXPECT_EQ(materials(), before + 1);
    gone(hidden);
    EXPECT_EQ(materials(), before);
}

TEST_F(MathUtilityTest, LayersAndMasks) {
    // The mask 8 has only bit 3 set, so layer 3 is included and layer 2 is excluded.
    EXPECT_FALSE(fp_Layer::IsExcluded(3, 8));
    EXPECT_TRUE(fp_Layer::IsExcluded(2, 8));
    // Layer numbers wrap at 32: 35 - 32 is 3, so this behaves like layer 3.
    EXPECT_FALSE(fp_Layer::IsExcluded(35, 8));
    // Layer 31 is the sign bit and makes the mask negative as an int, so the bit test must look
    // for non-zero, not for a positive result.
    EXPECT_FALSE(fp_Layer::IsExcluded(31, static_cast<int>(0x80000000u)));

    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    GameObject* grandchild = GameObject::Create("grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    // Without the last flag only the object itself changes. With it the layer reaches all levels
    // below, as the grandchild shows.
    fp_Layer::SetLayer(root, 31, false);
    EXPECT_EQ(root->layer(), 31);
    EXPECT_EQ(child->layer(), 0);
    fp_Layer::SetLayer(root, 29, true);
    EXPECT_EQ(child->layer(), 29);
    EXPECT_EQ(grandchild->layer(), 29);

    engine::LogCapture log;
    // Layers run from 0 to 31. The values just outside, -1 and 32, log one error each and leave
    // the whole hierarchy on 29.
    fp_Layer::SetLayer(root, -1, true);
    fp_Layer::SetLayer(root, 32, false);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 2u);
    EXPECT_EQ(root->layer(), 29);
    EXPECT_EQ(grandchild->layer(), 29);
}

TEST_F(MathUtilityTest, RandomSoundFollowsTheTimeScale) {
    auto* source = GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    engine::AudioClip* clip = engine::AudioClip::Create("step", 1.0f);
    const std::vector<engine::AudioClip*> clips{clip};
    // The pitch follows the time scale, so slowed time also slows the sound. Without a range the
    // random factor is 1, which makes the pitch exactly 0.5.
    engine::Time::setTimeScale(0.5f);
    fp_AudioUtility::PlayRandomSound(source, clips);
    EXPECT_FLOAT_EQ(source->pitch(), 0.5f);
    engine::Time::setTimeScale(1.0f);
    // The pitch is drawn at random from the range, so the bounds are checked over several draws at
    // normal time scale.
    for (int i = 0; i < 10; ++i) {
        fp_AudioUtility::PlayRandomSound(source, clips, Vector2(0.9f, 1.1f));
        EXPECT_GE(source->pitch(), 0.9f);
        EXPECT_LE(source->pitch(), 1.1f);
    }
    // Nothing to play: the pitch stays.
    source->setPitch(2.0f);
    // An empty list, a null clip and a null source are all ignored without an error. The pitch of
    // 2 lies outside the values used above, so a change would show.
    fp_AudioUtility::PlayRandomSound(source, {});
    fp_AudioUtility::PlayRandomSound(source, {nullptr});
    fp_AudioUtility::PlayRandomSound(nullptr, clips);
    EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
}

}  // namespace
}  // namespace fp

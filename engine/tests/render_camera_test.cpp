// Cameras: projection math, the render step's callbacks and visibility.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class CameraTest : public testing::EngineTest {
protected:
    void SetUp() override {
        testing::EngineTest::SetUp();
        // Fixes the numbers the tests rely on: a screen centre of (400, 300) and an aspect of 800
        // / 600. Changing the size breaks the expected points.
        Screen::SetResolution(800, 600, true);
        // The camera starts untagged and with default settings. Since SetUp makes it, it exists
        // before any other camera a test creates.
        go = GameObject::Create<Camera>("Camera");
        camera = go->GetComponent<Camera>();
    }

    GameObject* go = nullptr;
    Camera* camera = nullptr;
};

// Compares each component on its own, so a failure names the axis. The tolerance is absolute, and
// pixel values need a larger one than world units.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, PointsProjectToTheScreenAndBehindHasNegativeDepth) {
    camera->setFieldOfView(60.0f);
    go->transform()->setPosition({1.0f, 2.0f, 3.0f});
    go->transform()->setRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // looking along +x
    const Vector3 forward = go->transform()->forward();

    // A point straight ahead lands on the screen centre, and its z is the distance from the camera
    // in world units, here 10, not a normalised depth.
    ExpectNear(camera->WorldToScreenPoint(Vector3(1.0f, 2.0f, 3.0f) + forward * 10.0f), {400.0f, 300.0f, 10.0f});
    EXPECT_LT(camera->WorldToScreenPoint(Vector3(1.0f, 2.0f, 3.0f) - forward * 10.0f).z, 0.0f);

    // The top edge of a 60 degree view at distance d lies d * tan(30) above the axis.
    const float d = 10.0f;
    // For d = 10 the offset is about 5.77. World up can be used as the camera's up because the
    // camera is only turned about the vertical axis.
    const Vector3 top = Vector3(1.0f, 2.0f, 3.0f) + forward * d + Vector3::up * (d * std::tan(30.0f * Mathf::Deg2Rad));
    ExpectNear(camera->WorldToViewportPoint(top), {0.5f, 1.0f, d});

    const Ray ray = camera->ScreenPointToRay({400.0f, 300.0f, 0.0f});
    ExpectNear(ray.direction(), forward, 1e-4f);
    // The ray starts on the near plane and not at the camera's position, so distances along it are
    // shorter by nearClipPlane().
    ExpectNear(ray.origin, Vector3(1.0f, 2.0f, 3.0f) + forward * camera->nearClipPlane());
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
    // The z of each screen point is the distance from the camera; without it a pixel would stand
    // for a whole line of points in a perspective view.
    struct Case {
        bool orthographic;
        Vector3 screen;
    };
    const std::vector<Case> cases = {
        {false, {400.0f, 300.0f, 5.0f}}, {false, {10.0f, 590.0f, 25.0f}}, {false, {790.0f, 5.0f, 0.5f}},
        {true, {400.0f, 300.0f, 5.0f}},  {true, {0.0f, 0.0f, 12.0f}},
    };
    go->transform()->setPosition({0.0f, 1.0f, -10.0f});
    go->transform()->setRotation(Quaternion::Euler(20.0f, 30.0f, 0.0f));
    // Each point goes from screen to world and back, then from screen to the same world point by
    // way of the viewport, so the two routes must agree. The pixel comparison is looser because
    // coordinates run into the hundreds.
    for (const Case& c : cases) {
        camera->setOrthographic(c.orthographic);
        const Vector3 world = camera->ScreenToWorldPoint(c.screen);
        ExpectNear(camera->WorldToScreenPoint(world), c.screen, 2e-2f);
        const Vector3 viewport = camera->ScreenToViewportPoint(c.screen);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
    }
    // An orthographic view is 2 * size high whatever the distance.
    camera->setOrthographic(true);
    camera->setOrthographicSize(5.0f);
    // Without the earlier tilt, the height of the view lies along world y alone, so the difference
    // of the two y values is the full height: 2 * 5 = 10.
    go->transform()->setRotation(Quaternion::identity);
    const Vector3 bottom = camera->ViewportToWorldPoint({0.5f, 0.0f, 3.0f});
    const Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 3.0f});
    EXPECT_NEAR(top.y - bottom.y, 10.0f, 1e-3f);
}

TEST_F(CameraTest, MatricesFollowTheEngineConventions) {
    // The world origin is then 5 units ahead along world +z, which is -5 in camera space.
    go->transform()->setPosition({0.0f, 0.0f, -5.0f});
    // Camera space looks down -z: a point ahead has negative z.
    EXPECT_NEAR(camera->worldToCameraMatrix().MultiplyPoint3x4(Vector3::zero).z, -5.0f, 1e-5f);
    // An exact comparison: the default projection must be built from these same inputs, with the
    // aspect taken from the 800 by 600 screen.
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Perspective(60.0f, 800.0f / 600.0f, 0.3f, 1000.0f));
    // A set projection wins until reset.
    camera->setProjectionMatrix(Matrix4x4::identity);
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::identity);
    camera->ResetProjectionMatrix();
    EXPECT_NE(camera->projectionMatrix(), Matrix4x4::identity);
    // An oblique near plane that is the ordinary one leaves the projection as it is.
    const Matrix4x4 oblique = camera->CalculateObliqueMatrix({0.0f, 0.0f, -1.0f, -camera->nearClipPlane()});
    // The plane (0, 0, -1, -near) is zero where z = -near, which is the ordinary near plane. A
    // point on it must therefore map to depth -1 after the division by w.
    const Vector4 p = oblique * Vector4(0.0f, 0.0f, -camera->nearClipPlane(), 1.0f);
    EXPECT_NEAR(p.z / p.w, -1.0f, 1e-4f);
    // A viewport rect on a render target.
    RenderTexture* target = RenderTexture::Create(256, 128, 16);
    camera->setTargetTexture(target);
    // The right half of the 256 by 128 target is 128 by 128, which gives an aspect of 1. The sizes
    // follow the target texture and no longer the screen.
    camera->setRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera->pixelWidth(), 128);
    EXPECT_EQ(camera->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // The fixture's camera is enabled but not tagged, so there is no main camera yet.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* second = GameObject::Create<Camera>("Second");
    second->setTag("MainCamera");
    // The first camera is tagged after the second one and still wins, so the order of tagging does
    // not decide.
    go->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), second->GetComponent<Camera>());
    // Disabled cameras are left out of the count, and so only the second remains.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    // Deactivating the object takes its camera out just as disabling the component does.
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Records the callbacks of the two scripts below in the order they arrive. It is filled across
// frames, so a test clears it before each frame it wants to check.
std::vector<std::string> calls;

struct CameraScript : MonoBehaviour {
    void OnPreCull() override { calls.push_back("OnPreCull " + name()); }
    void OnPreRender() override { calls.push_back("OnPreRender " + name()); }
    void OnPostRender() override { calls.push_back("OnPostRender " + name()); }
};

struct Watched : MonoBehaviour {
    // Notes the camera that is rendering at that moment, with "?" if there is none, so the log
    // also shows that Camera::current() is set during this callback.
    void OnWillRenderObject() override {
        calls.push_back("OnWillRenderObject " + name() + " by " +
                        (Camera::current() ? Camera::current()->name() : "?"));
    }
    void OnBecameVisible() override { calls.push_back("OnBecameVisible " + name()); }
    void OnBecameInvisible() override { calls.push_back("OnBecameInvisible " + name()); }
};

TEST_F(CameraTest, RenderCallbacksRunInTheEnginesOrderForVisibleRenderers) {
    calls.clear();
    go->AddComponent<CameraScript>();
    // The camera looks along +z from z = -10, so the cube at the origin is in view and the one at
    // z = -20 is behind it.
    go->transform()->setPosition({0.0f, 0.0f, -10.0f});
    GameObject* front = CreatePrimitive(PrimitiveType::Cube);
    front->setName("Front");
    front->AddComponent<Watched>();
    GameObject* behind = CreatePrimitive(PrimitiveType::Cube);
    behind->setName("Behind");
    behind->transform()->setPosition({0.0f, 0.0f, -20.0f});
    behind->AddComponent<Watched>();

    Runtime::step(1);
    // Visibility is settled between OnPreCull and OnPreRender. The cube behind the camera gets no
    // callback at all, not even OnBecameInvisible, since it was not visible before.
    EXPECT_THAT(calls, ElementsAre("OnPreCull Camera", "OnBecameVisible Front", "OnWillRenderObject Front by Camera",
                                   "OnPreRender Camera", "OnPostRender Camera"));
    EXPECT_TRUE(front->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->isVisible());
    ASSERT_EQ(Graphics::cameraRenders().size(), 1u);
    EXPECT_EQ(Graphics::cameraRenders()[0].visible.size(), 1u);

    // Turning round: the front cube leaves the view and the one behind comes in.
    calls.clear();
    go->transform()->setRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Runtime::step(1);
    // The cube that comes into view is reported during culling, but the one that leaves is
    // reported only after the camera has finished with OnPostRender.
    EXPECT_THAT(calls, ElementsAre("OnPreCull Camera", "OnBecameVisible Behind", "OnWillRenderObject Behind by Camera",
                                   "OnPreRender Camera", "OnPostRender Camera", "OnBecameInvisible Front"));
    // The current camera is set only while it renders and is null again after the step.
    EXPECT_EQ(Camera::current(), nullptr);

    // A layer the camera does not draw is culled.
    calls.clear();
    behind->setLayer(8);
    // The mask has every bit set except bit 8, the layer the cube was just moved to, so the cube
    // is culled although it lies in the view.
    camera->setCullingMask(~(1 << 8));
    Runtime::step(1);
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_THAT(calls, ::testing::Contains("OnBecameInvisible Behind"));
}

// The cameras are created in the order Main, Overlay, Low, Mirror, which is not the expected
// order, so a pass cannot come from creation order.
TEST_F(CameraTest, CamerasRenderTargetsFirstThenByDepth) {
    go->setName("Main");
    camera->setDepth(0.0f);
    GameObject* overlay = GameObject::Create<Camera>("Overlay");
    overlay->GetComponent<Camera>()->setDepth(1.0f);
    GameObject* low = GameObject::Create<Camera>("Low");
    low->GetComponent<Camera>()->setDepth(-1.0f);
    GameObject* mirror = GameObject::Create<Camera>("Mirror");
    // The highest depth of all, yet this camera renders first: having a target texture outranks
    // depth, and depth sorts the others as -1, 0, 1.
    mirror->GetComponent<Camera>()->setDepth(5.0f);
    mirror->GetComponent<Camera>()->setTargetTexture(RenderTexture::Create(64, 64, 16));
    Runtime::step(1);
    std::vector<std::string> order;
    for (const CameraRenderRecord& r : Graphics::cameraRenders()) order.push_back(r.cameraName);
    EXPECT_THAT(order, ElementsAre("Mirror", "Low", "Main", "Overlay"));
}

TEST_F(CameraTest, LevelsOfDetailShowOneLevelByScreenHeight) {
    go->transform()->setPosition({0.0f, 0.0f, -10.0f});
    GameObject* root = GameObject::Create<LODGroup>("Lod");
    GameObject* fine = CreatePrimitive(PrimitiveType::Cube);
    GameObject* coarse = CreatePrimitive(PrimitiveType::Cube);
    fine->transform()->SetParent(root->transform());
    coarse->transform()->SetParent(root->transform());
    auto* group = root->GetComponent<LODGroup>();
    // Each number is the smallest share of the view height at which a level still shows: fine from
    // 0.5 up, coarse from 0.05 up to that, and below 0.05 nothing.
    group->SetLODs(
        {LOD(0.5f, {fine->GetComponent<MeshRenderer>()}), LOD(0.05f, {coarse->GetComponent<MeshRenderer>()})});
    group->RecalculateBounds();
    // Both cubes sit at the same place with a side of 1, so the bounds of the group give a size of
    // 1. The screen heights below are worked out from it.
    EXPECT_FLOAT_EQ(group->size(), 1.0f);

    // Renders a frame before counting, because the visibility read after a change would otherwise
    // still be that of the last frame.
    auto visible = [] {
        Runtime::step(1);
        return Graphics::cameraRenders().at(0).visible.size();
    };
    // At 10 units a unit cube fills 1 / (2 * 10 * tan 30) = 0.087 of the view: the coarse level.
    EXPECT_EQ(visible(), 1u);
    EXPECT_TRUE(coarse->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(fine->GetComponent<MeshRenderer>()->isVisible());
    // At 0.9 units the height is 1 / (2 * 0.9 * tan 30), about 0.96, which is above 0.5, so the
    // fine level takes over.
    go->transform()->setPosition({0.0f, 0.0f, -0.9f});
    EXPECT_EQ(visible(), 1u);
    EXPECT_TRUE(fine->GetComponent<MeshRenderer>()->isVisible());
    // Far away: culled; a forced level shows whatever the distance.
    go->transform()->setPosition({0.0f, 0.0f, -100.0f});
    // At 100 units the height is about 0.0087, below the last threshold of 0.05, so neither cube
    // is drawn.
    EXPECT_EQ(visible(), 0u);
    group->ForceLOD(0);
    EXPECT_EQ(visible(), 1u);
    EXPECT_TRUE(fine->GetComponent<MeshRenderer>()->isVisible());
}

// A mirror camera below the plane y = 0 with that plane as its oblique near plane: a cube on the
// clipped side lies outside the oblique frustum, yet the plain frustum holds it, and so does the
// culling matrix (the plane clips when drawn; it does not decide what is sent).
TEST_F(CameraTest, CullingIgnoresAnObliqueNearPlaneUnlessACullingMatrixIsSet) {
    go->transform()->setPosition({0.0f, 2.0f, -6.0f});
    go->transform()->setRotation(Quaternion::Euler(15.0f, 0.0f, 0.0f));
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    // The cube spans y from -1.3 to -0.3, so it lies entirely below the plane y = 0 and thus
    // wholly on the clipped side.
    cube->transform()->setPosition({0.0f, -0.8f, 0.0f});
    const Matrix4x4 mirror = Matrix4x4::Scale(Vector3(1.0f, -1.0f, 1.0f));
    // The scale flips world y before the view is applied, so the camera sees the scene as
    // reflected in the plane y = 0.
    const Matrix4x4 view = camera->worldToCameraMatrix() * mirror;
    camera->setWorldToCameraMatrix(view);
    // The plane y = 0 in camera space, facing the mirrored camera's side (up in the world).
    const Vector3 n = view.MultiplyVector(Vector3::up).normalized();
    // The world origin lies on the plane, so its camera-space position is a point of the plane
    // there. With it the plane's fourth component is -Dot(n, p), which makes the plane equation
    // zero at p.
    const Vector3 p = view.MultiplyPoint3x4(Vector3::zero);
    camera->setProjectionMatrix(camera->CalculateObliqueMatrix(Vector4(n.x, n.y, n.z, -Vector3::Dot(n, p))));
    const Bounds bounds = cube->GetComponent<MeshRenderer>()->bounds();
    // The projection as it was before the oblique plane was put in, rebuilt from the camera's
    // default values for comparison.
    const Matrix4x4 plain = Matrix4x4::Perspective(60.0f, camera->aspect(), 0.3f, 1000.0f);
    // These two checks are preconditions: the cube must be inside the plain frustum and outside
    // the oblique one. If the scene is changed so that they no longer differ, the expectations
    // below prove nothing.
    ASSERT_TRUE(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(plain * view), bounds));
    ASSERT_FALSE(GeometryUtility::TestPlanesAABB(
        GeometryUtility::CalculateFrustumPlanes(camera->projectionMatrix() * view), bounds));
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(camera->cullingMatrix()), bounds));

    auto visible = [] {
        Runtime::step(1);
        return Graphics::cameraRenders().at(0).visible.size();
    };
    // The frame confirms what the culling matrix promised: the cube is sent for drawing even
    // though the oblique projection is still set.
    EXPECT_EQ(visible(), 1u);
    // A set culling matrix wins (here one looking away), until reset.
    camera->setCullingMatrix(Matrix4x4::Perspective(60.0f, 1.0f, 0.3f, 100.0f) * Matrix4x4::Scale(Vector3(1, 1, -1)) * view);
    EXPECT_EQ(visible(), 0u);
    // After the reset the camera works out its own culling matrix again, and the cube is back.
    camera->ResetCullingMatrix();
    EXPECT_EQ(visible(), 1u);
}

TEST_F(CameraTest, WithoutCamerasForcedVisibilityStays) {
    // With the fixture's camera gone, no camera is left to work out visibility in the steps below.
    GameObject::DestroyImmediate(go);
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->GetComponent<MeshRenderer>()->setIsVisible(true);
    // Two steps, so the flag must outlast more than the first frame: without a camera nothing may
    // reset it to false.
    Runtime::step(2);
    EXPECT_TRUE(cube->GetComponent<MeshRenderer>()->isVisible());
}

}  // namespace
}  // namespace engine

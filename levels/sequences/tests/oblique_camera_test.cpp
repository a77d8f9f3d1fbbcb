// The oblique near plane: the matrix rewrite, the plane the component builds from its reference,
// its repeat over frames, and the cut seen in an offscreen render.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "levels/sequences/ObliqueClipCamera.h"
#include "levels/tests/LevelFixture.h"

namespace game::testing {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;
using engine::Vector4;

// Checks that a projection matrix can be rewritten so that an arbitrary plane takes the place of
// its near plane. The matrix tests call the static calculation directly and put points of the
// plane through the result, expecting clip z = -w. The scene tests let the component do the same
// from a reference transform each frame, so the camera's projection is both the input and the
// output of a step. The render tests compare pixels before and after the component is added.
// Planes are (normal, d) in camera space with a unit normal.
Vector4 Point(Vector3 p) { return Vector4(p.x, p.y, p.z, 1.0f); }

// Any two points of the plane n . p + d = 0 besides its nearest point to the origin.
void PlanePoints(Vector4 plane, Vector3 out[3]) {
    // Multiplying the normal by -d lands on the plane only for a unit normal. For (0, -1, 0, -2)
    // the base is (0, -2, 0), and -1 * -2 - 2 = 0.
    const Vector3 n(plane.x, plane.y, plane.z);
    const Vector3 base = n * -plane.w;
    // The helper axis must not be parallel to the normal, or the cross product is zero and cannot
    // be normalized; when the normal leans mostly along x, up is used instead.
    const Vector3 helper = std::abs(n.x) < 0.9f ? Vector3::right : Vector3::up;
    const Vector3 t1 = Vector3::Cross(n, helper).normalized();
    const Vector3 t2 = Vector3::Cross(n, t1);
    out[0] = base;
    out[1] = base + t1 * 3.0f - t2 * 2.0f;
    out[2] = base - t1 * 1.5f + t2 * 4.0f;
}

// Gives the largest difference over all 16 entries, for results that may differ by rounding, where
// an exact comparison would be too strict.
float MaxGap(const Matrix4x4& a, const Matrix4x4& b) {
    float gap = 0.0f;
    for (int i = 0; i < 16; ++i) gap = std::max(gap, std::abs(a[i] - b[i]));
    return gap;
}

class ObliqueCameraTest : public LevelTest {};

TEST_F(ObliqueCameraTest, PointsOnThePlaneLandOnTheNearClipAndOtherRowsStay) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // Camera space looks down -z; planes in front of the camera, some with a zero x or y.
    const Vector4 planes[] = {Vector4(0, -1, 0, -2), Vector4(0.6f, -0.8f, 0, -1.5f), Vector4(0, 0.6f, 0.8f, 3),
                              Vector4(-0.48f, 0.6f, 0.64f, 4)};
    for (const Vector4& plane : planes) {
        const Matrix4x4 m = ObliqueClipCamera::CalculateObliqueMatrix(projection, plane);
        // Exact equality is right here: the rewrite replaces row 2, the one that yields clip z,
        // and copies the others, so x, y and w stay as they were.
        for (const int row : {0, 1, 3}) EXPECT_EQ(m.GetRow(row), projection.GetRow(row)) << "row " << row;
        Vector3 points[3];
        PlanePoints(plane, points);
        for (const Vector3& p : points) {
            const Vector4 clip = m * Point(p);
            // In OpenGL clip space the near plane is z = -w. The tolerance grows with w because
            // rounding does: at |w| = 4 a gap of 0.004 passes.
            EXPECT_NEAR(clip.z, -clip.w, 1e-3f * std::max(1.0f, std::abs(clip.w))) << plane << " at " << p;
        }
    }
}

// The signs of the plane's x and y choose which far corner the rewrite aims at, so a zero needs a
// fixed choice. In a plain perspective matrix the choice would not show, since the zero component
// multiplies the affected coordinate away.
TEST_F(ObliqueCameraTest, AZeroComponentCountsAsPositive) {
    // A matrix whose rows mix every component (last frame's oblique one), so the signs matter.
    const Matrix4x4 start = ObliqueClipCamera::CalculateObliqueMatrix(Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000),
                                                                      Vector4(0.6f, -0.48f, 0.64f, -2));
    struct Case {
        Vector4 plane, positive, negative;
    };
    // Small enough that the nudged plane hardly moves the matrix, yet it gives the component a
    // definite sign. A zero must then match the positive nudge within 0.001 and differ from the
    // negative one by more than 0.01.
    const float e = 1e-6f;
    for (const Case& c : {Case{Vector4(0, -0.8f, 0.6f, -1), Vector4(e, -0.8f, 0.6f, -1), Vector4(-e, -0.8f, 0.6f, -1)},
                          Case{Vector4(0.8f, 0, 0.6f, -1), Vector4(0.8f, e, 0.6f, -1), Vector4(0.8f, -e, 0.6f, -1)}}) {
        const Matrix4x4 zero = ObliqueClipCamera::CalculateObliqueMatrix(start, c.plane);
        EXPECT_LT(MaxGap(zero, ObliqueClipCamera::CalculateObliqueMatrix(start, c.positive)), 1e-3f) << c.plane;
        EXPECT_GT(MaxGap(zero, ObliqueClipCamera::CalculateObliqueMatrix(start, c.negative)), 1e-2f) << c.plane;
    }
}

TEST_F(ObliqueCameraTest, APlaneThroughTheFarCornerLeavesTheProjection) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // The far corner (1, 1, 1, 1) of clip space, taken back into camera space.
    const Vector4 q = projection.inverse() * Vector4(1, 1, 1, 1);
    const float a = 0.6f, b = 0.8f;  // both positive, so the corner is the one above
    // The last component is solved from a * q.x + b * q.y + d * q.w = 0, so the plane contains the
    // corner. The scale that would fit the far plane to it does not exist then, and the input must
    // come back unchanged.
    const Vector4 plane(a, b, 0.0f, -(a * q.x + b * q.y) / q.w);
    EXPECT_EQ(ObliqueClipCamera::CalculateObliqueMatrix(projection, plane), projection);
}

// Puts the component on a real camera. The eye is turned about two axes, so a horizontal world
// plane becomes a slanted one in camera space and errors in the conversion show up.
class ObliqueCameraSceneTest : public ObliqueCameraTest {
protected:
    void SetUp() override {
        ObliqueCameraTest::SetUp();
        camera = CameraObject("Eye");
        camera->transform()->SetPositionAndRotation(Vector3(0, 2, -6), Quaternion::Euler(10, 20, 0));
        reference = Make("Water")->transform();
        oblique = camera->gameObject()->AddComponent<ObliqueClipCamera>();
        oblique->clipPlaneObject = reference;
    }
    // Where a world point lands in the camera's clip space.
    Vector4 Clip(Vector3 world) const {
        // The view matrix comes first, as the projection expects camera space. The projection is
        // read anew on each call, so it includes what the component did in the last step.
        return camera->projectionMatrix() * Point(camera->worldToCameraMatrix().MultiplyPoint(world));
    }
    engine::Camera* camera = nullptr;
    engine::Transform* reference = nullptr;
    ObliqueClipCamera* oblique = nullptr;
};

TEST_F(ObliqueCameraSceneTest, TheHorizontalPlaneThroughTheReferenceIsTheNearPlaneFromTheFirstFrame) {
    const Matrix4x4 own = camera->projectionMatrix();
    struct Case {
        float height;
    };
    for (const Case& c : {Case{2.0f}, Case{0.5f}, Case{-1.0f}}) {
        reference->setPosition(Vector3(4, c.height, 9));
        // Restores the ordinary projection, so that each height is tested as a first frame and not
        // on top of the matrix left by the height before.
        camera->setProjectionMatrix(own);
        Runtime::step();  // set before culling
        // The points share the reference's height but not its x and z, which shows that the plane
        // is horizontal and unbounded, not tied to the reference's position.
        for (const Vector3& p : {Vector3(0, c.height, 5), Vector3(-3, c.height, 12), Vector3(2, c.height, 30)}) {
            const Vector4 clip = Clip(p);
            EXPECT_NEAR(clip.z, -clip.w, 1e-3f * std::max(1.0f, std::abs(clip.w))) << c.height << " " << p;
        }
        if (c.height == 2.0f) {
            // Through the camera: its own position is on the plane.
            const Matrix4x4 m = camera->projectionMatrix();
            // The eye is the origin of camera space, so multiplying by (0, 0, 0, 1) picks out
            // column 3: clip z is m(2, 3) and clip w is m(3, 3). Being on the near plane then
            // means that one is the negative of the other.
            EXPECT_NEAR(m(2, 3), -m(3, 3), 1e-4f);
        }
    }
}

TEST_F(ObliqueCameraSceneTest, RepeatedForOnePlaneItGivesTheSameMatrix) {
    reference->setPosition(Vector3(0, -1, 0));
    Runtime::step();
    const Matrix4x4 first = camera->projectionMatrix();
    // Each frame starts from the matrix the last one produced, so an error that built up with
    // every rewrite would show after three more.
    Runtime::step(3);
    EXPECT_LT(MaxGap(camera->projectionMatrix(), first), 1e-3f);
}

TEST_F(ObliqueCameraSceneTest, WithoutAReferenceTheCameraKeepsItsLastProjection) {
    reference->setPosition(Vector3(0, -1, 0));
    Runtime::step();
    const Matrix4x4 last = camera->projectionMatrix();
    oblique->clipPlaneObject = nullptr;
    engine::LogCapture log;
    Runtime::step(2);
    // One exception for each of the two frames: the component goes on trying after a failure, and
    // it fails before it touches the projection.
    EXPECT_EQ(log.count(engine::LogType::Exception), 2);
    EXPECT_EQ(camera->projectionMatrix(), last);
}

// The cut as drawn: a red cube above the plane is gone, a green one below it stays.
class ObliqueCameraRenderTest : public LevelTest {
protected:
    static constexpr int kWidth = 64, kHeight = 48;
    void SetUp() override {
        LevelTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is, so
        // Disable is also called when offscreen rendering never came on.
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
        camera = CameraObject("Eye");
        // The eye is at height 0.5, above the plane at height 0, and sees both unit cubes: red
        // spans heights 1 to 2, green -2 to -1, so the plane passes between them without touching
        // either.
        camera->transform()->setPosition(Vector3(0, 0.5f, -6));
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(engine::Color::black);
        Cube(engine::Color::red, 1.5f);
        Cube(engine::Color::green, -1.5f);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        LevelTest::TearDown();
    }
    static void Cube(engine::Color colour, float y) {
        engine::GameObject* cube = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->transform()->setPosition(Vector3(0, y, 0));
        // An unlit shader makes the drawn pixel equal the material colour, with no light in the
        // scene.
        engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
        m->setColor(colour);
        cube->GetComponent<engine::MeshRenderer>()->setSharedMaterial(m);
    }
    // Copies the whole frame into a texture of the same size and returns one texel, so a
    // Runtime::step has to have drawn the frame first. Row 0 is at the bottom.
    static engine::Color Pixel(int x, int y) {
        engine::Texture2D* t = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        return t->GetPixel(x, y);
    }
    // Allows 0.05 on each colour channel and ignores alpha.
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) <= 0.05f && std::abs(a.g - b.g) <= 0.05f && std::abs(a.b - b.b) <= 0.05f;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(ObliqueCameraRenderTest, OnlyWhatLiesBelowThePlaneIsDrawn) {
    const int x = kWidth / 2, above = 31, below = 10;
    Runtime::step();
    // Both cubes must be visible before the component is added; otherwise a black pixel later
    // would prove nothing about the cut.
    ASSERT_TRUE(Near(Pixel(x, above), engine::Color::red)) << Pixel(x, above);
    ASSERT_TRUE(Near(Pixel(x, below), engine::Color::green)) << Pixel(x, below);

    auto* oblique = camera->gameObject()->AddComponent<ObliqueClipCamera>();
    oblique->clipPlaneObject = Make("Water")->transform();  // at height 0
    Runtime::step();
    // Black is the camera's background, seen through the place where the red cube was cut away.
    EXPECT_TRUE(Near(Pixel(x, above), engine::Color::black)) << Pixel(x, above);
    EXPECT_TRUE(Near(Pixel(x, below), engine::Color::green)) << Pixel(x, below);
}

}  // namespace
}  // namespace game::testing

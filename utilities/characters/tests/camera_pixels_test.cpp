// What the camera helpers change on screen, offscreen on Mesa's software rasteriser at 128 x 96:
// the field-of-view kick makes a quad in front of the camera smaller, the head bob moves it
// sideways. Skipped, with the reason, where no OpenGL context can be had.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "utilities/characters/CameraBob.h"
#include "utilities/tests/OffscreenTest.h"

namespace utilities::testing {

class KickHost : public engine::MonoBehaviour {};

namespace {

using namespace engine;

class CameraPixelsTest : public OffscreenTest {
protected:
    // The white pixels of the frame: how many, and their mean column.
    static std::pair<int, float> WhiteArea() {
        const std::vector<Color> pixels = Pixels();
        int count = 0;
        float columns = 0.0f;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i].r > 0.5f) {
                ++count;
                columns += static_cast<float>(i % kWidth);
            }
        return {count, count ? columns / static_cast<float>(count) : 0.0f};
    }
};

TEST_F(CameraPixelsTest, TheKickWidensTheViewAndTheBobMovesItSideways) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::black);
    camObject->transform()->setLocalPosition(Vector3(0, 0, -3));
    camera->setFieldOfView(30.0f);
    GameObject* quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Material* white = Material::Create(Shader::Find("Unlit/Color"));
    white->setColor(Color::white);
    quad->GetComponent<MeshRenderer>()->setSharedMaterial(white);

    Runtime::step();
    const auto [plain, plainCentre] = WhiteArea();
    ASSERT_GT(plain, 100);
    EXPECT_NEAR(plainCentre, kWidth / 2.0f, 1.0f);

    FovKick kick;
    kick.fovIncrease = 20.0f;
    kick.increaseCurve = AnimationCurve{Keyframe(0, 0), Keyframe(1, 1)};
    kick.Setup(camera);
    auto* host = GameObject::Create("Host")->AddComponent<KickHost>();
    host->StartCoroutine(kick.RaiseFov());
    Runtime::runFor(1.1f);
    ASSERT_GT(camera->fieldOfView(), 48.0f);
    const auto [wide, wideCentre] = WhiteArea();
    EXPECT_LT(wide, plain * 0.6f) << "a wider view shows the quad smaller";

    CurveHeadBob bob;
    bob.horizontalRange = 0.5f;
    bob.Setup(camera, 1.0f);
    bob.Evaluate(0.5f / Time::deltaTime());  // half an interval: the next read is the curve's top
    const Vector3 bobbed = bob.Evaluate(0.0f);
    camObject->transform()->setLocalPosition(Vector3(bobbed.x, bobbed.y, -3));
    Runtime::step();
    const auto [moved, movedCentre] = WhiteArea();
    EXPECT_GT(moved, 0);
    EXPECT_LT(movedCentre, wideCentre - 3.0f) << "the camera bobbed right, so the quad moves left";
}

}  // namespace
}  // namespace utilities::testing

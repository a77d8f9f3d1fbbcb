// What the wall-clip guard changes on screen, offscreen on Mesa's software rasteriser at 128 x 96:
// with a wall between the pivot and the camera the view is the wall's back, and the guard brings
// the white target in front of the camera again. Skipped, with the reason, where no OpenGL
// context can be had.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/cameras/WallClipGuard.h"

namespace utilities::testing {
namespace {

using namespace engine;

class GuardPixelsTest : public engine::testing::EngineTest {
protected:
    static constexpr int kWidth = 128, kHeight = 96;
    void SetUp() override {
        EngineTest::SetUp();
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        Screen::SetResolution(kWidth, kHeight, false);
        Runtime::setFrameDelta(Time::fixedDeltaTime());
    }
    void TearDown() override {
        gl::Rendering::Disable();
        EngineTest::TearDown();
    }
    static Material* Unlit(Color color) {
        Material* m = Material::Create(Shader::Find("Unlit/Color"));
        m->setColor(color);
        return m;
    }
    // Shares of the frame that are white and red.
    static std::pair<float, float> WhiteAndRed() {
        std::vector<Color> pixels;
        if (RenderBackend* b = RenderBackend::current()) b->ReadPixels(nullptr, 0, 0, kWidth, kHeight, pixels);
        int white = 0, red = 0;
        for (const Color& p : pixels) {
            if (p.r > 0.5f && p.g > 0.5f) ++white;
            else if (p.r > 0.5f) ++red;
        }
        const float n = pixels.empty() ? 1.0f : static_cast<float>(pixels.size());
        return {static_cast<float>(white) / n, static_cast<float>(red) / n};
    }
};

TEST_F(GuardPixelsTest, TheGuardBringsTheTargetBackFromBehindAWall) {
    GameObject* root = GameObject::Create("Rig");
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->transform()->SetParent(root->transform(), false);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::black);
    camObject->transform()->SetParent(pivot->transform(), false);
    camObject->transform()->setLocalPosition(Vector3(0, 0, -6));

    GameObject* target = GameObject::CreatePrimitive(PrimitiveType::Quad);  // faces -z, toward the camera
    target->transform()->setPosition(Vector3(0, 0, 2));
    target->transform()->setLocalScale(Vector3(3, 3, 1));
    target->GetComponent<MeshRenderer>()->setSharedMaterial(Unlit(Color::white));
    GameObject* wall = GameObject::CreatePrimitive(PrimitiveType::Cube);
    wall->transform()->setPosition(Vector3(0, 0, -3));
    wall->transform()->setLocalScale(Vector3(20, 20, 0.2f));
    wall->GetComponent<MeshRenderer>()->setSharedMaterial(Unlit(Color::red));

    Runtime::step();
    const auto [hiddenWhite, hiddenRed] = WhiteAndRed();
    EXPECT_LT(hiddenWhite, 0.01f) << "the wall hides the target";
    EXPECT_GT(hiddenRed, 0.9f);

    root->AddComponent<WallClipGuard>();
    Runtime::runFor(1.0f);
    ASSERT_LT(-camObject->transform()->localPosition().z, 3.0f);
    const auto [shownWhite, shownRed] = WhiteAndRed();
    EXPECT_GT(shownWhite, 0.1f) << "the target is in view again";
    EXPECT_LT(shownRed, 0.01f) << "the camera is in front of the wall";
}

}  // namespace
}  // namespace utilities::testing

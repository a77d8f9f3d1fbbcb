// What the follow camera shows, offscreen on Mesa's software rasteriser at 128 x 96: a white cube
// at the character's centre in the middle of the view after the snap, and held down at the head
// limit's height when the character rises in a low jump; and the rig's zoom camera seeing the
// character once it is pulled in front of a ledge. Skipped, with the reason, where no OpenGL
// context can be had.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "levels/characters/CameraZoom.h"
#include "levels/characters/ThirdPersonCamera.h"
#include "levels/characters/tests/CharacterScene.h"

namespace game::testing {
namespace {

using namespace engine;

class FollowCameraPixelsTest : public CharacterTest {
protected:
    static constexpr int kWidth = 128, kHeight = 96;
    void SetUp() override {
        CharacterTest::SetUp();
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        Screen::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override {
        gl::Rendering::Disable();
        CharacterTest::TearDown();
    }
    // The white pixels of the frame: how many, and their mean column and row (row 0 at the bottom).
    static std::pair<int, Vector2> WhiteArea() {
        std::vector<Color> pixels;
        if (RenderBackend* b = RenderBackend::current()) b->ReadPixels(nullptr, 0, 0, kWidth, kHeight, pixels);
        int count = 0;
        Vector2 sum;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i].r > 0.5f) {
                ++count;
                sum += Vector2(static_cast<float>(i % kWidth), static_cast<float>(i / kWidth));
            }
        return {count, count ? sum / static_cast<float>(count) : Vector2()};
    }
};

TEST_F(FollowCameraPixelsTest, TheCharacterIsCentredAndNeverDrawnAboveTheHeadLimit) {
    Floor();
    Camera* view = MainCamera(Vector3(4, 12, 4), Quaternion::identity);
    view->setClearFlags(CameraClearFlags::SolidColor);
    view->setBackgroundColor(Color::black);

    GameObject* go = Make("Hero", false);
    go->transform()->setPosition(Vector3(0, 1, 0));
    auto* hero = go->AddComponent<ThirdPersonController>();
    auto* follow = go->AddComponent<ThirdPersonCamera>();
    GameObject* body = GameObject::CreatePrimitive(PrimitiveType::Cube);
    if (Collider* c = body->GetComponent<Collider>()) Object::DestroyImmediate(c);
    body->transform()->SetParent(go->transform(), false);
    Material* white = Material::Create(Shader::Find("Unlit/Color"));
    white->setColor(Color::white);
    body->GetComponent<MeshRenderer>()->setSharedMaterial(white);
    go->SetActive(true);
    hero->setEnabled(false);  // the test moves the character
    hero->cameraLockTimer = 10.0f;

    Runtime::step();
    const auto [count, centre] = WhiteArea();
    ASSERT_GT(count, 30);
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 1.0f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 1.5f);

    // A jump of 3: the camera's height goal stays below, so the character would rise out of view.
    hero->jumping = true;
    go->transform()->setPosition(Vector3(0, 4, 0));
    Runtime::step();
    const auto [held, heldCentre] = WhiteArea();
    ASSERT_GT(held, 10);
    EXPECT_NEAR(heldCentre.y, 0.75f * kHeight, 2.5f) << "pitched up to the limit";

    follow->headScreenLimit = 0.9f;
    Runtime::step();
    const auto [higher, higherCentre] = WhiteArea();
    ASSERT_GT(higher, 0);
    EXPECT_GT(higherCentre.y, heldCentre.y + 5.0f) << "a higher limit lets it rise further";
}

// The rig camera looking down on a white block past a blue ledge: the ledge fills the view until
// the camera is pulled in front of it.
TEST_F(FollowCameraPixelsTest, TheZoomCameraComesInFrontOfALedgeAndSeesTheCharacter) {
    Transform* pivot = Make("Pivot")->transform();
    pivot->setPosition(Vector3(0, 5, 0));
    Camera* view = MainCamera(Vector3(0, 30, 0), Quaternion::Euler(90, 0, 0));
    view->setClearFlags(CameraClearFlags::SolidColor);
    view->setBackgroundColor(Color::black);
    view->transform()->SetParent(pivot);
    auto* zoom = view->gameObject()->AddComponent<CameraZoom>();
    zoom->origin = pivot;
    zoom->zoomMax = 30.0f;
    auto block = [](Color colour, Vector3 centre, Vector3 size) {
        GameObject* go = GameObject::CreatePrimitive(PrimitiveType::Cube);
        go->transform()->setPosition(centre);
        go->transform()->setLocalScale(size);
        Material* m = Material::Create(Shader::Find("Unlit/Color"));
        m->setColor(colour);
        go->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        return go;
    };
    block(Color::white, Vector3(0, 1, 0), Vector3(4, 2, 4));
    GameObject* ledge = block(Color::blue, Vector3(0, 15, 0), Vector3(40, 1, 40));

    ledge->setLayer(8);  // a layer the obstacle line passes through
    Runtime::step();
    EXPECT_EQ(WhiteArea().first, 0) << "behind the ledge";
    ledge->setLayer(0);
    Runtime::step();
    const auto [count, centre] = WhiteArea();
    EXPECT_GT(count, 100);
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 1.0f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 1.0f);
}

}  // namespace
}  // namespace game::testing

// What the player sees of its weapon around a conversation, in drawn frames: the weapon
// (a red block ahead of the camera) is gone from the view while the conversation runs and back
// once it has ended. Offscreen on the software rasteriser; skipped where no OpenGL can be had.

#include <gtest/gtest.h>

#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Rendering.h"

namespace dialogue {
namespace {

constexpr int kWidth = 64, kHeight = 48;

class PlayerWeaponInView : public testing::PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
        BuildLevel();
        // The fixture's own camera would draw too.
        engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->setEnabled(false);
        block = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        block->transform()->SetParent(pistol->transform(), false);
        block->transform()->setLocalScale(engine::Vector3(0.4f, 0.4f, 0.4f));
        engine::Material* red = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
        red->setColor(engine::Color::red);
        block->GetComponent<engine::MeshRenderer>()->setSharedMaterial(red);
        GiveKit();
        // Held 1.5 ahead of the eye, on the layer the weapon camera draws over the world.
        engine::Transform* eye = camera->transform();
        block->transform()->setPosition(eye->position() + eye->forward() * 1.5f);
        block->setLayer(pistol->gameObject()->layer());
    }
    engine::GameObject* block = nullptr;
    void TearDown() override {
        engine::gl::Rendering::Disable();
        PlayerRig::TearDown();
    }
    // Red pixels of the last drawn frame.
    static int RedPixels() {
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* frame = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        frame->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        int red = 0;
        for (const engine::Color& c : frame->GetPixels())
            if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f) ++red;
        return red;
    }
};

TEST_F(PlayerWeaponInView, TheWeaponLeavesTheViewForTheConversationAndComesBack) {
    engine::Runtime::step();
    const int before = RedPixels();
    ASSERT_GT(before, kWidth * kHeight / 50) << "the weapon is not in view";

    StartConversation("Talk");
    engine::Runtime::step();
    EXPECT_EQ(RedPixels(), 0);
    RunConversationToEnd();
    engine::Runtime::step();
    EXPECT_EQ(RedPixels(), before);
}

}  // namespace
}  // namespace dialogue

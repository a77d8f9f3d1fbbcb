// Frames drawn on demand: a frame read after many undrawn ones shows what drawing every frame
// shows, on Mesa's software rasteriser. Skipped, with the reason, where no OpenGL context can be had.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

constexpr int kWidth = 64, kHeight = 48;

// Moves along x every frame, so each frame's picture differs from the last.
struct Mover : MonoBehaviour {
    void Update() override { transform()->setPosition(Vector3(-1.5f + 0.1f * Time::frameCount(), 0, 0)); }
};

// Halves the image's red through a blit of its own program, into a temporary and on.
struct DimEffect : MonoBehaviour {
    Ref<Material> material;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        RenderTexture* half = RenderTexture::GetTemporary(source->width(), source->height());
        Graphics::Blit(source, half, material.get());
        Graphics::Blit(half, destination);
        RenderTexture::ReleaseTemporary(half);
    }
};

// A camera into a lasting texture that draws on one early frame only: later frames show what it
// left there.
struct DrawOnce : MonoBehaviour {
    Ref<Camera> camera;
    void Update() override { camera->setEnabled(Time::frameCount() == 3); }
};

// A label that walks across the screen with the frames.
struct WalkingLabel : MonoBehaviour {
    void OnGUI() override {
        GUIStyle style;
        style.normal.textColor = Color::white;
        GUI::Label(Rect(static_cast<float>(Time::frameCount() % 30), 4, 30, 16), "Hi", style);
    }
};

class RenderOnDemandTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        ShaderDefinition dim;
        dim.name = "Hidden/Test Dim";
        dim.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}}};
        Shader::Define(dim);
        gl::GLShaderTable::RegisterBlit("Hidden/Test Dim", {"void main() { vec4 c = texture(_MainTex, uv); "
                                                            "fragColor = vec4(c.r * 0.5, c.g, c.b, 1.0); }"});
    }
    void TearDown() override {
        gl::Rendering::Disable();
        EngineTest::TearDown();
    }

    // The scene stepped `frames` frames, then the screen as read.
    static std::vector<Color> Play(bool onDemand, int frames, int& drawn) {
        Runtime::reset();
        Screen::SetResolution(kWidth, kHeight, false);
        gl::GLRenderBackend* backend = gl::Rendering::backend();
        backend->setDrawOnDemand(onDemand);
        const int drawnBefore = backend->framesDrawn();

        GameObject* eye = GameObject::Create("Main");
        eye->transform()->setPosition(Vector3(0, 0, -4));
        auto* camera = eye->AddComponent<Camera>();
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color(0.2f, 0.2f, 0.6f));
        eye->AddComponent<DimEffect>()->material = Material::Create(Shader::Find("Hidden/Test Dim"));
        eye->AddComponent<WalkingLabel>();

        GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        Material* red = Material::Create(Shader::Find("Unlit/Color"));
        red->setColor(Color::red);
        cube->GetComponent<MeshRenderer>()->setSharedMaterial(red);
        cube->AddComponent<Mover>();

        // The monitor: a quad showing what a second camera drew into its texture on frame 3.
        RenderTexture* feed = RenderTexture::Create(16, 16, 24);
        GameObject* monitorEye = GameObject::Create("Monitor camera");
        monitorEye->transform()->setPosition(Vector3(0, 0, -4));
        auto* monitor = monitorEye->AddComponent<Camera>();
        monitor->setClearFlags(CameraClearFlags::SolidColor);
        monitor->setBackgroundColor(Color::green);
        monitor->setTargetTexture(feed);
        monitorEye->AddComponent<DrawOnce>()->camera = Ref<Camera>(monitor);
        GameObject* screen = GameObject::CreatePrimitive(PrimitiveType::Quad);
        screen->transform()->setPosition(Vector3(1.2f, 0.8f, 0));
        Material* shown = Material::Create(Shader::Find("Unlit/Texture"));
        shown->setMainTexture(feed);
        screen->GetComponent<MeshRenderer>()->setSharedMaterial(shown);

        Runtime::step(frames);
        std::vector<Color> pixels;
        EXPECT_TRUE(backend->ReadPixels(nullptr, 0, 0, kWidth, kHeight, pixels));
        drawn = backend->framesDrawn() - drawnBefore;
        backend->setDrawOnDemand(false);
        return pixels;
    }
};

TEST_F(RenderOnDemandTest, AFrameReadAfterUndrawnOnesEqualsTheOneDrawnEveryFrame) {
    constexpr int kFrames = 20;
    int drawnEvery = 0, drawnOnDemand = 0;
    const std::vector<Color> every = Play(false, kFrames, drawnEvery);
    const std::vector<Color> onDemand = Play(true, kFrames, drawnOnDemand);
    ASSERT_EQ(every.size(), onDemand.size());
    int differing = 0;
    for (std::size_t i = 0; i < every.size(); ++i)
        differing += every[i].r != onDemand[i].r || every[i].g != onDemand[i].g || every[i].b != onDemand[i].b;
    EXPECT_EQ(differing, 0);
    // The scene shows what the check needs: the dimmed cube, the monitor's green, the label.
    int red = 0, green = 0, white = 0;
    for (const Color& c : every) {
        red += c.r > 0.4f && c.r < 0.6f && c.g < 0.1f;
        green += c.g > 0.9f && c.r < 0.1f;
        white += c.g > 0.9f && c.b > 0.9f;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(drawnEvery, kFrames);
    // Frame 3 wrote the lasting texture and the read drew the last one: nothing else.
    EXPECT_EQ(drawnOnDemand, 2);
}

TEST_F(RenderOnDemandTest, TheScopeDrawsOnDemandOnlyWhenAskedAndPutsTheModeBack) {
    gl::GLRenderBackend* backend = gl::Rendering::backend();
    EXPECT_FALSE(backend->drawOnDemand());
    {
        const gl::Rendering::DrawOnDemandScope none(false);
        EXPECT_FALSE(backend->drawOnDemand());
    }
    {
        const gl::Rendering::DrawOnDemandScope asked(true);
        EXPECT_TRUE(backend->drawOnDemand());
    }
    EXPECT_FALSE(backend->drawOnDemand());
    // A window shows every frame: it keeps drawing them all.
    backend->setPresenter([](unsigned, int, int) {});
    {
        const gl::Rendering::DrawOnDemandScope shown(true);
        EXPECT_FALSE(backend->drawOnDemand());
    }
    backend->setPresenter(nullptr);
}

}  // namespace
}  // namespace engine

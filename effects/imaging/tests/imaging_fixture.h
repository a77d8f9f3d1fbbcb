/*
 * Sets up the shaders and a plain camera for the image-effect tests, and gives them two ways to
 * check a frame: the blits it recorded and the pixels it drew. The recorded side needs no graphics
 * context. The pixel fixture builds on it, turns offscreen OpenGL on and fixes the screen size
 * that its readback helpers take as their default.
 */
#pragma once
// Shared by the image-effect tests: a camera in a clean stand-in, the device reset after, and
// the offscreen fixture for pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/imaging/ImagingShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Screen.h"
#include "engine/math/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/Rendering.h"
#include "engine/testing/EngineTest.h"

namespace effects::testing {

class ImagingTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ImagingShaders::Ensure();
    }
    void TearDown() override {
        // Device values and layer names outlive a test's objects, so whatever a test changed would
        // leak into the next one.
        engine::SystemInfo::Reset();
        engine::LayerMask::ResetNames();
        EngineTest::TearDown();
    }
    static engine::Camera* MakeCamera(const std::string& name = "Main") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->setPosition(engine::Vector3(0, 0, -3));
        auto* camera = go->AddComponent<engine::Camera>();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(engine::Color::black);
        return camera;
    }
    // This frame's blits of one shader.
    static std::vector<engine::BlitRecord> BlitsOf(std::string_view shader) {
        // The records are copied in the order they were made, so front and back are the shader's
        // first and last blit.
        std::vector<engine::BlitRecord> out;
        for (const engine::BlitRecord& b : engine::Graphics::blits())
            if (b.shaderName == shader) out.push_back(b);
        return out;
    }
};

// Offscreen at 128 × 96; skipped with the reason where no context can be had.
class ImagingPixelsTest : public ImagingTest {
protected:
    static constexpr int kWidth = 128, kHeight = 96;
    void SetUp() override {
        ImagingTest::SetUp();
        // The skip returns from this SetUp only. A derived SetUp carries on after it and has to
        // check IsSkipped() itself.
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        ImagingTest::TearDown();
    }
    static std::vector<engine::Color> Read(engine::RenderTexture* from = nullptr) {
        const int w = from ? from->width() : kWidth, h = from ? from->height() : kHeight;
        // Straight from the backend: half-float targets keep values above 1.
        std::vector<engine::Color> out;
        // Without a backend the result stays empty, and At does no bounds check.
        if (engine::RenderBackend* b = engine::RenderBackend::current()) b->ReadPixels(from, 0, 0, w, h, out);
        return out;
    }
    static engine::Color At(const std::vector<engine::Color>& p, int x, int y, int w = kWidth) {
        // Rows of w pixels: (1, 2) at width 128 is index 257. For a texture of another width, pass
        // that width.
        return p[static_cast<std::size_t>(y * w + x)];
    }
    static float Sum(engine::Color c) { return c.r + c.g + c.b; }
};

}  // namespace effects::testing

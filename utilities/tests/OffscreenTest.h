#pragma once
// A test fixture that draws offscreen on Mesa's software rasteriser at 128 x 96, for the utility
// tests that check what shows on screen; skipped, with the reason, where no OpenGL context can
// be had.

#include <vector>

#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/Rendering.h"
#include "engine/testing/EngineTest.h"

namespace utilities::testing {

class OffscreenTest : public engine::testing::EngineTest {
protected:
    static constexpr int kWidth = 128, kHeight = 96;
    void SetUp() override {
        EngineTest::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        EngineTest::TearDown();
    }
    // The last frame's pixels, bottom row first; empty without a backend.
    static std::vector<engine::Color> Pixels() {
        std::vector<engine::Color> pixels;
        if (engine::RenderBackend* b = engine::RenderBackend::current())
            b->ReadPixels(nullptr, 0, 0, kWidth, kHeight, pixels);
        return pixels;
    }
};

}  // namespace utilities::testing

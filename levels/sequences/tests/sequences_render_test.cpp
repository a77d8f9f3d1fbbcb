// What the sequences change is seen in the drawn frame: cubes shown and hidden by a timed swap,
// a swap behind the screen fader, and a texture moved by the scroller (offscreen, skipped where no OpenGL context can
// be had).

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "levels/sequences/ActivationSequences.h"
#include "levels/sequences/AmbientEvents.h"
#include "levels/sequences/FadeSequences.h"
#include "levels/tests/LevelFixture.h"
#include "shell/flow/FadeScreen.h"

namespace game {
namespace {

using namespace engine;

// Runs timed sequences on a scene of unlit cubes and reads single pixels back to see what a player
// would see. Each test fixes the frame delta, so a count of steps is an exact time, then triggers
// a sequence and samples the frame at chosen moments. The frame size here sets both the screen
// resolution and the read-back texture, so pixel positions are derived from it.
constexpr int kWidth = 64, kHeight = 48;

// Alpha is left out; 0.05 per channel absorbs rounding in the frame buffer.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= 0.05f && std::abs(a.g - b.g) <= 0.05f && std::abs(a.b - b.b) <= 0.05f;
}

// Holds a camera at z = -4 that looks along +z at objects placed around z = 0, on a black
// background, so black in a sample means nothing is drawn there or a fade covers it.
class SequencesRenderTest : public testing::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // A skip ends SetUp here and leaves out the test body, while TearDown still runs.
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        Screen::SetResolution(kWidth, kHeight, false);
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->setPosition(Vector3(0, 0, -4));
        auto* camera = eye->AddComponent<Camera>();
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color::black);
    }
    void TearDown() override {
        gl::Rendering::Disable();
        LevelTest::TearDown();
    }
    // Each cube gets a material of its own, so colours stay independent, and the object is
    // returned for the test to show or hide.
    static GameObject* Cube(Color colour, float x) {
        GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->setPosition(Vector3(x, 0, 0));
        Material* m = Material::Create(Shader::Find("Unlit/Color"));
        m->setColor(colour);
        cube->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        return cube;
    }
    // Reads the frame drawn last, so it belongs after a Runtime::step; changes made since then are
    // not in it.
    static Color Pixel(int x, int y) {
        Texture2D* t = Texture2D::Create(kWidth, kHeight, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)), 0, 0);
        return t->GetPixel(x, y);
    }
};

TEST_F(SequencesRenderTest, ASwapHidesOneCubeAtOnceAndShowsTheOtherHalfASecondLater) {
    Runtime::setFrameDelta(0.1f);
    GameObject* left = Cube(Color::red, -1.5f);
    GameObject* right = Cube(Color::green, 1.5f);
    right->SetActive(false);
    auto* swap = GameObject::Create("Swap")->AddComponent<DelayedSwap>();
    swap->reference1 = left;
    swap->reference2 = right;
    // With a 64 by 48 frame these are columns 16 and 48 on the middle row 24, one on each cube.
    const int leftX = kWidth / 4, rightX = 3 * kWidth / 4, y = kHeight / 2;
    Runtime::step();
    EXPECT_TRUE(Near(Pixel(leftX, y), Color::red));
    EXPECT_TRUE(Near(Pixel(rightX, y), Color::black));
    swap->Operate();
    // At 0.1 s after Operate the first cube is already gone and the second not yet there, so both
    // samples are black.
    Runtime::step();
    EXPECT_TRUE(Near(Pixel(leftX, y), Color::black));
    EXPECT_TRUE(Near(Pixel(rightX, y), Color::black));
    // Four more frames make 0.5 s in total, when the second cube is due.
    Runtime::step(4);
    EXPECT_TRUE(Near(Pixel(rightX, y), Color::green));
}

TEST_F(SequencesRenderTest, AFadeSwapDarkensTheScreenSwapsTheCubesUnseenAndBrightensAgain) {
    Runtime::setFrameDelta(0.1f);
    Texture2D* black = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    // The 16 colours fill the 4 by 4 texture; Apply uploads them, without which the fader would
    // not draw this black.
    black->SetPixels(std::vector<Color>(16, Color::black));
    black->Apply();
    GameObject::Create("Fader")->AddComponent<FadeScreen>()->FadeTexture = black;
    GameObject* red = Cube(Color::red, 0.0f);
    // Both cubes stand in the same place, so the centre pixel tells which of them is active.
    GameObject* green = Cube(Color::green, 0.0f);
    green->SetActive(false);
    GameObject* host = GameObject::Create("Swap");
    host->AddComponent<AudioSource>();
    auto* swap = host->AddComponent<FadeSwapToggle>();
    GameObject* colliders = GameObject::CreatePrimitive(PrimitiveType::Cube);  // carries a Collider
    colliders->transform()->setPosition(Vector3(0, 0, -10));                   // behind the eye
    swap->colliderObject = colliders;
    swap->secondColliderObject = colliders;
    swap->midHidden = red;
    swap->midShownA = green;
    swap->midShownB = green;
    // Empty objects without a renderer fill the remaining references, so switching them cannot
    // disturb the sampled pixel.
    swap->startShown = GameObject::Create("startShown");
    swap->startHidden = GameObject::Create("startHidden");
    swap->audioHolder = host->transform();
    // The clip's length of 2 s sets when the swap happens, as the sequence waits for the sound to
    // end.
    swap->forwardSound = AudioClip::Create("forward", 2.0f);
    Runtime::step();
    // Alpha is a static of the fader; clearing it after the first frame, then stepping once more,
    // gives a frame with no fade as the starting picture.
    FadeScreen::Alpha = 0.0f;  // the scene already faded in
    Runtime::step();
    const int x = kWidth / 2, y = kHeight / 2;
    EXPECT_TRUE(Near(Pixel(x, y), Color::red));
    swap->Operate();
    Runtime::step(3);  // partly dark: a dimmed red
    const Color dimmed = Pixel(x, y);
    // After 0.3 s the fade is under way. The wide limits require a red that is neither full nor
    // gone and leave the exact curve open.
    EXPECT_GT(dimmed.r, 0.2f);
    EXPECT_LT(dimmed.r, 0.9f);
    Runtime::step(12);  // covered, the red cube still there behind the fade
    EXPECT_TRUE(Near(Pixel(x, y), Color::black));
    // At 1.5 s the pixel is black either way, so the active flag is what shows that the swap has
    // not happened yet.
    EXPECT_TRUE(red->activeSelf());
    Runtime::step(8);  // the sound is over: swapped, brightening
    // 15 + 8 frames after Operate make 2.3 s, just past the 2 s clip. The screen may still be
    // dark, so the object's state is checked and not its colour.
    EXPECT_FALSE(red->activeSelf());
    Runtime::step(15);
    EXPECT_TRUE(Near(Pixel(x, y), Color::green));
}

TEST_F(SequencesRenderTest, TheScrollerMovesTheTextureAcrossTheSurface) {
    // Left half red, right half blue; an offset of half the width swaps the halves.
    Texture2D* texture = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
    // Point filtering keeps the two texels as hard halves; blending would mix red and blue and
    // match neither colour.
    texture->setFilterMode(FilterMode::Point);
    texture->SetPixel(0, 0, Color::red);
    texture->SetPixel(1, 0, Color::blue);
    texture->Apply();
    GameObject* quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->transform()->setLocalScale(Vector3(4, 4, 1));
    Material* m = Material::Create(Shader::Find("Unlit/Texture"));
    m->setMainTexture(texture);
    quad->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    auto* scroller = quad->AddComponent<TextureScroller>();
    scroller->speed = 1.0f;  // offset x = time / 2: half a turn at 1 s
    Runtime::setFrameDelta(0.5f);
    // Column 26, six pixels left of the centre, well inside one half when the offset is a whole or
    // half turn.
    const int leftX = kWidth / 2 - 6, y = kHeight / 2;
    Runtime::step();  // 0.5 s: a quarter turn
    Runtime::step();  // 1.0 s
    const Color atOne = Pixel(leftX, y);
    Runtime::step(2);  // 2.0 s: a whole turn, back where it started
    const Color atTwo = Pixel(leftX, y);
    // Either colour is accepted, as the test does not fix which half faces left; this only rules
    // out a blend or the background.
    EXPECT_TRUE(Near(atOne, Color::blue) || Near(atOne, Color::red));
    // The samples are 1 s apart, offset 0.5 against 1.0, which is half the texture's width, so the
    // pixel must have changed colour. A texture that stood still would give the same one twice.
    EXPECT_FALSE(Near(atOne, atTwo));
}

}  // namespace
}  // namespace game

// What the loaders leave on screen, as drawn offscreen: a door whose scene is missing leaves a
// black screen; a loaded level opens black and is clear once its fade-in is done. Skipped, with
// the reason, where no OpenGL context can be had.

#include <vector>

#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "shell/flow/SceneLoader.h"
#include "shell/flow/tests/FlowFixture.h"

namespace game::testing {
namespace {

using namespace engine;

constexpr int kWidth = 16, kHeight = 12;

class FlowPixels : public OffscreenTest<FlowTest, kWidth, kHeight> {
protected:
    // A white view under a black fader: what a level of the game draws.
    static void WhiteViewUnderTheFader() {
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color::white);
        Texture2D* black = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
        black->SetPixels(std::vector<Color>(4, Color::black));
        black->Apply();
        GameObject::Create("Fader")->AddComponent<FadeScreen>()->FadeTexture = black;
    }
    // Pixels whose grey is further than 0.03 from `grey`.
    static int PixelsOff(float grey) {
        RenderTexture::setActive(nullptr);
        Texture2D* t = Texture2D::Create(kWidth, kHeight, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        int off = 0;
        for (const Color& p : t->GetPixels())
            if (std::abs(p.r - grey) > 0.03f || std::abs(p.g - grey) > 0.03f || std::abs(p.b - grey) > 0.03f) ++off;
        return off;
    }
};

TEST_F(FlowPixels, ADoorWithoutASceneLeavesTheScreenBlack) {
    WhiteViewUnderTheFader();
    RunFor(2.0f, 0.05f);
    EXPECT_EQ(PixelsOff(1.0f), 0);  // faded in

    LogCapture log;
    SceneLoader* door = AddSceneLoader(*GameObject::Create("Door"), "DoorLoader");
    for (const char* side : {"Left", "Right"}) door->Objects.emplace_back(GameObject::Create(side));
    for (auto& side : door->Objects) side->AddComponent<BoxCollider>();
    door->Load();
    RunFor(3.0f, 0.05f);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(PixelsOff(0.0f), 0);
}

TEST_F(FlowPixels, ALoadedLevelOpensBlackAndClearsAsItFadesIn) {
    const std::string level(SceneNameOf(SceneLabel::FirstLevelScene));
    SceneManager::RegisterScene(level, [] { WhiteViewUnderTheFader(); });
    SceneManager::LoadScene(level);
    Runtime::setFrameDelta(1.0f / 60.0f);
    Runtime::step(2);
    EXPECT_EQ(PixelsOff(0.0f), 0);
    Runtime::runFor(1.8f);
    EXPECT_EQ(PixelsOff(1.0f), 0);
}

}  // namespace
}  // namespace game::testing

// What the demo kit's scene fades show, offscreen: the screen comes up from black at the start
// and goes down to black over half a second before a scene load.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "utilities/demo/DemoGuiBase.h"
#include "utilities/tests/OffscreenTest.h"

namespace utilities::testing {
namespace {

using namespace engine;

class FadeHost : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<FadeHost, MonoBehaviour>&) {}
    void Start() override { kit.fadeTimeStamp = Time::time(); }
    void OnGUI() override { kit.OnGUI(); }
    DemoGuiBase kit;
};

class DemoPixelsTest : public OffscreenTest {
protected:
    // Mean brightness of the frame: 1 for the white world, 0 for black.
    static float Brightness() {
        const std::vector<Color> pixels = Pixels();
        if (pixels.empty()) return -1.0f;
        float sum = 0.0f;
        for (const Color& c : pixels) sum += (c.r + c.g + c.b) / 3.0f;
        return sum / static_cast<float>(pixels.size());
    }
};

TEST_F(DemoPixelsTest, TheSceneFadesInFromBlackAndOutToBlackBeforeALoad) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::white);
    auto* host = GameObject::Create("Kit")->AddComponent<FadeHost>();
    const int next = SceneManager::RegisterScene("After", [] {});

    Runtime::step(1);
    EXPECT_LT(Brightness(), 0.1f);
    Runtime::runFor(0.375f);
    const float half = Brightness();
    EXPECT_GT(half, 0.35f);
    EXPECT_LT(half, 0.65f);
    Runtime::runFor(0.5f);
    EXPECT_GT(Brightness(), 0.97f);

    host->kit.LoadLevel(next);
    Runtime::step(1);
    EXPECT_GT(Brightness(), 0.85f);  // not black at once
    Runtime::runFor(0.25f);
    const float fading = Brightness();
    EXPECT_GT(fading, 0.35f);
    EXPECT_LT(fading, 0.65f);
    Runtime::runFor(0.2f);
    EXPECT_LT(Brightness(), 0.15f);
}

}  // namespace
}  // namespace utilities::testing

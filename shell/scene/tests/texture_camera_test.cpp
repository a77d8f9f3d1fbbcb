// The render-texture camera's rate that follows movement, its set-up and teardown, and the
// two-texture image effect's material values; renders counted from the render step's records.

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "shell/scene/TextureCamera.h"
#include "engine/core/Transform.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

class TextureCameraTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Both sides halve evenly, which gives the set-up test its 64 by 48 texture at scale 0.5.
        Screen::SetResolution(128, 96, false);
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        main = go->AddComponent<Camera>();
        // Differs from the 0 expected of the texture camera, so the set-up test can tell that
        // depth from a plain copy of this one.
        main->setDepth(-1.0f);
        // 200 frames a second: both rates are whole numbers of frames.
        Runtime::setFrameDelta(1.0f / 200.0f);
    }
    // Frames of `frames` in which the texture camera rendered; the main camera turns each frame
    // when `moving`.
    static int Renders(const GlobalTextureCamera& c, int frames, bool moving) {
        // The records are read after every step and matched by camera, so renders of the main
        // camera or of another publisher are not counted.
        int renders = 0;
        for (int i = 0; i < frames; ++i) {
            // Set whole, not turned by steps: a quaternion multiplied 400 times drifts off unit
            // length and would then never equal itself.
            if (moving) Camera::main()->transform()->setRotation(Quaternion::Euler(0.0f, yaw += 0.5f, 0.0f));
            Runtime::step();
            for (const CameraRenderRecord& r : Graphics::cameraRenders())
                if (r.camera.get() == c.textureCamera()) ++renders;
        }
        return renders;
    }
    Camera* main = nullptr;
    // Static, so the angle keeps growing from call to call and a moving frame never repeats the
    // angle set before it.
    static inline float yaw = 0.0f;
};

TEST_F(TextureCameraTest, RendersFortyASecondMovingAndTwentyAfterFiftyStillFrames) {
    auto* c = GameObject::Create("Publisher")->AddComponent<GlobalTextureCamera>();
    // 400 frames at 200 a second last 2 s: 40 renders a second make 80, and the still run below
    // makes 40 at 20 a second. The margin of 3 covers renders falling at the edges of a run.
    EXPECT_NEAR(Renders(*c, 400, true), 80, 3);
    EXPECT_FALSE(c->viewIsStatic());
    // The last moving frame left the count at 0, so these frames bring it to 49; the single frame
    // after them is the fiftieth and flips the view to static.
    Renders(*c, 49, false);
    EXPECT_FALSE(c->viewIsStatic()) << c->staticFrames();
    Renders(*c, 1, false);
    EXPECT_TRUE(c->viewIsStatic()) << c->staticFrames();
    EXPECT_NEAR(Renders(*c, 400, false), 40, 3);

    // A turn alone resets the count.
    main->transform()->setRotation(Quaternion::Euler(0.0f, yaw += 1.0f, 0.0f));
    Runtime::step();
    EXPECT_EQ(c->staticFrames(), 0);
    EXPECT_FALSE(c->viewIsStatic());
}

TEST_F(TextureCameraTest, SetUpCopiesTheMainCameraAndTheFirstFrameCountsAsMoving) {
    auto* c = GameObject::Create("Publisher")->AddComponent<GlobalTextureCamera>();
    // Set before the first step so that the texture is made at half the screen size.
    c->resolutionScale = 0.5f;
    Runtime::step();
    EXPECT_EQ(c->staticFrames(), 0) << "the first frame meets the zero rotation";
    // Nothing turned since the first frame, so this is the first one to count as still.
    Runtime::step();
    EXPECT_EQ(c->staticFrames(), 1);
    Camera* tc = c->textureCamera();
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->depth(), 0.0f);
    // -17 has every bit set except bit 4 (value 16), so the texture camera leaves out that one
    // layer.
    EXPECT_EQ(tc->cullingMask(), -17);
    // As a child of the main camera it follows each move without being placed again.
    EXPECT_EQ(tc->transform()->parent(), main->transform());
    ASSERT_NE(c->renderTexture(), nullptr);
    EXPECT_EQ(c->renderTexture()->width(), 64);
    EXPECT_EQ(c->renderTexture()->height(), 48);
    EXPECT_EQ(tc->targetTexture(), c->renderTexture());
    EXPECT_EQ(Shader::GetGlobalTexture(GlobalTextureCamera::kGlobalTexture), c->renderTexture());

    c->HideTextureCamera();
    EXPECT_FALSE(c->textureCameraObject()->activeSelf());
    c->ShowTextureCamera();
    EXPECT_TRUE(c->textureCameraObject()->activeSelf());

    // Only the component is destroyed below; these references show that it takes the camera object
    // and the texture it created along with it.
    Ref<GameObject> object = c->textureCameraObject();
    Ref<RenderTexture> texture = c->renderTexture();
    Object::Destroy(c);
    Runtime::step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(texture);
}

TEST_F(TextureCameraTest, EveryFrameLeavesTheCameraOnAndARateBelowOneNeverClears) {
    auto* every = GameObject::Create("Every")->AddComponent<GlobalTextureCamera>();
    every->renderEveryFrame = true;
    EXPECT_EQ(Renders(*every, 30, false), 30);
    Object::Destroy(every->gameObject());

    auto* unlimited = GameObject::Create("Unlimited")->AddComponent<GlobalTextureCamera>();
    // The 100 still frames run past the fiftieth, where the static rate would take over and allow
    // only about 5 renders in the remaining 0.25 s. At least 99 shows that this rate no longer
    // limits anything.
    unlimited->movingFrameRate = 0;
    EXPECT_GE(Renders(*unlimited, 100, false), 99) << "a request is never cleared";
}

TEST_F(TextureCameraTest, TheEffectClampsTheBlendIntoItsRange) {
    // The expected values fit a blend held to 0..1 that then runs from lo to hi, with a result of
    // at most 1. So 0.5 between 0.2 and 0.6 gives 0.4, where a plain clamp would give 0.5, and a
    // hi of 3 still ends at 1.
    struct Case {
        float blend, lo, hi, expected;
    };
    for (const Case& c : {Case{2.0f, 0.0f, 1.0f, 1.0f}, Case{0.5f, 0.2f, 0.6f, 0.4f}, Case{-1.0f, 0.2f, 0.6f, 0.2f},
                          Case{1.0f, 0.5f, 3.0f, 1.0f}})
        EXPECT_NEAR(TwoTextureImageEffect::BlendFactor(c.blend, c.lo, c.hi), c.expected, 1e-6f) << c.blend;

    auto* effect = main->gameObject()->AddComponent<TwoTextureImageEffect>();
    effect->effectShader = TwoTextureImageEffect::EnsureShader();
    effect->blend = 2.0f;
    effect->scale = 0.5f;  // raised to 1 only outside play
    Runtime::step();
    // Must hold before the first blit is read on the next line.
    ASSERT_EQ(Graphics::blits().size(), 1u);
    EXPECT_EQ(Graphics::blits()[0].shaderName, TwoTextureImageEffect::kShaderName);
    Material* m = effect->effectMaterial();
    EXPECT_EQ(m->GetFloat(TwoTextureImageEffect::kBlend), 1.0f);
    EXPECT_EQ(m->GetFloat(TwoTextureImageEffect::kScale), 0.5f);
    // The test never sets these two, so they are the effect's defaults.
    EXPECT_EQ(m->GetFloat(TwoTextureImageEffect::kParameterA), 0.2f);
    EXPECT_EQ(m->GetFloat(TwoTextureImageEffect::kParameterB), 0.1f);
}

}  // namespace
}  // namespace game

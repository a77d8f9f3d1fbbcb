// What the image effects draw, offscreen on Mesa's software rasteriser at 128 × 96: bloom around
// a bright quad, the distortion camera's copy and overlay, and the distortion material showing
// the displaced scene behind it. Skipped, with the reason, where no OpenGL context can be had.

#include <gtest/gtest.h>

#include "effects/imaging/BloomAndDistortion.h"
#include "effects/imaging/CinematicBloom.h"
#include "effects/imaging/ImagingTexts.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/device/Application.h"
#include "engine/math/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingPixelsTest;

class ImagingPixels : public ImagingPixelsTest {
protected:
    void SetUp() override {
        ImagingPixelsTest::SetUp();
        if (IsSkipped()) return;
        Application::setPlatform(RuntimePlatform::LinuxPlayer);
    }
    void TearDown() override {
        Application::setPlatform(RuntimePlatform::IPhonePlayer);
        ImagingPixelsTest::TearDown();
    }
    // An unlit quad of the colour facing the camera, `size` wide, at (x, y).
    static GameObject* Quad(Color color, float size, float x = 0.0f, float y = 0.0f, float z = 0.0f) {
        GameObject* q = GameObject::CreatePrimitive(PrimitiveType::Quad);
        Material* m = Material::Create(Shader::Find("Unlit/Color"));
        m->setColor(color);
        q->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        q->transform()->setPosition(Vector3(x, y, z));
        q->transform()->setLocalScale(Vector3(size, size, 1));
        return q;
    }
};

TEST_F(ImagingPixels, BloomSpillsAroundAnHdrQuadAndLeavesTheFarCornerBlack) {
    Camera* camera = MakeCamera();
    Quad(Color(4, 4, 4, 1), 0.25f);
    Runtime::step();
    const std::vector<Color> plain = Read();
    const int cx = kWidth / 2, cy = kHeight / 2, ring = 14;
    ASSERT_LT(Sum(At(plain, cx + ring, cy)), 0.01f);

    auto* bloom = camera->gameObject()->AddComponent<Bloom>();
    bloom->settings.threshold = 1.0f;
    bloom->settings.radius = 7.0f;
    Runtime::step();
    const std::vector<Color> bloomed = Read();
    EXPECT_GT(Sum(At(bloomed, cx + ring, cy)), 0.05f);
    EXPECT_GT(Sum(At(bloomed, cx, cy + ring)), 0.05f);
    EXPECT_LT(Sum(At(bloomed, 1, 1)), 0.02f);  // within 8-bit rounding
    EXPECT_LT(Sum(At(bloomed, kWidth - 2, kHeight - 2)), 0.02f);
}

TEST_F(ImagingPixels, NothingAboveTheThresholdLeavesTheFrameUnchanged) {
    Camera* camera = MakeCamera();
    Quad(Color(0.6f, 0.3f, 0.2f, 1), 1.0f);
    Runtime::step();
    const std::vector<Color> plain = Read();
    auto* bloom = camera->gameObject()->AddComponent<Bloom>();
    bloom->settings.threshold = 1.5f;
    bloom->settings.softKnee = 0.0f;
    Runtime::step();
    const std::vector<Color> after = Read();
    ASSERT_EQ(plain.size(), after.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < plain.size(); ++i)
        worst = std::max(worst, std::abs(Sum(plain[i]) - Sum(after[i])));
    EXPECT_LT(worst, 0.02f);
}

// The red bar stands behind the distortion quad; the quad shows the copy shifted sideways.
TEST_F(ImagingPixels, TheDistortionCopyHoldsTheSceneAndTheQuadShowsItDisplaced) {
    LayerMask::SetLayerName(9, std::string(ImagingTexts::DistortionLayer));
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Sorv_BloomAndDistortion>();
    effect->renderTextureResolution = 1.0f;
    effect->useBloom = false;
    // A red bar left of centre, and the distortion quad over the centre.
    Quad(Color::red, 0.3f, -0.45f, 0.0f, 1.0f)->transform()->setLocalScale(Vector3(0.3f, 2.0f, 1.0f));
    GameObject* lens = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Material* m = Material::Create(Shader::Find(ImagingTexts::DistortionShader));
    m->SetVector(ImagingTexts::DistortionOffset, Vector4(-0.08f, 0, 0, 0));
    lens->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    lens->transform()->setLocalScale(Vector3(0.5f, 0.5f, 1));
    lens->AddComponent<DistortionLayerMember>();
    Runtime::step();
    Runtime::step();
    ASSERT_EQ(lens->layer(), 9);

    const std::vector<Color> copy = Read(effect->colorTexture());
    const int w = effect->colorTexture()->width();
    // The copy holds the bar, and no sign of the lens at the centre.
    int redInCopy = 0;
    for (int x = 0; x < w; ++x) redInCopy += At(copy, x, kHeight / 2, w).r > 0.5f;
    EXPECT_GT(redInCopy, 3);
    EXPECT_LT(Sum(At(copy, w / 2, kHeight / 2, w)), 0.05f);

    // On screen, the centre (no bar there) shows the bar pulled in from the left.
    const std::vector<Color> screen = Read();
    EXPECT_GT(At(screen, kWidth / 2 - 2, kHeight / 2).r, 0.5f);
    EXPECT_LT(At(screen, kWidth / 2 + 14, kHeight / 2 + 30).r, 0.05f);
}

TEST_F(ImagingPixels, TheOverlayAddsTheBloomOverTheFrame) {
    Camera* camera = MakeCamera();
    camera->setBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    auto* effect = camera->gameObject()->AddComponent<Quil1_BloomAndDistortion>();
    effect->threshold = 1.0f;
    effect->renderTextureResolution = 1.0f;
    Quad(Color(4, 4, 4, 1), 0.4f);
    Runtime::step();
    Runtime::step();
    ASSERT_NE(effect->bloomTexture(), nullptr);
    const std::vector<Color> bloom = Read(effect->bloomTexture());
    const int bw = effect->bloomTexture()->width(), bh = effect->bloomTexture()->height();
    EXPECT_GT(Sum(At(bloom, bw / 2, bh / 2, bw)), 0.1f);
    const std::vector<Color> screen = Read();
    // The background keeps its grey far away and is brightened beside the quad.
    EXPECT_NEAR(At(screen, 1, 1).g, 0.2f, 0.03f);
    EXPECT_GT(At(screen, kWidth / 2 + 12, kHeight / 2).g, 0.25f);
}

TEST_F(ImagingPixels, AnHdrCameraHandsItsEffectsHalfFloats) {
    struct Probe : MonoBehaviour {
        float centre = 0.0f;
        void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
            std::vector<Color> p;
            RenderBackend::current()->ReadPixels(source, source->width() / 2, source->height() / 2, 1, 1, p);
            centre = p.empty() ? 0.0f : p[0].r;
            Graphics::Blit(source, destination);
        }
    };
    Camera* camera = MakeCamera();
    Quad(Color(4, 4, 4, 1), 1.0f);
    auto* probe = camera->gameObject()->AddComponent<Probe>();
    Runtime::step();
    EXPECT_NEAR(probe->centre, 4.0f, 0.05f);
    camera->setAllowHDR(false);
    Runtime::step();
    EXPECT_NEAR(probe->centre, 1.0f, 0.01f);
    camera->setAllowHDR(true);
    Application::setPlatform(RuntimePlatform::Android);
    Runtime::step();
    EXPECT_NEAR(probe->centre, 1.0f, 0.01f);
}

}  // namespace
}  // namespace effects

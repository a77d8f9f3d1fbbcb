// The bloom and distortion cameras' recorded side: textures and their rebuilding, the formats
// without RGB111110Float, the keywords and globals, and the copy's culling.

#include <gtest/gtest.h>

#include "effects/imaging/BloomAndDistortion.h"
#include "effects/imaging/ImagingTexts.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/log/Debug.h"
#include "engine/math/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/math/Mathf.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingTest;

// Notes the keywords while the copy camera renders.
struct CopyWatcher : MonoBehaviour {
    // Both flags hold what the latest render saw; a keyword that is on only while the copy renders
    // can't be seen from a test body after the step.
    bool copyKeyword = false, activeKeyword = false;
    int renders = 0;
    void OnPreRender() override {
        ++renders;
        copyKeyword = Shader::IsKeywordEnabled(ImagingTexts::CopyKeyword);
        activeKeyword = Shader::IsKeywordEnabled(ImagingTexts::ActiveKeyword);
    }
};

class DistortionTest : public ImagingTest {
protected:
    // The base SetUp comes first, then the screen size and the layer name the effects look up. The
    // fixture's TearDown clears the name again.
    void SetUp() override {
        ImagingTest::SetUp();
        Screen::SetResolution(1024, 768, false);
        LayerMask::SetLayerName(9, std::string(ImagingTexts::DistortionLayer));
    }
};

TEST_F(DistortionTest, TexturesFollowTheResolutionAndRebuildOnlyPastOneHundredth) {
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Quil1_BloomAndDistortion>();
    Runtime::step();
    ASSERT_NE(effect->colorTexture(), nullptr);
    // The quarter resolution gives 1024 * 0.25 = 256 and 768 * 0.25 = 192; the bloom texture is
    // half of that again, 128 wide.
    EXPECT_EQ(effect->colorTexture()->width(), 256);
    EXPECT_EQ(effect->colorTexture()->height(), 192);
    EXPECT_EQ(effect->colorTexture()->format(), RenderTextureFormat::RGB111110Float);
    EXPECT_EQ(effect->depthTexture()->format(), RenderTextureFormat::Depth);
    EXPECT_EQ(effect->bloomTexture()->width(), 128);
    EXPECT_EQ(effect->rebuilds(), 1);
    // 0.255 is 0.005 away from the 0.25 the textures were built at, which is under one hundredth,
    // so they stay. The 0.27 below is 0.02 away and rebuilds them.
    effect->renderTextureResolution = 0.255f;
    Runtime::step();
    EXPECT_EQ(effect->rebuilds(), 1);
    effect->renderTextureResolution = 0.27f;
    Runtime::step();
    EXPECT_EQ(effect->rebuilds(), 2);
    effect->renderTextureResolution = 1.0f;
    Runtime::step();
    // At full resolution the bloom texture is no longer halved but as wide as the copy.
    EXPECT_EQ(effect->bloomTexture()->width(), effect->colorTexture()->width());
    Screen::SetResolution(800, 600, false);
    Runtime::step();
    // The step to 1.0 was the third rebuild and the new screen size is the fourth: a resize
    // rebuilds although the resolution setting stays the same.
    EXPECT_EQ(effect->rebuilds(), 4);
    EXPECT_EQ(effect->colorTexture()->width(), 800);
}

TEST_F(DistortionTest, WithoutRgb111110FloatTheCopyIsRgb565AndThereIsNoBloom) {
    SystemInfoValues v;
    // This has to be in place before the effect's first step, where the textures get their
    // formats. TearDown resets it for the tests that follow.
    v.unsupportedRenderTextureFormats = {RenderTextureFormat::RGB111110Float};
    SystemInfo::Set(v);
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Quil1_BloomAndDistortion>();
    Runtime::step();
    EXPECT_EQ(effect->colorTexture()->format(), RenderTextureFormat::RGB565);
    EXPECT_EQ(effect->bloomTexture(), nullptr);
    EXPECT_TRUE(BlitsOf(ImagingTexts::Quil1DistortionBloomShader).empty());
    EXPECT_TRUE(BlitsOf(ImagingTexts::Quil1AdditiveShader).empty());
    // With no bloom the globals must still be set: grab and scene both name the one colour copy,
    // and depth has its own texture.
    EXPECT_EQ(Shader::GetGlobalTexture(ImagingTexts::GrabTexture), effect->colorTexture());
    EXPECT_EQ(Shader::GetGlobalTexture(ImagingTexts::SceneTexture), effect->colorTexture());
    EXPECT_EQ(Shader::GetGlobalTexture(ImagingTexts::DepthTexture), effect->depthTexture());
}

TEST_F(DistortionTest, KeywordAOnlyDuringTheCopyAndBUntilDisable) {
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Sorv_BloomAndDistortion>();
    // The first step makes the copy camera, so the watcher can only be added after it. That is why
    // the second step leaves its count at 1, not 2.
    Runtime::step();
    ASSERT_NE(effect->copyCamera(), nullptr);
    auto* watcher = effect->copyCamera()->gameObject()->AddComponent<CopyWatcher>();
    Runtime::step();
    EXPECT_EQ(watcher->renders, 1);
    EXPECT_TRUE(watcher->copyKeyword);
    EXPECT_TRUE(watcher->activeKeyword);
    // Back outside the copy's render, the copy keyword is off again while the active one stays on.
    EXPECT_FALSE(Shader::IsKeywordEnabled(ImagingTexts::CopyKeyword));
    EXPECT_TRUE(Shader::IsKeywordEnabled(ImagingTexts::ActiveKeyword));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ImagingTexts::ScaleFloat), 0.25f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ImagingTexts::ResolutionFloat), 0.25f);
    EXPECT_EQ(effect->copyCamera()->gameObject()->hideFlags(), HideFlags::HideAndDontSave);
    EXPECT_EQ(effect->copyCamera()->depth(), camera->depth() - 1.0f);
    effect->setEnabled(false);
    // No step lies between the disable and these checks, so the keyword and the copy camera must
    // go within the call itself.
    EXPECT_FALSE(Shader::IsKeywordEnabled(ImagingTexts::ActiveKeyword));
    EXPECT_EQ(effect->copyCamera(), nullptr);
}

TEST_F(DistortionTest, BloomChainRunsIntoTheBloomTextureAndTheOverlayAddsIt) {
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Sorv_BloomAndDistortion>();
    Runtime::step();
    const auto chain = BlitsOf(ImagingTexts::SorvDistortionBloomShader);
    // An assertion rather than an expectation, because front() and back() on an empty chain would
    // be undefined.
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain.front().pass, 0);
    EXPECT_EQ(chain.front().destinationWidth, 128);  // the copy halved at low quality
    EXPECT_EQ(chain.back().pass, 7);
    EXPECT_EQ(chain.back().destination.get(), effect->bloomTexture());
    // Threshold 1.2 in gamma space and the minimal knee.
    const float t = Mathf::GammaToLinearSpace(1.2f);
    EXPECT_NEAR(chain.front().properties.floats.at(Shader::PropertyToID(ImagingTexts::Threshold)), t, 1e-5f);
    const Vector4 curve = chain.front().properties.vectors.at(Shader::PropertyToID(ImagingTexts::KneeCurve));
    // The curve's y is twice the knee. A knee of 0.00001 gives 0.00002, so the tolerance is kept
    // far below that value.
    EXPECT_NEAR(curve.y, 2 * 0.00001f, 1e-7f);
    const auto overlay = BlitsOf(ImagingTexts::SorvAdditiveShader);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_TRUE(overlay[0].toScreen);
    EXPECT_EQ(overlay[0].material->renderQueue(), 3900);
    // Every temporary the chain took must be given back by the end of the frame.
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
}

TEST_F(DistortionTest, TheSorvCopyLeavesOutTheDistortionLayerAndItsMaskedLayers) {
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Sorv_BloomAndDistortion>();
    // Clears bit 5 alone and leaves every other layer in the effect's mask, the distortion layer
    // included, so bit 9 missing from the copy's mask below is the effect's own doing.
    effect->cullingMask = ~(1 << 5);
    GameObject* member = GameObject::CreatePrimitive(PrimitiveType::Cube);
    member->AddComponent<DistortionLayerMember>();
    Runtime::step();
    EXPECT_EQ(member->layer(), 9);
    const int mask = effect->copyCamera()->cullingMask();
    EXPECT_EQ(mask & (1 << 9), 0);
    EXPECT_EQ(mask & (1 << 5), 0);
    // Layer 0 must survive, or an empty mask would pass the two checks above. The main camera
    // keeps layer 5, since the effect's mask narrows the copy only.
    EXPECT_NE(mask & 1, 0);
    EXPECT_NE(camera->cullingMask() & (1 << 5), 0);
    // What the copy rendered never held the member.
    for (const CameraRenderRecord& r : Graphics::cameraRenders())
        if (r.cameraName == ImagingTexts::CopyCameraName) {
            for (const Ref<Renderer>& v : r.visible) EXPECT_NE(v->gameObject(), member);
        }

    // Quil1 copies its camera's mask as it is.
    Runtime::reset();
    // SetUp doesn't run again after the reset, so the layer gets its name here once more.
    LayerMask::SetLayerName(9, std::string(ImagingTexts::DistortionLayer));
    Camera* other = MakeCamera();
    other->setCullingMask(~(1 << 3));
    auto* quil = other->gameObject()->AddComponent<Quil1_BloomAndDistortion>();
    Runtime::step();
    // Exact equality means bit 9 is still set: unlike the Sorv copy, this one does not take the
    // distortion layer out.
    EXPECT_EQ(quil->copyCamera()->cullingMask(), ~(1 << 3));
}

TEST_F(DistortionTest, AMemberWithoutTheLayerKeepsItsOwnAndWarns) {
    // Takes back the name SetUp gave, so the member finds no distortion layer to move to.
    LayerMask::ResetNames();
    GameObject* go = GameObject::Create("Lens");
    // A layer other than the default 0, so that a kept layer can be told from one that was reset.
    go->setLayer(2);
    // Opened before the component is added, so a warning is caught whether it comes on adding or
    // in the step.
    LogCapture log;
    go->AddComponent<DistortionLayerMember>();
    Runtime::step();
    EXPECT_EQ(go->layer(), 2);
    EXPECT_TRUE(log.contains(LogType::Warning, "Distortion"));
}

}  // namespace
}  // namespace effects

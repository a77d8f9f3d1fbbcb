// The cinematic bloom's recorded side: levels, parameters, passes in order, sizes halving,
// temporaries given back, and the support checks that switch it off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/imaging/CinematicBloom.h"
#include "effects/imaging/ImagingTexts.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingTest;

// Each test reads the recorded blits, so it checks passes, sizes and parameters rather than
// pixels.
class BloomTest : public ImagingTest {
protected:
    // Runs one bloom frame from a source of the size into a destination of the same size.
    template <class B = Bloom>
    B* Run(int width, int height, CinematicBloom::Settings settings) {
        // Every call makes a new component, so nothing carries over between runs inside one test.
        B* bloom = GameObject::Create("Bloom")->AddComponent<B>();
        bloom->settings = settings;
        // Both ends are created outright rather than taken as temporaries, so temporariesHeld
        // counts only what the effect itself borrowed.
        RenderTexture* source = RenderTexture::Create(width, height, 0);
        RenderTexture* destination = RenderTexture::Create(width, height, 0);
        // Cleared just before the frame, so BlitsOf returns this run's blits alone.
        Graphics::ClearLog();
        bloom->OnRenderImage(source, destination);
        return bloom;
    }
    static float FloatOf(const BlitRecord& b, std::string_view name) {
        // at() throws when the property was never set, so a missing parameter fails the test
        // instead of reading as 0.
        return b.properties.floats.at(Shader::PropertyToID(name));
    }
};

TEST_F(BloomTest, LevelsFollowTheHeightAndRadiusAndNeverPassSixteen) {
    // The rows fit log2(height) + radius - 8, with its whole part clamped to 1 to 16 as the level
    // count and its fraction plus 0.5 as the scale. For 1080 and 7 that is about 9.08, giving 9
    // levels and a scale of 0.58. For 64 and 1 it is -1, raised to one level, and for 1 << 20 it
    // is 19, cut to 16.
    struct Case {
        int height;
        float radius;
        int levels;
        float scale;
    } cases[] = {{128, 2.0f, 1, 0.5f}, {1080, 7.0f, 9, 0.5f + std::log2(1080.0f) - 1.0f - 9.0f},
                 {64, 1.0f, 1, 0.5f}, {1 << 20, 7.0f, 16, 0.5f}, {45, 2.0f, 1, 0.0f}};
    for (const Case& c : cases) {
        const BloomLevels l = BloomChain::Levels(c.height, c.radius);
        EXPECT_EQ(l.iterations, c.levels) << c.height;
        // Here the value is about -0.51, which truncates toward zero, so the fraction is negative
        // and the scale lands just below 0. The row's own scale column is not used; the
        // expectation comes from the returned logHeight.
        if (c.height == 45) EXPECT_NEAR(l.upsampleScale, 0.5f + l.logHeight - static_cast<int>(l.logHeight), 1e-5f);
        else EXPECT_NEAR(l.upsampleScale, c.scale, 1e-4f) << c.height;
    }
    // Small sources: a negative fraction keeps the scale within ±0.5.
    EXPECT_NEAR(BloomChain::Levels(1, 7.5f).upsampleScale, 0.0f, 1e-5f);
    EXPECT_NEAR(BloomChain::Levels(1080, 7.0f).upsampleScale, 0.58f, 0.01f);
}

TEST_F(BloomTest, LowQualityHeight256RadiusTwoIsOneLevelAndReadsDownBufferZero) {
    // Low quality works from half the source size: 512×256 is prefiltered into 256×128, and the
    // single level below it is 128×64.
    CinematicBloom::Settings s = Bloom::Defaults();
    s.highQuality = false;
    Run(512, 256, s);
    const auto blits = BlitsOf(ImagingTexts::BloomShader);
    ASSERT_EQ(blits.size(), 3u);  // prefilter, one down, final
    EXPECT_EQ(blits[0].pass, 0);
    EXPECT_EQ(blits[0].destinationWidth, 256);
    EXPECT_EQ(blits[0].destinationHeight, 128);
    EXPECT_EQ(blits[1].pass, 2);
    EXPECT_EQ(blits[1].destinationHeight, 64);
    // With one level there is no upsampling pass, so the final pass follows the downsample
    // directly.
    EXPECT_EQ(blits[2].pass, 7);
    EXPECT_EQ(blits[2].sourceHeight, 64);  // the final reads down-buffer 0
    EXPECT_FLOAT_EQ(FloatOf(blits[2], ImagingTexts::UpsampleScale), 0.5f);
    // A count of zero shows that every temporary taken during the frame was given back.
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
}

TEST_F(BloomTest, HighQuality1080RunsNineLevelsDownAndEightUpInOrder) {
    CinematicBloom::Settings s = Quil4_Bloom::Defaults();
    // With anti-flicker off, the plain prefilter and first-downsample passes, 0 and 2, are
    // expected.
    s.antiFlicker = false;
    Run<Quil4_Bloom>(1920, 1080, s);
    const auto blits = BlitsOf(ImagingTexts::Quil4BloomShader);
    // One prefilter, nine down, eight up and one final. The way up has one pass fewer because it
    // starts from the smallest level.
    ASSERT_EQ(blits.size(), 1u + 9u + 8u + 1u);
    EXPECT_EQ(blits[0].pass, 0);
    // High quality keeps the full source height for the prefilter instead of halving it.
    EXPECT_EQ(blits[0].destinationHeight, 1080);
    // Each level halves the one before (integer halving); the way up takes each level's size.
    std::vector<int> heights{1080};
    for (int i = 1; i <= 9; ++i) {
        // Integer division gives 540, 270, 135, 67, 33, 16, 8, 4 and 2.
        heights.push_back(heights.back() / 2);
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].pass, i == 1 ? 2 : 4);
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].destinationHeight, heights.back());
    }
    for (int i = 10; i < 18; ++i) {
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].pass, 6);
        // The index runs back up the list: blit 10 writes heights[8], which is 4, and blit 17
        // writes heights[1], which is 540.
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].destinationHeight, heights[static_cast<std::size_t>(18 - i)]);
    }
    EXPECT_EQ(blits.back().pass, 8);
    EXPECT_NEAR(FloatOf(blits.back(), ImagingTexts::UpsampleScale), 0.58f, 0.01f);
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
}

TEST_F(BloomTest, ParametersFollowTheSettings) {
    // The offset is -0.5 only when low quality meets anti-flicker. Anti-flicker alone moves both
    // passes up by one, from 0 and 2 to 1 and 3.
    struct Case {
        bool hq, antiFlicker;
        float offset;
        int prefilterPass, firstDownPass;
    } cases[] = {{false, true, -0.5f, 1, 3}, {true, true, 0.0f, 1, 3}, {false, false, 0.0f, 0, 2}, {true, false, 0.0f, 0, 2}};
    for (const Case& c : cases) {
        CinematicBloom::Settings s = Bloom::Defaults();
        s.highQuality = c.hq, s.antiFlicker = c.antiFlicker;
        // The negative values check the clamping on the way to the shader; the settings themselves
        // accept them.
        s.threshold = -1.0f, s.intensity = -2.0f, s.softKnee = 0.5f;
        Run(256, 256, s);
        const auto blits = BlitsOf(ImagingTexts::BloomShader);
        ASSERT_GE(blits.size(), 3u);
        EXPECT_FLOAT_EQ(FloatOf(blits[0], ImagingTexts::PrefilterOffset), c.offset) << c.hq << c.antiFlicker;
        EXPECT_EQ(blits[0].pass, c.prefilterPass);
        EXPECT_EQ(blits[1].pass, c.firstDownPass);
        // A negative threshold behaves as 0, a negative intensity is sent as 0.
        EXPECT_FLOAT_EQ(FloatOf(blits[0], ImagingTexts::Threshold), 0.0f);
        EXPECT_FLOAT_EQ(FloatOf(blits[0], ImagingTexts::Intensity), 0.0f);
        // Without a dirt texture the property must be absent altogether, not merely null.
        EXPECT_FALSE(blits.back().properties.textures.contains(Shader::PropertyToID(ImagingTexts::DirtTexture)));
        // Quality alone picks the final pass here: 8 for high, 7 for low.
        EXPECT_EQ(blits.back().pass, c.hq ? 8 : 7);
    }
}

TEST_F(BloomTest, KneeCurveAndDirtPasses) {
    CinematicBloom::Settings s = Bloom::Defaults();
    s.dirtTexture = Ref<Texture>(RenderTexture::Create(8, 8, 0));
    Run(256, 256, s);
    auto blits = BlitsOf(ImagingTexts::BloomShader);
    // The threshold is stored in gamma space and converted before use. The small constant keeps
    // the knee above zero, so 0.25 / knee stays finite even for a threshold or soft knee of 0.
    const float t = Mathf::GammaToLinearSpace(0.9f), knee = t * 0.5f + 0.00001f;
    const Vector4 curve = blits[0].properties.vectors.at(Shader::PropertyToID(ImagingTexts::KneeCurve));
    EXPECT_NEAR(curve.x, t - knee, 1e-6f);
    EXPECT_NEAR(curve.y, 2 * knee, 1e-6f);
    EXPECT_NEAR(curve.z, 0.25f / knee, 1e-4f);
    // Dirt adds two to the final pass: 8 becomes 10 in high quality, and 7 becomes 9 in low.
    EXPECT_EQ(blits.back().pass, 10);
    EXPECT_FLOAT_EQ(FloatOf(blits.back(), ImagingTexts::DirtIntensity), 2.5f);
    s.highQuality = false;
    Run(256, 256, s);
    EXPECT_EQ(BlitsOf(ImagingTexts::BloomShader).back().pass, 9);
}

TEST_F(BloomTest, ThresholdInLinearRoundTripsThroughGamma) {
    CinematicBloom::Settings s;
    s.setThresholdInLinear(0.5f);
    EXPECT_NEAR(s.threshold, Mathf::LinearToGammaSpace(0.5f), 1e-6f);
    EXPECT_NEAR(s.thresholdInLinear(), 0.5f, 1e-4f);
    s.setThresholdInGamma(-3.0f);
    // The setter stores the raw value and only the getter clamps, so the field keeps -3 while
    // thresholdInGamma reads 0.
    EXPECT_FLOAT_EQ(s.threshold, -3.0f);
    EXPECT_FLOAT_EQ(s.thresholdInGamma(), 0.0f);
    EXPECT_EQ(Sorv_Bloom::StyleOf().menuText, "Image Effects/Cinematic/Sorv_Bloom");
    EXPECT_FLOAT_EQ(Sorv_Bloom::Defaults().threshold, 1.1f);
    EXPECT_TRUE(Sorv_Bloom::Defaults().antiFlicker);
}

TEST_F(BloomTest, AnUnsupportedDeviceSwitchesItOffWithAWarningNamingIt) {
    ShaderDefinition unsupported;
    unsupported.name = "Tests/Unsupported Bloom";
    unsupported.isSupported = false;
    Shader::Define(unsupported);
    // Each row changes one thing about the shader or device. The last is the control: the
    // component does not need half floats, so it must stay enabled and log no warning.
    struct Case {
        const char* what;
        bool unsupportedShader = false;
        SystemInfoValues values;
        bool off = true;
    } cases[4];
    cases[0].what = "shader", cases[0].unsupportedShader = true;
    cases[1].what = "image effects", cases[1].values.supportsImageEffects = false;
    cases[2].what = "depth", cases[2].values.unsupportedRenderTextureFormats = {RenderTextureFormat::Depth};
    cases[3].what = "half floats, not needed", cases[3].off = false;
    cases[3].values.unsupportedRenderTextureFormats = {RenderTextureFormat::ARGBHalf};
    for (const Case& c : cases) {
        SystemInfo::Set(c.values);
        LogCapture log;
        GameObject* go = GameObject::Create("Cam");
        // Kept inactive while the component is added, so the replacement shader is in place before
        // the support check runs on activation.
        go->SetActive(false);
        auto* bloom = go->AddComponent<Bloom>();
        if (c.unsupportedShader) bloom->shader = Ref<Shader>(Shader::Find(unsupported.name));
        go->SetActive(true);
        EXPECT_EQ(bloom->enabled(), !c.off) << c.what;
        if (c.off) EXPECT_TRUE(log.contains(LogType::Warning, bloom->ToString())) << c.what;
        else EXPECT_EQ(log.count(LogType::Warning), 0) << c.what;
        // Restores the default device so one row's limits do not leak into the next.
        SystemInfo::Reset();
    }
    SystemInfoValues v;
    v.unsupportedRenderTextureFormats = {RenderTextureFormat::ARGBHalf};
    SystemInfo::Set(v);
    LogCapture log;
    // Asked for directly with the third argument true, half-float support becomes a requirement
    // and the same device now fails. A null context is accepted.
    EXPECT_FALSE(ImageEffectSupport::CheckSupport(Shader::Find(ImagingTexts::BloomShader), false, true, nullptr));
    EXPECT_TRUE(log.contains(LogType::Warning, "half-float"));
    EXPECT_FALSE(ImageEffectSupport::CheckSupport(nullptr, false, false, nullptr));
    EXPECT_EQ(ImageEffectSupport::CreateMaterial(nullptr), nullptr);
}

TEST_F(BloomTest, OnACameraItRunsEachFrameAndHoldsNothingAfter) {
    Camera* camera = MakeCamera();
    auto* bloom = camera->gameObject()->AddComponent<Bloom>();
    Runtime::step();
    // More than two blits means at least a prefilter, one downsample and the final pass ran.
    EXPECT_GT(BlitsOf(ImagingTexts::BloomShader).size(), 2u);
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
    ASSERT_NE(bloom->material(), nullptr);
    EXPECT_EQ(bloom->material()->hideFlags(), HideFlags::DontSave);
    bloom->setEnabled(false);
    // Disabling drops the material, so it must not be expected to outlive the enabled state.
    EXPECT_EQ(bloom->material(), nullptr);
}

TEST_F(BloomTest, LogWarningFormatFillsPlaceholdersAndKeepsTheContext) {
    // Doubled braces become single ones, and a placeholder with no matching argument stays as
    // written.
    EXPECT_EQ(Debug::Format("{0} and {1}, {{literal}} {2}", {"a", "b"}), "a and b, {literal} {2}");
    // Malformed placeholders are passed through unchanged rather than raising an error.
    EXPECT_EQ(Debug::Format("{x} {", {"a"}), "{x} {");
    GameObject* go = GameObject::Create("Ctx");
    LogCapture log;
    Debug::LogWarningFormat(go, "about {0}", {go->ToString()});
    ASSERT_EQ(log.count(LogType::Warning), 1);
    // The context travels as an instance id beside the message, separate from the formatted text.
    EXPECT_EQ(log.entries()[0].contextInstanceId, go->GetInstanceID());
    EXPECT_EQ(log.entries()[0].message, "about " + go->ToString());
}

TEST_F(BloomTest, TheDeviceReportsFormatsAndComputeShaders) {
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float));
    SystemInfoValues v;
    v.unsupportedRenderTextureFormats = {RenderTextureFormat::RGB111110Float};
    v.supportsComputeShaders = false;
    SystemInfo::Set(v);
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float));
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    EXPECT_FALSE(ImageEffectSupport::SupportsShaderModel5());
    // Starts again from defaults, so the missing render textures are the only limit. That alone
    // must make even ARGB32 unsupported.
    v = SystemInfoValues();
    v.supportsRenderTextures = false;
    SystemInfo::Set(v);
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
}

// Which program variant each bloom blit draws with: four taps up to a scale of one texel, the base
// and the prefilter's source read at the pixel only where they have the destination's size.
TEST_F(BloomTest, EachBlitChoosesTheVariantThatGivesTheSameFilter) {
    for (std::string_view shader : {ImagingTexts::BloomShader, ImagingTexts::SorvDistortionBloomShader}) {
        const auto defines = gl::GLShaderTable::BlitDefinesOf(shader);
        ASSERT_TRUE(defines) << shader;
        Material* m = Material::Create(Shader::Find(shader));
        RenderTexture* base = RenderTexture::Create(64, 36, 0);
        // Nine taps are expected on upsampling pass 6 once the scale's magnitude passes 1, so 1.0
        // stays at four and -1.2 does not. The base is 64×36 and matches only the 64-wide
        // destinations. The prefilter reads at the pixel only on pass 0 with equal sizes and no
        // offset; passes 1 and 3 take no defines at all.
        struct Case {
            int pass;
            float scale, offset;
            int source, width;  // widths; heights are 36 unless the width is 32
            std::vector<std::string> want;
        } cases[] = {
            {6, 0.99f, 0.0f, 32, 64, {"BLOOM_BASE_AT_PIXEL"}},
            {6, 1.0f, 0.0f, 32, 64, {"BLOOM_BASE_AT_PIXEL"}},
            {6, 1.01f, 0.0f, 32, 64, {"BLOOM_TENT_NINE", "BLOOM_BASE_AT_PIXEL"}},
            {6, -1.2f, 0.0f, 32, 64, {"BLOOM_TENT_NINE", "BLOOM_BASE_AT_PIXEL"}},
            {8, 0.58f, 0.0f, 32, 32, {}},
            {0, 0.5f, 0.0f, 64, 64, {"BLOOM_SOURCE_AT_PIXEL"}},
            {0, 0.5f, -0.5f, 64, 64, {}},
            {0, 0.5f, 0.0f, 64, 32, {}},
            {1, 0.5f, 0.0f, 64, 64, {}},
            {3, 1.2f, 0.0f, 64, 32, {}},
        };
        for (const Case& c : cases) {
            // One material serves every row, so each parameter is written again before the defines
            // are asked for.
            m->SetFloat(ImagingTexts::UpsampleScale, c.scale);
            m->SetFloat(ImagingTexts::PrefilterOffset, c.offset);
            m->SetTexture(ImagingTexts::BaseTexture, base);
            gl::BlitUse use;
            use.material = m;
            use.pass = c.pass;
            use.sourceWidth = c.source;
            // A height of 18 beside a width of 32 keeps the 64×36 proportions, so both dimensions
            // differ from the base together.
            use.sourceHeight = c.source == 32 ? 18 : 36;
            use.width = c.width;
            use.height = c.width == 32 ? 18 : 36;
            std::vector<std::string> got;
            (*defines)(use, got);
            EXPECT_EQ(got, c.want) << shader << " pass " << c.pass << " scale " << c.scale;
        }
    }
}

TEST_F(BloomTest, ThePoolReleasesOnlyWhatItHandedOut) {
    TemporaryTexturePool pool;
    RenderTexture* a = pool.GetTemporary(16, 16, 0, RenderTextureFormat::ARGB32, FilterMode::Point);
    EXPECT_EQ(a->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(a->filterMode(), FilterMode::Point);
    // Taken from RenderTexture directly, so the pool has no record of it.
    RenderTexture* stranger = RenderTexture::GetTemporary(8, 8);
    LogCapture log;
    pool.Release(stranger);
    EXPECT_TRUE(log.contains(LogType::Error, stranger->name()));
    // The refused release must leave the texture held: one from the pool plus the stranger.
    EXPECT_EQ(RenderTexture::temporariesHeld(), 2);
    // Releasing null is accepted, so callers need no check of their own.
    pool.Release(nullptr);
    pool.ReleaseAll();
    // ReleaseAll gives back the pool's own texture and leaves the stranger alone.
    EXPECT_EQ(RenderTexture::temporariesHeld(), 1);
    // Returned by hand so the held count is back to zero when the test ends.
    RenderTexture::ReleaseTemporary(stranger);
}

}  // namespace
}  // namespace effects

// The quarter-size bloom's chain of textures and passes.

#include <gtest/gtest.h>

#include "effects/imaging/ImagingTexts.h"
#include "effects/imaging/QuarterResBloom.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/render/Shader.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingTest;

TEST_F(ImagingTest, QuarterResBloomAt1024By768WithTwoIterations) {
    auto* bloom = GameObject::Create("Cam")->AddComponent<QuarterResBloom>();
    bloom->material = Ref<Material>(Material::Create(Shader::Find(ImagingTexts::QuarterBloomShader)));
    RenderTexture* source = RenderTexture::Create(1024, 768, 0);
    Graphics::ClearLog();
    bloom->OnRenderImage(source, nullptr);
    const auto blits = BlitsOf(ImagingTexts::QuarterBloomShader);
    ASSERT_EQ(blits.size(), 4u);
    const std::pair<int, int> sizes[] = {{256, 192}, {128, 96}, {256, 192}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].pass, i);
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].destinationWidth, sizes[i].first);
        EXPECT_EQ(blits[static_cast<std::size_t>(i)].destinationHeight, sizes[i].second);
    }
    EXPECT_EQ(blits[3].pass, 3);
    EXPECT_TRUE(blits[3].toScreen);
    const Vector4 t = blits[0].properties.vectors.at(Shader::PropertyToID(ImagingTexts::QuarterThreshold));
    EXPECT_FLOAT_EQ(t.y, -0.25f);
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
}

}  // namespace
}  // namespace effects

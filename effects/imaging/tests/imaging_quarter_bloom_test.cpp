// The quarter-size bloom's chain of textures and passes, and the chains and views that would
// ask for textures of no size.

#include <gtest/gtest.h>

#include <functional>

#include "effects/imaging/CinematicBloom.h"
#include "effects/imaging/ImagingTexts.h"
#include "effects/imaging/QuarterResBloom.h"
#include "effects/imaging/ReflectiveWater.h"
#include "effects/imaging/TiledWater.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingTest;

// Traces the whole chain at a size where the divisions come out even. Pass 0 shrinks 1024 by 768
// to a quarter, 256 by 192; pass 1 halves that to 128 by 96; pass 2 brings it back up to 256 by
// 192; and pass 3 writes the result to the screen, because the destination given is null.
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
    // No threshold is set on the component here, so this value follows from the defaults of
    // QuarterResBloom and has to change along with them.
    const Vector4 t = blits[0].properties.vectors.at(Shader::PropertyToID(ImagingTexts::QuarterThreshold));
    EXPECT_FLOAT_EQ(t.y, -0.25f);
    // A temporary texture taken during the frame and not given back would show up in this count.
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
}

// Halving past one pixel, a source narrower than its chain, a view of no size: each stops at one
// pixel, keeps its glow or its reflection, logs no error and warns once, whatever the frames.
TEST_F(ImagingTest, TexturesOfNoSizeStopAtOnePixelAndWarnOnce) {
    using Frame = std::function<void()>;
    // Each entry builds its scene only when make is called, so that the loop can reset the runtime
    // first. The frame that comes back holds the pointers it needs, and the lambdas of make
    // capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* name;
        Frame (*make)();  // the effect, answering one frame of it
    } cases[] = {
        {"quarter-size bloom of twelve iterations",
         []() -> Frame {
             auto* bloom = GameObject::Create("Cam")->AddComponent<QuarterResBloom>();
             bloom->material = Ref<Material>(Material::Create(Shader::Find(ImagingTexts::QuarterBloomShader)));
             // A quarter of 64 by 48 is 16 by 12. Halving gives 8 by 6, 4 by 3 and 2 by 1, and the
             // next integer halving would leave a height of 0, long before twelve iterations are
             // done.
             bloom->iterations = 12;
             RenderTexture* source = RenderTexture::Create(64, 48, 0);
             return [=] { bloom->OnRenderImage(source, nullptr); };
         }},
        {"cinematic bloom on a source two pixels wide",
         []() -> Frame {
             auto* bloom = GameObject::Create("Cam")->AddComponent<Bloom>();
             bloom->settings.radius = 7.0f;
             // Two columns halve to one and then to none, while the 256 rows could be halved eight
             // times, so the narrow side is the one that has to stop the chain.
             RenderTexture* source = RenderTexture::Create(2, 256, 0);
             return [=] { bloom->OnRenderImage(source, nullptr); };
         }},
        {"water of view texture size 0",
         []() -> Frame {
             Camera* camera = MakeCamera();
             camera->transform()->setPosition(Vector3(0, 1, -3));
             camera->transform()->setRotation(Quaternion::Euler(20, 0, 0));
             GameObject* plane = GameObject::CreatePrimitive(PrimitiveType::Plane);
             plane->GetComponent<MeshRenderer>()->setSharedMaterial(
                 Material::Create(Shader::Find(WaterTexts::ReflectiveShader)));
             plane->AddComponent<ReflectiveWater>()->viewTextureSize = 0;
             return [] { Runtime::step(); };
         }},
    };
    for (const auto& c : cases) {
        // The search for textures below goes through the live objects, so those of the previous
        // case must be gone. The shaders are ensured before make looks them up by name.
        Runtime::reset();
        ImagingShaders::Ensure();
        // Capturing starts before the effect is built, so a warning logged during construction
        // counts towards the single one allowed.
        LogCapture log;
        Graphics::ClearLog();
        const Frame frame = c.make();
        // Three frames tell one warning in total from one warning a frame, which would count
        // three.
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(log.count(LogType::Error), 0) << c.name;
        EXPECT_EQ(log.count(LogType::Warning), 1) << c.name;
        EXPECT_TRUE(log.contains(LogType::Warning, "it stops at one pixel")) << c.name;
        bool drew = false;
        for (const BlitRecord& b : Graphics::blits()) {
            EXPECT_GE(std::min(b.destinationWidth, b.destinationHeight), 1) << c.name << ", pass " << b.pass;
            drew = drew || b.toScreen;
        }
        // Covers textures that no blit wrote to, such as the target of a water camera.
        for (RenderTexture* t : Object::FindObjectsOfType<RenderTexture>())
            EXPECT_GE(std::min(t->width(), t->height()), 1) << c.name << ": " << t->name();
        // Only the water case has a name starting with w, and a renamed or added case has to keep
        // that true. Water is judged by its reflection texture, the other two by a blit that
        // reached the screen.
        if (c.name[0] == 'w') {
            auto* water = Object::FindObjectOfType<ReflectiveWater>();
            ASSERT_NE(water->reflectionTexture(), nullptr);
            EXPECT_EQ(water->reflectionTexture()->width(), 1);
        } else {
            EXPECT_TRUE(drew) << c.name << ": the glow is added over the frame";
        }
        EXPECT_EQ(RenderTexture::temporariesHeld(), 0) << c.name;
    }
}

}  // namespace
}  // namespace effects

// The frame-rate label, the shader replacer and the altitude shadow tuner.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utilities/effects/DisplayTuning.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Shader;
using engine::Vector3;

// Adds nothing to the engine fixture but a suite name of its own.
class DisplayTuningTest : public engine::testing::EngineTest {};

TEST_F(DisplayTuningTest, FrameRateLabelShowsTwiceTheFramesOfEachHalfSecondOnAFixedGrid) {
    engine::Runtime::setFrameDelta(1.0f / 60.0f);
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<engine::RectTransform>();
    auto* text = go->AddComponent<engine::Text>();
    auto* label = go->AddComponent<FrameRateLabel>();
    engine::Runtime::step();
    // The first step has set periodEnd to the end of the first period, so one period back lies the
    // origin that the update times are measured from.
    const float gridStart = label->periodEnd - FrameRateLabel::kPeriod;
    // Half a frame later, so that no frame lands on a period's end.
    engine::Time::setRealtimeSinceStartup(engine::Time::realtimeSinceStartup() + 1.0f / 120.0f);
    std::vector<float> updatedAt;
    for (int frame = 0; frame < 150; ++frame) {
        const float end = label->periodEnd;
        engine::Runtime::step();
        // periodEnd moves only when the label closes a period, so a change in it marks the frames
        // on which the text was renewed.
        if (label->periodEnd == end) continue;
        updatedAt.push_back(engine::Time::realtimeSinceStartup() - gridStart);
        // The first period is left out because the clock was shifted inside it. A later one holds
        // 30 frames in half a second, which doubles to 60.
        if (updatedAt.size() > 1) {
            EXPECT_EQ(text->text(), "60 FPS");
        }
    }
    // 150 frames at 60 a second last 2.5 seconds, which is five half-second periods.
    ASSERT_EQ(updatedAt.size(), 5u);
    for (std::size_t i = 0; i < updatedAt.size(); ++i)
        EXPECT_NEAR(updatedAt[i], 0.5f * static_cast<float>(i + 1), 1.0f / 60.0f);

    // A long frame does not move the grid: the periods it spans are caught up one per frame.
    const float end = label->periodEnd;
    engine::Runtime::stepFrame(1.2f);
    EXPECT_FLOAT_EQ(label->periodEnd, end + FrameRateLabel::kPeriod);
}

TEST_F(DisplayTuningTest, ShaderReplacerCopiesEachMaterialOnceForEverySlotThatUsesIt) {
    // One renderer with the shared material in both slots gives 2 slots; a second renderer that
    // uses it in one of its two slots makes 3. The number of copied materials stays 1 in both
    // cases.
    struct Case {
        int renderers;
        int slots;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(c.renderers);
        Shader* costly = Shader::Find("Standard");
        Shader* cheap = Shader::Find("Unlit/Color");
        Material* shared = Material::Create(costly);
        // Its shader has no entry in the replacements, so this material shows that unlisted
        // shaders are left alone.
        Material* other = Material::Create(Shader::Find("Particles/Additive"));
        auto* twice = GameObject::Create("Twice")->AddComponent<engine::MeshRenderer>();
        twice->setSharedMaterials({shared, shared});
        engine::MeshRenderer* mixed = nullptr;
        if (c.renderers > 1) {
            mixed = GameObject::Create("Mixed")->AddComponent<engine::MeshRenderer>();
            mixed->setSharedMaterials({other, shared});
        }
        auto* replacer = GameObject::Create("Replacer")->AddComponent<MobileShaderReplacer>();
        replacer->replacements.items.push_back({engine::Ref<Shader>(costly), engine::Ref<Shader>(cheap)});
        engine::Runtime::step();

        EXPECT_EQ(replacer->slotsReplaced(), c.slots);
        EXPECT_EQ(replacer->materialsReplaced(), 1);
        const auto slots = twice->sharedMaterials();
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[0], slots[1]);
        EXPECT_NE(slots[0], shared);
        EXPECT_EQ(slots[0]->shader(), cheap);
        EXPECT_EQ(shared->shader(), costly);  // the source stays as it was
        if (mixed) {
            // The copy is shared across renderers, not made afresh for each one.
            EXPECT_EQ(mixed->sharedMaterials()[1], slots[0]);
            EXPECT_EQ(mixed->sharedMaterials()[0]->shader(), other->shader());
        }
        // Clears the scene, so the next case does not count this one's renderers.
        engine::Runtime::reset();
    }
}

TEST_F(DisplayTuningTest, ShadowsFollowTheSmoothedHeightAboveTheGround) {
    struct Case {
        const char* name;
        float cameraHeight;
        float groundTop;  // below zero: no ground under the camera
        float strength, distance, bias;
    };
    // Without ground the camera's own height is what counts. The third case stands at 1200 with
    // ground at 1195, so it is only 5 up and must look like the low cases.
    const Case cases[] = {
        {"at the ground", 5.0f, -1.0f, 0.7f, 80.0f, 1.0f},
        {"at the near height", 10.0f, -1.0f, 0.7f, 80.0f, 1.0f},
        {"high but just above ground", 1200.0f, 1195.0f, 0.7f, 80.0f, 1.0f},
        {"at the far height", 1001.5f, -1.0f, 0.0f, 10000.0f, 0.1f},
        {"far above", 5000.0f, -1.0f, 0.0f, 10000.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::setFrameDelta(1.0f / 30.0f);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->setPosition(Vector3(0, c.cameraHeight, 0));
        if (c.groundTop >= 0.0f) {
            GameObject* ground = GameObject::Create("Ground");
            // The box reaches half a unit above its centre, so the centre goes that far below the
            // wanted top.
            ground->transform()->setPosition(Vector3(0, c.groundTop - 0.5f, 0));
            ground->AddComponent<engine::BoxCollider>();
        }
        auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
        // Set before the tuner is added, because the low cases expect the sun's own strength back
        // and the high ones expect it faded to zero.
        sun->setShadowStrength(0.7f);
        auto* tuner = cam->AddComponent<AltitudeShadowTuner>();
        tuner->sunLight = engine::Ref<engine::Light>(sun);
        // The height is smoothed over time, so the scene runs long enough for the values to settle
        // within the tolerances below.
        engine::Runtime::runFor(30.0f);
        EXPECT_NEAR(sun->shadowStrength(), c.strength, 1e-4f);
        EXPECT_NEAR(engine::QualitySettings::shadowDistance(), c.distance, 1e-2f);
        EXPECT_NEAR(sun->shadowBias(), c.bias, 1e-4f);
        engine::Runtime::reset();
    }
}

}  // namespace
}  // namespace utilities::testing

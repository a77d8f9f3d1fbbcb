// The lightning demo panel: seeded batches of bolts between the screen markers, their lifetimes
// and delays, the seed field, the status and the clipboard.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/lightning/LightningEmitters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIUtility.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/LightningDemoPanel.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Pairs a pointer to one of the panel's slider members with the range and start value for it, so
// that a single loop can build and assign all the sliders the tests use.
struct SliderSpec {
    Ref<engine::Slider> LightningDemoPanel::*field;
    float min, max, value;
};

// Builds a camera, an emitter and a fully wired panel by hand, without loading a scene. Tests
// change sliders through Set, then call Batch, which types a seed, creates the bolts and returns
// the records the panel kept. The panel gets no direct reference to the camera here; the marker
// and projection tests read their results back from it.
class LightningDemoPanelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();

        GameObject* boltObject = GameObject::Create("Bolts");
        emitter = boltObject->AddComponent<effects::LightningBoltEmitter>();
        emitter->IntervalRange = {1000.0f, 1000.0f};  // its own batches never come in these tests
        // Assigned so that the start test can see the panel clear it; a reference that was null
        // from the beginning would show nothing.
        emitter->OriginParticleSystem = Ref<engine::ParticleSystem>(
            GameObject::Create("Origin")->AddComponent<engine::ParticleSystem>());

        GameObject* ui = GameObject::Create("Panel");
        ui->AddComponent<engine::RectTransform>();
        panel = ui->AddComponent<LightningDemoPanel>();
        panel->emitter = Ref<effects::LightningBoltEmitter>(emitter);
        // The order matters: the loop adds one value label per slider, so valueLabels[i] belongs
        // to row i. The start test reads label 0 as generations (6) and label 3 as chaos (0.15).
        const SliderSpec sliders[] = {
            {&LightningDemoPanel::generationsSlider, 1, 12, 6},
            {&LightningDemoPanel::countSlider, 1, 100, 1},
            {&LightningDemoPanel::durationSlider, 0, 5, 1},
            {&LightningDemoPanel::chaosSlider, 0, 1, 0.15f},
            {&LightningDemoPanel::trunkWidthSlider, 0, 1, 0.1f},
            {&LightningDemoPanel::forkednessSlider, 0, 1, 0.5f},
            {&LightningDemoPanel::glowIntensitySlider, 0, 1, 0.2f},
            {&LightningDemoPanel::glowWidthSlider, 0, 8, 4},
            {&LightningDemoPanel::fadeSlider, 0, 1, 0.15f},
            {&LightningDemoPanel::growthSlider, 0, 1, 0.0f},
            {&LightningDemoPanel::distanceSlider, 1, 100, 20},
        };
        for (const SliderSpec& s : sliders) {
            auto* slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
            // The range goes in before the value, because a slider keeps its value within its
            // range. Set first, a value such as 20 could be cut to whatever range the slider had
            // before.
            slider->setMinValue(s.min);
            slider->setMaxValue(s.max);
            slider->setValue(s.value);
            panel->*s.field = Ref<engine::Slider>(slider);
            panel->valueLabels.emplace_back(Label("Value"));
        }
        panel->statusText = Ref<engine::Text>(Label("Status"));
        panel->seedInput = Ref<engine::InputField>(GameObject::Create("Seed")->AddComponent<engine::InputField>());
        auto* start = GameObject::Create("Start marker")->AddComponent<engine::RectTransform>();
        auto* end = GameObject::Create("End marker")->AddComponent<engine::RectTransform>();
        // Marker positions are screen pixels, not world units; the marker test compares them with
        // the camera's screen points.
        start->transform()->setPosition(Vector3(100, 200, 0));
        end->transform()->setPosition(Vector3(500, 300, 0));
        panel->startMarker = Ref<engine::Transform>(start->transform());
        panel->endMarker = Ref<engine::Transform>(end->transform());
        hintImage = GameObject::Create("Hint")->AddComponent<engine::Image>();
        panel->hint = Ref<engine::Graphic>(hintImage);
        auto* disabled = GameObject::Create("Disabled")->AddComponent<engine::Image>();
        panel->disabledAtStart = Ref<engine::Behaviour>(disabled);
        // The panel's start work runs in this step, so all references have to be assigned above
        // it. Tests begin with a panel that has already started.
        engine::Runtime::step();
    }
    static engine::Text* Label(const char* name) {
        return GameObject::Create(name)->AddComponent<engine::Text>();
    }
    // The member pointer lets a test name the slider it means. The new value reaches the bolts
    // with the next CreateBolts, so Set comes before Batch.
    void Set(Ref<engine::Slider> LightningDemoPanel::*field, float value) { (panel->*field)->setValue(value); }
    std::vector<effects::LightningBoltParameters> Batch(std::string_view seedText) {
        panel->seedInput->setText(seedText);
        panel->CreateBolts();
        // Returned by value, so a test can hold on to one batch while it creates the next and
        // compare the two.
        return panel->lastBatch();
    }

    engine::Camera* camera = nullptr;
    effects::LightningBoltEmitter* emitter = nullptr;
    LightningDemoPanel* panel = nullptr;
    engine::Image* hintImage = nullptr;
};

TEST_F(LightningDemoPanelTest, StartPreparesThePanel) {
    EXPECT_FALSE(panel->disabledAtStart->enabled());
    EXPECT_EQ(emitter->OriginParticleSystem.get(), nullptr);
    EXPECT_EQ(panel->valueLabels[0]->text(), "6");
    EXPECT_EQ(panel->valueLabels[3]->text(), "0.15");
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test and
    // the rest of the status stays free. The time reads 0.00 because no batch has been created
    // yet.
    EXPECT_EQ(panel->statusText->text().rfind(std::string(names::kBoltStatusTime) + "0.00 ms", 0), 0u);
}

TEST_F(LightningDemoPanelTest, LifetimesAndDelaysSpreadTheBatchOverTheDuration) {
    struct Case {
        int count;
        float duration;
        float base;  // the lifetime before the random factor
    };
    // The base is duration / count, but at least 1/30 of a second. One bolt over 2 s gives 2, and
    // ten over 1 s give 0.1. One over 0.01 s would give 0.01 and sixty over 1 s would give 0.0167,
    // so both end at 0.0333.
    const Case cases[] = {
        {1, 2.0f, 2.0f},
        {1, 0.01f, 1.0f / 30.0f},
        {10, 1.0f, 0.1f},
        {60, 1.0f, 1.0f / 30.0f},  // raised to the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " over " + std::to_string(c.duration));
        Set(&LightningDemoPanel::countSlider, static_cast<float>(c.count));
        Set(&LightningDemoPanel::durationSlider, c.duration);
        const auto batch = Batch("1234");
        ASSERT_EQ(batch.size(), static_cast<std::size_t>(c.count));
        EXPECT_FLOAT_EQ(batch[0].Delay, 0.0f);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // The random factor lies between 0.8 and 1.2: a base of 0.1 allows lifetimes from 0.08
            // to 0.12. The 1e-6 absorbs float rounding at the edges.
            EXPECT_GE(batch[i].LifeTime, c.base * 0.8f - 1e-6f);
            EXPECT_LE(batch[i].LifeTime, c.base * 1.2f + 1e-6f);
            if (i > 0) {
                // Delays count from the start of the batch, so the gap between neighbours is a
                // difference. For a base of 0.1 it lies between 0.04 and 0.12, and as the lower
                // bound is above zero, bolts start one after another.
                const float step = batch[i].Delay - batch[i - 1].Delay;
                EXPECT_GE(step, c.base * 0.4f - 1e-6f);
                EXPECT_LE(step, c.base * 1.2f + 1e-6f);
            }
        }
    }
}

TEST_F(LightningDemoPanelTest, TheSameSeedMarkersAndSlidersGiveTheSameBatch) {
    Set(&LightningDemoPanel::countSlider, 5);
    const auto first = Batch("77");
    const auto again = Batch("77");
    // The count slider is unchanged, so this batch is as long as the first one and can share its
    // index in the loop below.
    const auto other = Batch("78");
    ASSERT_EQ(first.size(), again.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without a tolerance: the same seed has to repeat the same random draws
        // and the same arithmetic.
        EXPECT_EQ(first[i].LifeTime, again[i].LifeTime);
        EXPECT_EQ(first[i].Delay, again[i].Delay);
        EXPECT_EQ(first[i].Start, again[i].Start);
        EXPECT_EQ(first[i].End, again[i].End);
        // One differing lifetime is enough; two seeds may still agree on single values.
        differs = differs || first[i].LifeTime != other[i].LifeTime;
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(panel->seed, 78);
}

TEST_F(LightningDemoPanelTest, TheEmitterSettlesEachRecord) {
    // The slider allows 12, which is above the emitter's limit, so the records show the value
    // after the emitter has handled them and not the one the panel asked for.
    Set(&LightningDemoPanel::generationsSlider, 12);
    Set(&LightningDemoPanel::countSlider, 2);
    const auto batch = Batch("5");
    ASSERT_EQ(batch.size(), 2u);
    for (const auto& p : batch) {
        EXPECT_EQ(p.Generations, 8);  // the emitter's clamp
        EXPECT_NE(p.Random, nullptr);
        EXPECT_FLOAT_EQ(p.EndWidthMultiplier, 0.5f);
        // Forkedness and glow width come through unchanged from the slider values in SetUp.
        EXPECT_FLOAT_EQ(p.Forkedness, 0.5f);
        EXPECT_FLOAT_EQ(p.GlowWidthMultiplier, 4.0f);
    }
}

TEST_F(LightningDemoPanelTest, ASeedThatIsNotAWholeNumberBecomesARandomOneShownInTheStatus) {
    std::set<int> seeds;
    // Among these are letters, a fraction, and a whole number above 2147483647, the largest value
    // a 32-bit int holds.
    for (const char* text : {"", "abc", "12.5", "99999999999"}) {
        SCOPED_TRACE(text);
        Batch(text);
        seeds.insert(panel->seed);
        const std::string status = panel->statusText->text();
        // The line break is part of the search, so a seed such as 12 does not match a status that
        // shows 123.
        EXPECT_NE(status.find(std::string(names::kBoltStatusSeed) + std::to_string(panel->seed) + "\n"),
                  std::string::npos);
    }
    // Asks for more than one distinct seed and not for four, since random draws may repeat.
    EXPECT_GT(seeds.size(), 1u);  // a fresh draw each time
    // Spaces around a whole number do not make it invalid.
    Batch(" 42 ");
    EXPECT_EQ(panel->seed, 42);
    EXPECT_EQ(panel->seedInput->text(), " 42 ");  // the field keeps what was typed
}

TEST_F(LightningDemoPanelTest, MarkersMapToTheirScreenPointsAtTheDistanceForAnyCameraDirection) {
    // Three directions, one pitched and one turned, together with a position away from the origin,
    // make a mapping that ignores the camera's rotation or position fail.
    for (const engine::Quaternion rotation :
         {engine::Quaternion::identity, engine::Quaternion::Euler(90, 0, 0), engine::Quaternion::Euler(0, -90, 0)}) {
        SCOPED_TRACE(rotation.eulerAngles().ToString());
        camera->transform()->setRotation(rotation);
        camera->transform()->setPosition(Vector3(3, 4, 5));
        // The markers are mapped while the batch is created, so the camera has to be in place
        // before this call.
        Batch("1");
        for (const auto& [world, marker] :
             {std::pair{panel->startPoint, panel->startMarker}, std::pair{panel->endPoint, panel->endMarker}}) {
            // The way back: a world point's screen z is its depth in front of the camera, so it
            // has to equal the 20 of the distance slider, while x and y have to return to the
            // marker's pixels.
            const Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, marker->position().x, 1e-2f);
            EXPECT_NEAR(screen.y, marker->position().y, 1e-2f);
            EXPECT_NEAR(screen.z, 20.0f, 1e-3f);
        }
        // The bolts start at the mapped point itself, not at a separately computed one.
        EXPECT_EQ(panel->lastBatch()[0].Start, panel->startPoint);
    }
}

TEST_F(LightningDemoPanelTest, CopySettingsPutsTheSeventeenValuesOnTheClipboard) {
    Set(&LightningDemoPanel::countSlider, 3);
    // This text is no seed, so the panel draws one. Copying then writes the drawn number into the
    // field, where the next batch can use it again.
    Batch("abc");
    panel->CopySettings();
    EXPECT_EQ(panel->seedInput->text(), std::to_string(panel->seed));
    const std::string copied = engine::GUIUtility::systemCopyBuffer();
    EXPECT_EQ(copied, panel->SettingsText());
    // Whole slider values appear without decimals, as in 3 and 1, while chaos below keeps its
    // 0.15.
    EXPECT_EQ(copied.rfind("Count: 3, duration: 1, seed: " + std::to_string(panel->seed) + ", start: (", 0), 0u);
    EXPECT_NE(copied.find("generations: 6, chaos: 0.15,"), std::string::npos);
    EXPECT_NE(copied.find("growth: 0"), std::string::npos);
    panel->ClearSeed();
    EXPECT_EQ(panel->seedInput->text(), "");
}

TEST_F(LightningDemoPanelTest, SpaceCreatesABatchFadingTheHintOnceAndTheToggleSetsTheProjection) {
    engine::InputInjection::TapKey(engine::KeyCode::Space);
    engine::Runtime::step();
    EXPECT_EQ(panel->lastBatch().size(), 1u);
    // The panel lets go of the hint with the first batch although the fade is still running, so
    // later batches have no hint to fade. The fixture's own pointer is what allows the alpha check
    // below.
    EXPECT_EQ(panel->hint.get(), nullptr);
    engine::Runtime::runFor(1.1f);
    EXPECT_NEAR(hintImage->canvasRenderer().GetColor().a, 0.0f, 1e-3f);

    auto* toggle = GameObject::Create("Ortho")->AddComponent<engine::Toggle>();
    panel->orthographicToggle = Ref<engine::Toggle>(toggle);
    toggle->setIsOn(true);
    // The toggle is not wired to the panel by an event here, so the test calls the method itself
    // after each change.
    panel->SetOrthographic();
    EXPECT_TRUE(camera->orthographic());
    // The orthographic size is half the visible height in world units. Half the pixel height
    // therefore makes one unit equal one pixel: a view 600 pixels high gets a size of 300.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), static_cast<float>(camera->pixelHeight()) * 0.5f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.0f);
    toggle->setIsOn(false);
    panel->SetOrthographic();
    EXPECT_FALSE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.01f);
}

}  // namespace
}  // namespace utilities::testing

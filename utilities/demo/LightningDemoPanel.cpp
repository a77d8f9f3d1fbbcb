/*
 * Turns the slider values into a batch of bolt records and hands them one by one to the emitter.
 * Sliders are read at the moment of use, so their handlers have nothing to store and just refresh
 * the labels. CreateBolts turns the markers' screen positions into startPoint and endPoint,
 * settles the seed, builds the batch and leaves these fields for ShowStatus and SettingsText.
 * Copied settings therefore pair the points of the last batch with the sliders as they stand now.
 */
#include "utilities/demo/LightningDemoPanel.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

#include "effects/lightning/LightningBolt.h"
#include "effects/lightning/LightningEmitters.h"
#include "engine/core/Transform.h"
#include "engine/gui/TextEditor.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/SystemRandom.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::NumberFormat;
using engine::Slider;
using engine::Vector3;

namespace {

// An unassigned slider reads as 0, so a missing count slider gives an empty batch.
float ValueOf(const engine::Ref<Slider>& slider) { return slider ? slider->value() : 0.0f; }

}  // namespace

void LightningDemoPanel::Describe(engine::reflection::ClassBuilder<LightningDemoPanel, engine::MonoBehaviour>& c) {
    using C = LightningDemoPanel;
    c.field("seed", &C::seed);
    c.field("startPoint", &C::startPoint);
    c.field("endPoint", &C::endPoint);
    c.method("GenerationsChanged", &C::GenerationsChanged);
    c.method("CountChanged", &C::CountChanged);
    c.method("DurationChanged", &C::DurationChanged);
    c.method("ChaosChanged", &C::ChaosChanged);
    c.method("TrunkWidthChanged", &C::TrunkWidthChanged);
    c.method("ForkednessChanged", &C::ForkednessChanged);
    c.method("GlowIntensityChanged", &C::GlowIntensityChanged);
    c.method("GlowWidthChanged", &C::GlowWidthChanged);
    c.method("FadeChanged", &C::FadeChanged);
    c.method("CreateBolts", &C::CreateBolts);
    c.method("MoveStartMarker", &C::MoveStartMarker);
    c.method("MoveEndMarker", &C::MoveEndMarker);
    c.method("SetOrthographic", &C::SetOrthographic);
    c.method("CopySettings", &C::CopySettings);
    c.method("ClearSeed", &C::ClearSeed);
}

void LightningDemoPanel::Start() {
    UpdateLabels();
    if (engine::Behaviour* b = disabledAtStart.get()) b->setEnabled(false);
    if (effects::LightningBoltEmitter* e = emitter.get()) e->OriginParticleSystem.reset();
    // Fills the status text before any batch exists, with the seed and points as they stand.
    ShowStatus(0.0);
}

void LightningDemoPanel::Update() {
    // While the seed field has the focus, Space belongs to the typing and starts no batch.
    if (seedInput && seedInput->isFocused()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) CreateBolts();
}

void LightningDemoPanel::UpdateLabels() {
    // The order is a contract: entry i writes to valueLabels[i], and the first two entries get the
    // whole-number format.
    const engine::Ref<Slider>* sliders[] = {&generationsSlider, &countSlider,     &durationSlider,
                                            &chaosSlider,       &trunkWidthSlider, &forkednessSlider,
                                            &glowIntensitySlider, &glowWidthSlider, &fadeSlider,
                                            &growthSlider,      &distanceSlider};
    // Stops at the shorter list, so a panel with fewer labels leaves the last sliders without a
    // display.
    for (std::size_t i = 0; i < std::size(sliders) && i < valueLabels.size(); ++i) {
        engine::Text* label = valueLabels[i].get();
        if (!label) continue;
        // Whole numbers for the generations and the count.
        label->setText(NumberFormat::FormatSingle(ValueOf(*sliders[i]), i < 2 ? "0" : "0.00"));
    }
}

void LightningDemoPanel::MoveStartMarker() {
    // The marker's transform holds pixel coordinates, not a world position; CreateBolts converts
    // them later.
    if (engine::Transform* m = startMarker.get()) m->setPosition(engine::Input::mousePosition());
}

void LightningDemoPanel::MoveEndMarker() {
    if (engine::Transform* m = endMarker.get()) m->setPosition(engine::Input::mousePosition());
}

void LightningDemoPanel::SetOrthographic() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (orthographicToggle && orthographicToggle->isOn()) {
        camera->setOrthographic(true);
        // Orthographic size is half the visible height, so this makes one world unit one pixel:
        // 1080 pixels give size 540.
        camera->setOrthographicSize(static_cast<float>(camera->pixelHeight()) * 0.5f);
        camera->setNearClipPlane(0.0f);
    } else {
        camera->setOrthographic(false);
        // A perspective projection needs a near plane above zero, unlike the orthographic one.
        camera->setNearClipPlane(0.01f);
    }
}

void LightningDemoPanel::CreateBolts() {
    if (engine::Graphic* h = hint.get()) {
        // Fades the hint out over one second, then drops the reference so later batches skip this.
        h->CrossFadeColor(engine::Color(0, 0, 0, 0), 1.0f, true, true);
        hint.reset();
    }
    const auto started = std::chrono::steady_clock::now();
    const float distance = ValueOf(distanceSlider);
    if (engine::Camera* camera = engine::Camera::main()) {
        // The marker's screen point at that depth, whatever way the camera looks.
        auto world = [&](const engine::Ref<engine::Transform>& marker, Vector3 fallback) {
            if (!marker) return fallback;
            const Vector3 p = marker->position();
            return camera->ScreenToWorldPoint(Vector3(p.x, p.y, distance));
        };
        // Without a marker, or without a main camera, a point keeps its previous value.
        startPoint = world(startMarker, startPoint);
        endPoint = world(endMarker, endPoint);
    }
    const int count = static_cast<int>(ValueOf(countSlider));
    const float duration = ValueOf(durationSlider);
    std::int32_t parsed = 0;
    // A number in the field fixes the seed; text that does not parse gets a random one, which the
    // status text then shows.
    if (seedInput && engine::NumberParse::TryParseInt(seedInput->text(), parsed))
        seed = parsed;
    else
        seed = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // All bolts share this generator, and the emitter receives it too through p.Random. The order
    // of draws is part of what a seed means: lifetime before the hand-over, delay after it. Moving
    // either one changes the batch a known seed gives.
    auto random = std::make_shared<engine::SystemRandom>(seed);
    // Splits the duration evenly with a floor of one thirtieth of a second: 2 seconds over 4 bolts
    // give 0.5 each, while 0.1 over 10 would give 0.01 and is raised. The count test avoids a
    // division by zero.
    const float lifetime = count > 0 ? std::max(kMinLifetime, duration / static_cast<float>(count)) : kMinLifetime;
    float delay = 0.0f;
    lastBatch_.clear();
    for (int i = count; i >= 1; --i) {
        effects::LightningBoltParameters p;
        p.Start = startPoint;
        p.End = endPoint;
        p.Generations = static_cast<int>(ValueOf(generationsSlider));
        // Varies each lifetime by up to a fifth either way: 0.5 becomes 0.4 to 0.6.
        p.LifeTime = lifetime * static_cast<float>(random->NextDouble() * 0.4 + 0.8);
        p.Delay = delay;
        p.ChaosFactor = ValueOf(chaosSlider);
        p.TrunkWidth = ValueOf(trunkWidthSlider);
        p.GlowIntensity = ValueOf(glowIntensitySlider);
        p.GlowWidthMultiplier = ValueOf(glowWidthSlider);
        p.Forkedness = ValueOf(forkednessSlider);
        p.Random = random;
        p.FadePercent = ValueOf(fadeSlider);
        p.GrowthMultiplier = ValueOf(growthSlider);
        // One bolt now, as its own batch: the emitter's own batching would wait for its next
        // interval and let its shape move the ends off the markers.
        if (effects::LightningBoltEmitter* e = emitter.get()) e->LightningBoltScript::CreateLightningBolt(&p);
        // Stored after the call because the emitter works on p through a pointer; an earlier copy
        // would miss its changes.
        lastBatch_.push_back(p);
        // The first bolt starts without delay, and each next one 0.4 to 1.2 lifetimes later. With
        // a lifetime of 0.5 the steps are 0.2 to 0.6 seconds, so neighbouring bolts can overlap.
        delay += lifetime * static_cast<float>(random->NextDouble() * 0.8 + 0.4);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    ShowStatus(elapsed.count());
}

void LightningDemoPanel::ShowStatus(double elapsedMilliseconds) {
    engine::Text* status = statusText.get();
    if (!status) return;
    std::string text = std::string(names::kBoltStatusTime) + NumberFormat::InvariantDouble(elapsedMilliseconds, "0.00") +
                       std::string(names::kBoltStatusMs) + "\n" + std::string(names::kBoltStatusSeed) +
                       std::to_string(seed) + "\n" + std::string(names::kBoltStatusStart) + startPoint.ToString() +
                       "\n" + std::string(names::kBoltStatusEnd) + endPoint.ToString() + "\n\n" +
                       std::string(names::kBoltStatusHelp);
    status->setText(text);
}

std::string LightningDemoPanel::SettingsText() const {
    // The field's text wins over the stored seed, even when it is not a number.
    const std::string seedText = seedInput ? seedInput->text() : std::to_string(seed);
    // The arguments have to stay in the order of the format's placeholders.
    return engine::StringFormat::FormatInvariant(
        names::kBoltClipboardFormat, static_cast<int>(ValueOf(countSlider)), ValueOf(durationSlider), seedText,
        startPoint.x, startPoint.y, startPoint.z, endPoint.x, endPoint.y, endPoint.z,
        static_cast<int>(ValueOf(generationsSlider)), ValueOf(chaosSlider), ValueOf(trunkWidthSlider),
        ValueOf(glowIntensitySlider), ValueOf(glowWidthSlider), ValueOf(forkednessSlider), ValueOf(fadeSlider),
        ValueOf(growthSlider));
}

void LightningDemoPanel::CopySettings() {
    // Has to precede SettingsText, which reads the seed from this field; the copied seed is then
    // the one last used.
    if (seedInput) seedInput->setText(std::to_string(seed));
    engine::TextEditor editor;
    editor.text = SettingsText();
    // Copy takes the selection, so the whole text is selected first.
    editor.SelectAll();
    editor.Copy();
}

void LightningDemoPanel::ClearSeed() {
    if (seedInput) seedInput->setText("");
}

}  // namespace utilities

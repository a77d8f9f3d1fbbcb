/*
 * Turns frame counts into a rate text, swaps shaders by giving renderers copied materials, and
 * derives shadow settings from a smoothed height. The three components share no state. The label
 * and the shadow tuner prepare in Start and then work in every Update, while the shader swap runs
 * once, entirely in Start, over the renderers found at that moment.
 */
#include "utilities/effects/DisplayTuning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"
#include "engine/ui/Text.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Debug;
using engine::Mathf;
using engine::Material;

void FrameRateLabel::Describe(engine::reflection::ClassBuilder<FrameRateLabel, engine::MonoBehaviour>&) {}

void FrameRateLabel::Start() {
    periodEnd = engine::Time::realtimeSinceStartup() + kPeriod;
    text_ = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

// Counts frames until the period is over, then publishes the count as a rate. The clock is real
// time since startup, not the game time used for movement.
void FrameRateLabel::Update() {
    ++frames;
    if (engine::Time::realtimeSinceStartup() <= periodEnd) return;
    // 30 frames in half a second give 30 / 0.5 = 60. The cast drops any fraction.
    frameRate = static_cast<int>(static_cast<float>(frames) / kPeriod);
    frames = 0;
    // A period that ends at 10.0 and is closed by a frame at 10.02 is followed by one ending at
    // 10.5, not 10.52, so late frames add no drift.
    periodEnd += kPeriod;  // a fixed grid, not restarted from now
    if (engine::Text* t = text_.get()) t->setText(engine::StringFormat::Format(names::kFrameRateFormat, frameRate));
}

void MobileShaderReplacer::Describe(engine::reflection::ClassBuilder<MobileShaderReplacer, engine::MonoBehaviour>&) {}

// Goes through the replacement pairs in list order and, for each, through the slots of all
// renderers. Materials are never edited in place: a matching one is copied once and the copy is
// put into each slot that used it. Three slots sharing one material therefore count as 3 slots and
// 1 material.
void MobileShaderReplacer::Start() {
    const std::vector<engine::Renderer*> renderers = engine::Object::FindObjectsOfType<engine::Renderer>();
    Debug::Log(std::string(names::kReplacerRenderers) + std::to_string(renderers.size()), this);
    // Parallel lists: copies[i] was made from sources[i]. Both must grow together, as the lookup
    // and the closing log rely on equal indices.
    std::vector<Material*> sources;
    std::vector<Material*> copies;
    materialsReplaced_ = 0;
    slotsReplaced_ = 0;
    for (const ShaderReplacement& pair : replacements.items) {
        engine::Shader* find = pair.find.get();
        if (!find) continue;
        for (engine::Renderer* renderer : renderers) {
            const std::vector<Material*> shared = renderer->sharedMaterials();
            std::vector<Material*> instances;
            bool matched = false;
            for (std::size_t n = 0; n < shared.size(); ++n) {
                Material* material = shared[n];
                if (!material || material->shader() != find) continue;
                if (!matched) {
                    // Read only at the first match, so a renderer without one is neither asked for
                    // its materials nor written back.
                    instances = renderer->materials();
                    matched = true;
                }
                auto it = std::find(sources.begin(), sources.end(), material);
                Material* copy = nullptr;
                if (it == sources.end()) {
                    sources.push_back(material);
                    copy = engine::Object::Instantiate(material);
                    // The shader is set on the copy alone; the source keeps its own, which is why
                    // the closing log can still print both names.
                    copy->setShader(pair.replacement.get());
                    copies.push_back(copy);
                    ++materialsReplaced_;
                } else {
                    copy = copies[static_cast<std::size_t>(it - sources.begin())];
                }
                Debug::Log(renderer->gameObject()->name() + ": slot " + std::to_string(n) + " uses " + copy->name(),
                           this);
                if (n < instances.size()) instances[n] = copy;
                ++slotsReplaced_;
            }
            if (matched) renderer->setMaterials(instances);
        }
    }
    Debug::Log("Replaced " + std::to_string(slotsReplaced_) + " material slots with " +
                   std::to_string(materialsReplaced_) + " materials",
               this);
    auto shaderName = [](const Material* m) { return m->shader() ? m->shader()->name() : std::string("none"); };
    for (std::size_t i = 0; i < sources.size(); ++i)
        Debug::Log(sources[i]->name() + " (" + shaderName(sources[i]) + ") -> " + copies[i]->name() + " (" +
                       shaderName(copies[i]) + ")",
                   this);
}

void AltitudeShadowTuner::Describe(engine::reflection::ClassBuilder<AltitudeShadowTuner, engine::MonoBehaviour>& c) {
    c.field("sunLight", &AltitudeShadowTuner::sunLight);
    c.field("minHeight", &AltitudeShadowTuner::minHeight);
    c.field("minShadowDistance", &AltitudeShadowTuner::minShadowDistance);
    c.field("minShadowBias", &AltitudeShadowTuner::minShadowBias);
    c.field("maxHeight", &AltitudeShadowTuner::maxHeight);
    c.field("maxShadowDistance", &AltitudeShadowTuner::maxShadowDistance);
    c.field("maxShadowBias", &AltitudeShadowTuner::maxShadowBias);
    c.field("adaptTime", &AltitudeShadowTuner::adaptTime);
}

// The strength is taken once, before Update begins to overwrite it. Update scales from this value
// each frame; reading the light's current strength instead would make the fade compound.
void AltitudeShadowTuner::Start() {
    if (engine::Light* light = sunLight.get()) startStrength_ = light->shadowStrength();
}

// Turns height into a fraction between minHeight and maxHeight and sets distance, bias and
// strength from it. With the default limits, a smoothed height of 505 gives i = 0.5 and a shadow
// distance of 80 + 0.5 * 9920 = 5040.
void AltitudeShadowTuner::Update() {
    float height = transform()->position().y;
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::RaycastHit hit;
        // The distance to whatever lies below the camera replaces this object's own y, so over a
        // hill the height counts from the hill. Without a main camera or a hit, y stays in use.
        if (engine::Physics::Raycast(camera->transform()->position(), engine::Vector3(0.0f, -1.0f, 0.0f), hit))
            height = hit.distance;
    }
    // Differences of up to one unit are ignored, so small bumps don't keep changing the shadows;
    // the smoothed value may therefore rest up to a unit away from the real one.
    if (std::abs(height - smoothedHeight_) > 1.0f)
        smoothedHeight_ = Mathf::SmoothDamp(smoothedHeight_, height, velocity_, adaptTime,
                                            std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    const float i = Mathf::InverseLerp(minHeight, maxHeight, smoothedHeight_);
    // A global quality setting, so it is written even when no light is assigned.
    engine::QualitySettings::setShadowDistance(Mathf::Lerp(minShadowDistance, maxShadowDistance, i));
    engine::Light* light = sunLight.get();
    if (!light) return;
    // The bias runs ahead of the other two: at i = 0.5 its fraction is 1 - 0.25 = 0.75, which with
    // the defaults gives 0.325, while the strength is only halfway to 0.
    light->setShadowBias(Mathf::Lerp(minShadowBias, maxShadowBias, 1.0f - (1.0f - i) * (1.0f - i)));
    light->setShadowStrength(Mathf::Lerp(startStrength_, 0.0f, i));
}

}  // namespace utilities

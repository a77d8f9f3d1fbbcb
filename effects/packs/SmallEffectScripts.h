#pragma once
// The packs' one-behaviour components: a mesh-wrapping effect updater, a hue tint, a mirrored
// probe, health
// regeneration, random particle bursts, a constant spin, render-queue setting, a label's link
// opener, and two components without behaviour.

#include <string>
#include <vector>

#include "ai/statemachine/PercentHealth.h"
#include "effects/packs/RaycastPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"

namespace effects {

// On an effect: the material MeshEffectUpdater puts on the model it wraps.
class MeshMaterialSource final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Material> material;
    bool replaceAll = false;
};

class MeshEffectUpdater final : public engine::MonoBehaviour {
public:
    // Materials whose name holds this are the effect's own and are taken off again.
    static constexpr const char* MarkerText = "(Mesh Effect)";
    static constexpr const char* NoTargetMessage = "MeshEffectUpdater: no target to wrap the effect around.";

    engine::Ref<engine::GameObject> meshObject;
    engine::Color color = engine::Color(0, 0, 0, 1);

    void SetTarget(engine::GameObject* target);
    // Recolours the wrapped model to a hue in 0..1.
    void SetHue(float hue);
    void Start() override;
    // A changed `color` recolours the wrapped model to its hue.
    void Update() override;
    void OnDestroy() override;

    const std::vector<std::vector<engine::Material*>>& savedMeshMaterials() const noexcept { return savedMesh_; }

private:
    void bindShapes();
    void addMaterials();
    std::vector<std::vector<engine::Material*>> savedMesh_, savedSkinned_;
    engine::Color last_ = engine::Color(0, 0, 0, 1);
};

class EffectHueTint final : public engine::MonoBehaviour {
public:
    static constexpr const char* ColorProperties[2] = {"_TintColor", "_Color"};
    engine::Color color = engine::Color(0, 0, 0, 0);
    bool useMaterialInstances = true;
    void Update() override;
    // The tint's conversions: exact maximum tests, and a black colour is hue, saturation, value 0.
    static engine::Color ReplaceHue(engine::Color color, float hue);
    static float HueOf(engine::Color color);

private:
    void recolor();
    engine::Color last_ = engine::Color(0, 0, 0, 0);
};

// Keeps a reflection probe mirrored below the main camera (at height 0), rendered every frame:
// the same component as the placement pack's probe mirror.
class MainCameraMirrorProbe final : public ReflectionProbeMirror {};

class HealthRegeneration final : public engine::MonoBehaviour {
public:
    float ratePerSecond = 1.0f;
    void Start() override;
    void Update() override;

private:
    engine::Ref<ai::PercentHealth> health_;
};

class RandomParticleBursts final : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomParticleBursts, engine::MonoBehaviour>& c);
    int minSeconds = 1;
    int maxSeconds = 12;
    void Start() override;
    void TryBurst();
    bool ready() const noexcept { return ready_; }
    const std::vector<int>& waits() const noexcept { return waits_; }

private:
    engine::IEnumerator Burst();
    engine::Ref<engine::ParticleSystem> system_;
    bool ready_ = false;
    std::vector<int> waits_;
};

class ConstantSpin : public engine::MonoBehaviour {
public:
    engine::Vector3 degreesPerSecond;
    void Update() override;
};
// The same spin for the other pack.
class ConstantSpinCopy final : public ConstantSpin {};

class MaterialQueueSetter final : public engine::MonoBehaviour {
public:
    int queue = 1;
    std::vector<int> queues;
    void Start() override;
};

// Opens the https link under the last touch of a widget-kit label.
class LabelLinkOpener final : public engine::MonoBehaviour {
public:
    // The widget kit's click arrives as a message by name, so the method is described.
    static void Describe(engine::reflection::ClassBuilder<LabelLinkOpener, engine::MonoBehaviour>& c);
    void OnClick();
    // Only secure web links are opened.
    static bool IsOpenable(const std::string& url);
};

class MarkerComponent final : public engine::MonoBehaviour {
public:
    void Mark() {}
};

// The mesh-effect demo scene's two markers: no fields, no behaviour, found by their type.
class DemoMarkerA final : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DemoMarkerA, engine::MonoBehaviour>&) {}
};
class DemoMarkerB final : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DemoMarkerB, engine::MonoBehaviour>&) {}
};

class StartValueCopy final : public engine::MonoBehaviour {
public:
    float value = 1.0f;
    float startValue = 0.0f;
    void Start() override { startValue = value; }
    void Refresh() {}
};

}  // namespace effects

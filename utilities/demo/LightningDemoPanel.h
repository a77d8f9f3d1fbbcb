#pragma once
// The lightning demo panel: eleven sliders, a seed field, a projection toggle and two draggable
// screen markers. A press of Space or the create button emits a seeded batch of bolts between the
// markers through a bolt emitter, spread over the chosen duration, and reports how long that took.

#include <vector>
#include <string>

#include "effects/lightning/LightningBolt.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Behaviour;
class Graphic;
class InputField;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace effects {
class LightningBoltEmitter;
}  // namespace effects

namespace utilities {

class LightningDemoPanel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningDemoPanel, engine::MonoBehaviour>& c);
    static constexpr float kMinLifetime = 1.0f / 30.0f;

    int seed = 0;
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    engine::Ref<effects::LightningBoltEmitter> emitter;
    engine::Ref<engine::Behaviour> disabledAtStart;
    engine::Ref<engine::Slider> generationsSlider;
    engine::Ref<engine::Slider> countSlider;
    engine::Ref<engine::Slider> durationSlider;
    engine::Ref<engine::Slider> chaosSlider;
    engine::Ref<engine::Slider> trunkWidthSlider;
    engine::Ref<engine::Slider> forkednessSlider;
    engine::Ref<engine::Slider> glowIntensitySlider;
    engine::Ref<engine::Slider> glowWidthSlider;
    engine::Ref<engine::Slider> fadeSlider;
    engine::Ref<engine::Slider> growthSlider;
    engine::Ref<engine::Slider> distanceSlider;
    // One per slider, in the sliders' order.
    std::vector<engine::Ref<engine::Text>> valueLabels;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Transform> startMarker;
    engine::Ref<engine::Transform> endMarker;
    engine::Ref<engine::InputField> seedInput;
    engine::Ref<engine::Graphic> hint;
    engine::Ref<engine::Toggle> orthographicToggle;

    void Start() override;
    void Update() override;

    // Value-changed handlers of the sliders.
    void GenerationsChanged(float) { UpdateLabels(); }
    void CountChanged(float) { UpdateLabels(); }
    void DurationChanged(float) { UpdateLabels(); }
    void ChaosChanged(float) { UpdateLabels(); }
    void TrunkWidthChanged(float) { UpdateLabels(); }
    void ForkednessChanged(float) { UpdateLabels(); }
    void GlowIntensityChanged(float) { UpdateLabels(); }
    void GlowWidthChanged(float) { UpdateLabels(); }
    void FadeChanged(float) { UpdateLabels(); }

    void UpdateLabels();
    void CreateBolts();
    void MoveStartMarker();
    void MoveEndMarker();
    void SetOrthographic();
    void CopySettings();
    void ClearSeed();
    void ShowStatus(double elapsedMilliseconds);

    // The text CopySettings puts on the clipboard.
    std::string SettingsText() const;
    // The records of the last batch as the emitter settled them (generator made, values clamped).
    const std::vector<effects::LightningBoltParameters>& lastBatch() const noexcept { return lastBatch_; }

private:
    std::vector<effects::LightningBoltParameters> lastBatch_;
};

}  // namespace utilities

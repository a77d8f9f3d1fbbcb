#pragma once
// The player's body temperature. The controller on the player object lists the temperature
// zones the player stands in (in entry order, a zone entered twice listed twice), moves the
// temperature each frame a fraction rate x delta time of the way towards the deepest zone's
// value (clamped to MinTemperature..MaxTemperature), drives its screen effect by a curve of the
// temperature, and sends the damage another curve gives (per second, times the frame's delta
// time) to its own object as the Damage message. Every change is announced through the
// class-wide Changed event.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "shell/rules/RuleNames.h"
#include "shell/rules/ScreenEffects.h"

namespace engine {
class Transform;
}

namespace game {

class TemperatureZone;

class TemperatureController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TemperatureController, engine::MonoBehaviour>& c);

    using ChangedHandler = engine::Delegate<void(float)>;

    std::vector<engine::Ref<TemperatureZone>> Zones;
    engine::Ref<IntensityEffect> ScreenEffect;
    std::string DamageMessage{rule_names::DamageMessage};
    float StartTemperature = 36.6f;
    // Approach factors per second: cooling at or above the target, warming below it.
    float CoolingRate = 0.1f;
    float WarmingRate = 0.1f;
    // Temperature -> damage per second (values <= 0: none). A curve without keys is unset.
    engine::AnimationCurve DamageCurve;
    // Temperature -> screen-effect intensity; the effect is on above 0.1.
    engine::AnimationCurve ScreenEffectCurve;
    float MinTemperature = -20.0f;
    float MaxTemperature = 45.0f;
    float Temperature = 0.0f;

    // The new temperature after every change. A raise walks the handlers as they were when it
    // began, so a handler may remove itself.
    static void AddChangedHandler(const ChangedHandler& handler);
    static void RemoveChangedHandler(const ChangedHandler& handler);
    static int ChangedHandlerCount() noexcept { return changed_.count(); }
    // No handlers (the stand-in's reset).
    static void ResetStatics();

    // Ancestors of the transform: 0 for a root.
    static int HierarchyDepth(const engine::Transform* transform);

    void AddZone(TemperatureZone* zone);
    // The first occurrence only.
    void RemoveZone(TemperatureZone* zone);
    // Unclamped: a pickup may take the temperature above MaxTemperature.
    void AddDelta(float delta);
    // One frame's move towards the target.
    void ApproachTemperature(float target);

    void Start() override;
    void Update() override;

private:
    static void RaiseChanged(float temperature);
    // Names what is missing once, while it stays missing.
    bool HasItsParts();

    static inline ChangedHandler changed_;
    bool reportedMissing_ = false;
};

}  // namespace game

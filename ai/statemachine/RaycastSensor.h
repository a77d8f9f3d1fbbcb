#pragma once
// An agent's sight. Targets whose colliders are inside the sensor's trigger are candidates;
// each frame a ray from Eye to each candidate's aim point (against ObstacleMask, triggers
// ignored) tells whether the line is clear. A target is seen at its first clear frame and lost
// only after it has been blocked, or out of the trigger, for more than LoseDelay seconds; one
// clear frame resets that time. Without an Eye the sensor does nothing.
//
// With the default ObstacleMask (every layer) a target's own collider on the ray blocks too, so
// scenes set the mask to their obstacle layers. A destroyed target leaves every set without an
// event.

#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"

namespace engine {
class Collider;
}

namespace ai {

class SensorTarget;

class RaycastSensor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RaycastSensor, engine::MonoBehaviour>& c);
    using Handler = engine::Delegate<void(SensorTarget*)>;

    RaycastSensor() = default;
    // A copy takes the settings; what the original sees is its own.
    RaycastSensor(const RaycastSensor& other)
        : engine::MonoBehaviour(other), LoseDelay(other.LoseDelay), ObstacleMask(other.ObstacleMask), Eye(other.Eye) {}

    void AddTargetSeenHandler(const Handler& handler) { TargetSeen += handler; }
    void RemoveTargetSeenHandler(const Handler& handler) { TargetSeen -= handler; }
    void AddTargetLostHandler(const Handler& handler) { TargetLost += handler; }
    void RemoveTargetLostHandler(const Handler& handler) { TargetLost -= handler; }

    bool CanSee(const SensorTarget* target) const;
    bool InRangeOf(const SensorTarget* target) const;
    const std::vector<engine::Ref<SensorTarget>>& InRange() const noexcept { return inRange_; }
    const std::vector<engine::Ref<SensorTarget>>& Visible() const noexcept { return visible_; }
    // Seconds of not seeing the target without a break; 0 when it is not counted.
    float BlockedTime(const SensorTarget* target) const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;
    void OnDrawGizmos() override;

    float LoseDelay = 2.0f;
    int ObstacleMask = -1;
    engine::Ref<engine::Transform> Eye;

private:
    float& BlockedEntry(SensorTarget* target);
    void ForgetBlocked(const SensorTarget* target);
    void Lose(SensorTarget* target);

    Handler TargetSeen;
    Handler TargetLost;
    std::vector<engine::Ref<SensorTarget>> inRange_;
    std::vector<engine::Ref<SensorTarget>> visible_;
    std::vector<std::pair<engine::Ref<SensorTarget>, float>> blocked_;
    std::vector<engine::Ref<SensorTarget>> drop_;
    std::vector<engine::Ref<SensorTarget>> candidates_;  // this frame's walk over inRange_
};

}  // namespace ai

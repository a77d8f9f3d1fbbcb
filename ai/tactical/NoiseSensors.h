#pragma once
// What the tactical AI learns without seeing.
//
// PlayerNoiseEmitter, on the first-person player: every NoiseInterval the player's speed (at least
// MinNoiseSpeed) alerts every soldier within NoiseRadiusBySpeed(speed) (6 m at 1.5 m/s, 12 m from
// 3 m/s on); every attack the player starts makes every registered record within ShotNoiseRadius
// hear it, any team, alive or dead.
//
// PresenceSensor, on a registered object: every ScanInterval it counts the live members of the
// watched teams (empty: the own team) within Radius; the object is a live target only while the
// count is positive (1 with one member, 3 with two), and a positive count refreshes every
// combatant's enemies.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {
class fp_FirstPersonController;
class fp_PlayerEventHandler;
}  // namespace fp

namespace ai {

class AgentPerception;

class PlayerNoiseEmitter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerNoiseEmitter, engine::MonoBehaviour>& c);

    void OnEnable() override;
    void OnDisable() override;

    void OnAttackStarted();
    engine::IEnumerator NoiseLoop();

    float NoiseInterval = 0.5f;
    float MinNoiseSpeed = 0.5f;
    float ShotNoiseRadius = 20.0f;
    engine::AnimationCurve NoiseRadiusBySpeed = engine::AnimationCurve::Linear(0.0f, 0.0f, 3.0f, 12.0f);
    engine::Ref<fp::fp_FirstPersonController> Controller;

private:
    engine::Ref<fp::fp_PlayerEventHandler> hub_;
    engine::Coroutine loop_;
};

class PresenceSensor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PresenceSensor, engine::MonoBehaviour>& c);

    void Awake() override;
    void Update() override;
    void OnDrawGizmos() override;

    // Only the squared radius the scan uses changes.
    void SetRadius(float r) noexcept { RadiusSquared = r * r; }
    void Scan();

    float ScanInterval = 2.0f;
    float ScanTimer = 0.0f;
    std::vector<int> WatchedTeams;
    float Radius = 5.0f;
    float RadiusSquared = 25.0f;
    int WeightPerMember = 2;
    engine::Ref<AgentPerception> Perception;
    bool DrawGizmo = false;
    bool AlwaysDrawGizmo = false;
    int Count = -1;

private:
    std::vector<engine::Transform*> members_;
};

}  // namespace ai

#pragma once
// The Outpost's fight: two soldiers of the enemy team at the range's north end, each with a low
// wall and its cover node, asleep until the player steps onto the range's alarm; awake, they see
// the player, run to their cover and fire from it. The player's pistol takes a point of health per
// hit. A medical kit lies beside the firing spot.

#include <array>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ai {
class AgentCore;
class AgentGun;
class AgentHealth;
}  // namespace ai

namespace demo {

class DemoLog;

// What a soldier did, kept past its death (its object is destroyed when it dies).
struct SoldierTally {
    std::string name;
    bool inCover = false;
    int covers = 0;       // times it reached cover
    int shots = 0;        // rounds it fired
    int coverShots = 0;   // of which from cover
    int hits = 0;         // hits it took
    float health = 0.0f;  // after the last hit
    bool dead = false;
};

// On a soldier's root: logs it reaching and leaving cover, each round it fires, each hit it takes
// (the bullets' damage message climbs from the chest to here after the chest's receiver has
// counted it) and its death.
class SoldierLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SoldierLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    engine::Ref<ai::AgentCore> core;
    engine::Ref<ai::AgentGun> gun;
    engine::Ref<ai::AgentHealth> health;
    engine::Ref<engine::Transform> chest;
    std::shared_ptr<SoldierTally> tally = std::make_shared<SoldierTally>();

    void Start() override;
    void LateUpdate() override;
    void Damage(float amount);

private:
    int rounds_ = 0;
};

// The squad's order: no round leaves a gun before its soldier is in cover.
class HoldFireOutOfCover : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<HoldFireOutOfCover, engine::MonoBehaviour>& c);
    engine::Ref<ai::AgentCore> core;
    void Update() override;
};

class OutpostFight {
public:
    static constexpr const char* SoldierDownVariables[2] = {"SoldierADown", "SoldierBDown"};
    static constexpr float SoldierHealth = 3.0f;  // three pistol hits
    static constexpr float SoldierShotDamage = 1.0f;
    static constexpr float MedkitHealth = 10.0f;
    static constexpr int WallLayer = 8;  // the soldiers see and shoot through everything else

    // Where the player stands to fight, where the alarm lies on the way there, the soldiers'
    // cover nodes and the medical kit.
    static const engine::Vector3 FightSpot;
    static const engine::Vector3 Alarm;
    static const std::array<engine::Vector3, 2> CoverNodes;
    static const engine::Vector3 Medkit;
    // The hound's den beside the walk to the Warden; two pistol hits kill it.
    static const engine::Vector3 HoundDen;
    static constexpr float HoundHealth = 2.0f;
    static constexpr const char* HoundName = "Range Hound";

    // The cover nodes and the registry, before the player: the player's perception registers
    // with the registry as it wakes.
    static void StageCover();
    // The player's side in the fight, the soldiers, the alarm and the kit; the soldiers' ids
    // are listed with `removed` so that a continued game keeps the fallen gone.
    static void Stage(engine::GameObject* player, DemoLog& log);
};

}  // namespace demo

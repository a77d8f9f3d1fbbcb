#pragma once
// Soldiers brought in by waves: every prefab of the current wave at a random spawn point, each told
// its spawner, the living counted down as their cores report their deaths, the next wave a pause
// after the last death. And a one-off change of an agent's team after a delay.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentPerception;

class AgentWaveSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentWaveSpawner, engine::MonoBehaviour>& c);

    struct Wave {
        std::vector<engine::Ref<engine::GameObject>> prefabs;
    };

    void Start() override { countdown = firstWaveDelay; }
    void Update() override;
    void OnDrawGizmos() override;

    void SpawnWave();
    void ReportDeath();
    void SkipWave();

    std::vector<Wave> waves;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int waveIndex = 0;
    int alive = 0;
    bool spawningEnabled = true;
    float countdown = 0.0f;
    float firstWaveDelay = 1.0f;
    float waveDelay = 3.0f;
    float scatter = 10.0f;
};

class DelayedTeamSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedTeamSwitch, engine::MonoBehaviour>& c);
    void Update() override;

    engine::Ref<AgentPerception> perception;
    float delay = 5.0f;
    int newTeam = 10;
};

}  // namespace ai

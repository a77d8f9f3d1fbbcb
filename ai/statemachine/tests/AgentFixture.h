#pragma once
// Small scenes for the state-machine tests: a floor with its navigation mesh, agents built
// inactive and woken together (as a scene wakes them), targets to see and to chase.

#include <string>

#include <gtest/gtest.h>

#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "ai/statemachine/StateMachineRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace ai::testing {

class AgentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
    }

    // A box collider of that size centred at `center`.
    static engine::GameObject* Box(const std::string& name, engine::Vector3 center, engine::Vector3 size, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(center);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }

    // A 60 x 60 floor whose top is at `height`, with its mesh built.
    static void Floor(float height = 0.0f) {
        Box("Floor", engine::Vector3(0.0f, height - 0.5f, 0.0f), engine::Vector3(60.0f, 1.0f, 60.0f));
        ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
    }

    // The point of the mesh under p.
    static engine::Vector3 OnMesh(engine::Vector3 p) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(p, hit, 50.0f, engine::NavMesh::AllAreas));
        return hit.position;
    }

    // An inactive object at p: add its parts, then Wake it.
    static engine::GameObject* Inactive(const std::string& name, engine::Vector3 p = engine::Vector3::zero) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->setPosition(p);
        return go;
    }

    // An inactive object on the mesh under p with its navigation agent.
    static engine::NavMeshAgent* Walker(const std::string& name, engine::Vector3 p) {
        return Inactive(name, OnMesh(p))->AddComponent<engine::NavMeshAgent>();
    }

    // A sensor looking from the object's own position, blocked by walls on kWallLayer only.
    static constexpr int kWallLayer = 8;
    static RaycastSensor* Eyes(engine::GameObject* go) {
        auto* sensor = go->AddComponent<RaycastSensor>();
        sensor->Eye = go->transform();
        sensor->ObstacleMask = 1 << kWallLayer;
        return sensor;
    }

    // The machine added last, starting in `initial` (current and initial), then woken.
    template <class State>
    static StateMachine* Wake(engine::GameObject* go, State* initial) {
        auto* machine = go->AddComponent<StateMachine>();
        machine->InitialState = initial;
        machine->CurrentState = initial;
        go->SetActive(true);
        return machine;
    }

    // A target the sensor can see: a capsule collider with a SensorTarget, on layer `layer`.
    static SensorTarget* Target(const std::string& name, engine::Vector3 p, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(p);
        go->AddComponent<engine::CapsuleCollider>();
        return go->AddComponent<SensorTarget>();
    }

    // The first seed whose first Random::value() is below (or, when `below` is false, above) the
    // threshold.
    static void SeedSoThatValue(bool below, float threshold) {
        for (int seed = 1; seed < 1000; ++seed) {
            engine::Random::InitState(seed);
            const float v = engine::Random::value();
            if (below ? v < threshold : v > threshold) {
                engine::Random::InitState(seed);
                return;
            }
        }
        FAIL() << "no seed found";
    }
};

}  // namespace ai::testing

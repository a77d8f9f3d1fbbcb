/*
 * Lets tactical tests drive an AgentCore without real pathfinding. The fake mover answers queries
 * from plain public fields and keeps what it is told, and the other fakes count or store their
 * calls, so a test plants the inputs, calls or steps the agent, then reads the fields. The fixture
 * makes the target registry first and the soldiers after it. A soldier is built inactive, may be
 * given a body and field values, and comes to life at Wake, so whatever the core reads while
 * starting up has to be set before that.
 */
#pragma once
// Small stand-ins for the soldier's parts, for the tactical tests: a mover whose path figures the
// test sets, a perception that records what it is told, a behaviour that counts its calls, a
// receiver of strikes, and a fixture that builds the registry and soldiers.

#include <string>
#include <vector>

#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentBehaviourBase.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"

namespace ai::testing {

// Setters and getters share the same fields, so a test can read what the agent set as well as
// plant what the agent will see. Nothing here moves the object: a test that wants the soldier
// elsewhere sets its transform itself.
class FakeMover : public AgentMover {
public:
    static void Describe(engine::reflection::ClassBuilder<FakeMover, AgentMover>& c) {}
    void Init(engine::GameObject* owner) override { inits.push_back(owner); }
    // Keeps goals in call order, repeats included. Neither arrived nor remaining changes with a
    // new goal, so a test that leaves arrived true has the agent arriving at once.
    void SetDestination(engine::Vector3 goal) override { destinations.push_back(goal); }
    bool HasArrived() const override { return arrived; }
    bool IsPathPartial() const override { return partial; }
    engine::Vector3 Velocity() const override { return velocity; }
    bool PathPending() const override { return pathPending; }
    bool HasPath() const override { return hasPath; }
    std::vector<engine::Vector3> GetNavMeshVertices() const override { return {}; }
    void SetSpeed(float value) override { speed = value; }
    float GetSpeed() const override { return speed; }
    void SetAcceleration(float value) override { acceleration = value; }
    float GetAcceleration() const override { return acceleration; }
    void SetStoppingDistance(float value) override { stoppingDistance = value; }
    float GetStoppingDistance() const override { return stoppingDistance; }
    float RemainingDistance() const override { return remaining; }
    bool IsOnOffMeshLink() const override { return onLink; }
    // Only counts; onLink keeps its value until the test clears it.
    void CompleteOffMeshLink() override { ++linksCompleted; }
    void Stop() override { stopped = true; }
    void Resume() override { stopped = false; }
    bool HasNextOffMeshLink() const override { return false; }

    std::vector<engine::GameObject*> inits;
    std::vector<engine::Vector3> destinations;
    engine::Vector3 velocity;
    // Starts below zero, so a speed of 0 set by the agent can be told from no speed set at all.
    float speed = -1.0f;
    float acceleration = 0.0f;
    float stoppingDistance = 0.0f;
    // Starts far above the 4 m and 5 m arrival distances the behaviour tests work with, so a
    // behaviour that waits for a short path sees one only after the test lowers this.
    float remaining = 100.0f;
    bool arrived = false;
    bool pathPending = false;
    bool hasPath = true;
    bool partial = false;
    bool onLink = false;
    bool stopped = false;
    int linksCompleted = 0;
};

class FakePerception : public AgentPerception {
public:
    static void Describe(engine::reflection::ClassBuilder<FakePerception, AgentPerception>& c) {}
    // Counts every change of its enemy list the registry makes, whole or by one record.
    void SetEnemies(std::span<const RegisteredTarget> enemies) override {
        // The base runs first, so the real enemy list stays in use. The count goes up by one per
        // call, not per record: a list of three adds 1, three single additions add 3.
        AgentPerception::SetEnemies(enemies);
        ++enemyLists;
    }
    void AddEnemy(const RegisteredTarget& enemy) override {
        AgentPerception::AddEnemy(enemy);
        ++enemyLists;
    }
    void RemoveEnemy(int id) override {
        // Counted even when the id is not in the list.
        AgentPerception::RemoveEnemy(id);
        ++enemyLists;
    }
    // Does not call the base, so the noise is recorded and the perception's own response to it is
    // left out.
    void HearNoise(engine::Vector3 position) override { heard.push_back(position); }
    std::vector<engine::Vector3> heard;
    int enemyLists = 0;
};

// Counts the agent's calls.
class CountingBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<CountingBehaviour, AgentBehaviourBase>& c) {}
    void Think() override { ++thinks; }
    void Tick() override { ++ticks; }
    void Stop() override { ++stops; }
    int thinks = 0;
    int ticks = 0;
    int stops = 0;
};

// Takes the strike's damage message and the soldier's death message.
class MessageReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MessageReceiver, engine::MonoBehaviour>& c) {
        // Each handler is registered under a string equal to its method name; renaming one means
        // changing both.
        c.method("Damage", &MessageReceiver::Damage);
        c.method("OnAgentDeath", &MessageReceiver::OnAgentDeath);
        c.method("ReportDeath", &MessageReceiver::ReportDeath);
        c.method("Throw", &MessageReceiver::Throw);
        c.method("Drop", &MessageReceiver::Drop);
    }
    void Damage(float amount) { damage.push_back(amount); }
    void OnAgentDeath() { ++deaths; }
    void ReportDeath() { ++reports; }
    void Throw(engine::Vector3 target) { thrown.push_back(target); }
    void Drop() { ++drops; }
    std::vector<float> damage;
    std::vector<engine::Vector3> thrown;
    int deaths = 0;
    int reports = 0;
    int drops = 0;
};

class TacticalTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Created before a test body can make a soldier, so the registry is already there when one
        // wakes.
        registry = engine::GameObject::Create("registry")->AddComponent<AgentTargetRegistry>();
    }

    // An inactive soldier with a fake mover and its core: set inspector values, then Wake.
    struct Soldier {
        engine::GameObject* object = nullptr;
        FakeMover* mover = nullptr;
        AgentCore* core = nullptr;
    };
    static Soldier MakeSoldier(engine::Vector3 position = engine::Vector3::zero, std::string name = "soldier") {
        Soldier s;
        s.object = engine::GameObject::Create(std::move(name));
        // Has to come before the components are added: on an active object the core could start
        // with default values before the test had set its own.
        s.object->SetActive(false);
        s.object->transform()->setPosition(position);
        s.mover = s.object->AddComponent<FakeMover>();
        s.core = s.object->AddComponent<AgentCore>();
        return s;
    }
    static void Wake(const Soldier& s) { s.object->SetActive(true); }

    // A body model under the soldier and its driver (an Animator without a controller).
    static AgentAnimationDriver* GiveBody(Soldier& s) {
        engine::GameObject* body = engine::GameObject::Create("body");
        body->transform()->SetParent(s.object->transform());
        auto* driver = s.object->AddComponent<AgentAnimationDriver>();
        // Core and driver point at each other, and both links are made by hand here. Call this
        // before Wake, so that neither starts without the other.
        driver->Agent = s.core;
        driver->Body = body->transform();
        driver->Animator = body->AddComponent<engine::Animator>();
        s.core->AnimationDriver = driver;
        return driver;
    }

    // A box on the wall layer, which tests put in the registry's sight mask.
    static constexpr int kWallLayer = 8;
    // The position is the box's centre and the size its full extent: a wall at z = 2 with a depth
    // of 0.5 fills z from 1.75 to 2.25.
    static void MakeWall(engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject* wall = engine::GameObject::Create("wall");
        // This is a layer index; its bit in a mask is 1 << 8 = 256.
        wall->setLayer(kWallLayer);
        wall->transform()->setPosition(at);
        wall->AddComponent<engine::BoxCollider>()->setSize(size);
    }

    static engine::Transform* MakePoint(engine::Vector3 position, std::string name = "point") {
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        go->transform()->setPosition(position);
        return go->transform();
    }

    AgentTargetRegistry* registry = nullptr;
};

}  // namespace ai::testing

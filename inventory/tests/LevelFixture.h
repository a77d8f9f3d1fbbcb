#pragma once
// A small level for the level pieces' tests: a stand-in player (the first-person hub on a root
// tagged as the player, a box body on layer 30, and a probe answering Position, Platform and
// Interactable and recording the ForceImpact pushes) and helpers for boxes and waypoints. One
// physics step per frame of 0.02 s.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp::testing {

class PlayerStandIn : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerStandIn, fp_Component>& c) {
        c.method("get_Value_Position", &PlayerStandIn::get_Value_Position);
        c.method("set_Value_Position", &PlayerStandIn::set_Value_Position);
        c.method("get_Value_Platform", &PlayerStandIn::get_Value_Platform);
        c.method("get_Value_Interactable", &PlayerStandIn::get_Value_Interactable);
        c.method("set_Value_Interactable", &PlayerStandIn::set_Value_Interactable);
        c.method("Receive_ForceImpact", &PlayerStandIn::Receive_ForceImpact);
    }
    engine::Vector3 get_Value_Position() { return transform()->position(); }
    void set_Value_Position(engine::Vector3 v) { transform()->setPosition(v); }
    engine::Transform* get_Value_Platform() { return Platform; }
    fp_Interactable* get_Value_Interactable() { return Using; }
    void set_Value_Interactable(fp_Interactable* v) { Using = v; }
    void Receive_ForceImpact(engine::Vector3 v) { Pushes.push_back(v); }

    engine::Transform* Platform = nullptr;
    fp_Interactable* Using = nullptr;
    std::vector<engine::Vector3> Pushes;
};

class LevelFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override;
    static engine::GameObject* Box(const std::string& name, engine::Vector3 center, engine::Vector3 size, int layer = 0);
    // A player standing with its feet at `feet`; its body is 1 x 2 x 1.
    void MakePlayer(engine::Vector3 feet);
    static void Steps(int n) { engine::Runtime::step(n); }

    engine::GameObject* player = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    PlayerStandIn* standIn = nullptr;
    engine::BoxCollider* body = nullptr;
};

}  // namespace fp::testing

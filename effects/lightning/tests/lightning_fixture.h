#pragma once
// A clean engine and lightning state per test, a bolt script with both lightning materials, and
// seeded records.

#include <memory>

#include <gtest/gtest.h>

#include "effects/lightning/LightningBolt.h"
#include "effects/lightning/LightningBoltScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace effects::testing {

class LightningTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LightningState::Reset();
        LightningState::SetSeedSource([] { return 1234; });
        LightningShaders::Ensure();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LightningState::Reset();
    }

    template <class T = LightningBoltScript>
    static T* MakeScript(const char* name = "Bolts", bool start = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        T* script = go->AddComponent<T>();
        script->LightningMaterial = engine::Ref<engine::Material>(
            engine::Material::Create(engine::Shader::Find(LightningShaders::Glow)));
        script->LightningMaterialNoGlow = engine::Ref<engine::Material>(
            engine::Material::Create(engine::Shader::Find(LightningShaders::NoGlow)));
        if (start) engine::Runtime::step();  // Start: the material instances and the mesh renderer
        return script;
    }

    // A record from (0,0,0) to (10,0,0) with its own seeded generator.
    static LightningBoltParameters Record(int generations, float forkedness = 0.0f, int seed = 7) {
        LightningBoltParameters p;
        p.Start = engine::Vector3(0, 0, 0);
        p.End = engine::Vector3(10, 0, 0);
        p.Generations = generations;
        p.Forkedness = forkedness;
        p.ChaosFactor = 0.1f;
        p.TrunkWidth = 0.2f;
        p.LifeTime = 1.0f;
        p.FadePercent = 0.15f;
        p.Random = std::make_shared<engine::SystemRandom>(seed);
        return p;
    }

    // Runs Setup on a fresh bolt of the script with one record and answers the bolt.
    static LightningBolt* Generate(LightningBoltScript& script, LightningBoltParameters& record) {
        script.CreateLightningBolt(&record);
        return script.activeBolts().back();
    }
};

}  // namespace effects::testing

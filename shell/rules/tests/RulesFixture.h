#pragma once
// What the rules' tests share: trigger colliders to enter zones with, a receiver that records the
// Damage messages it gets, and a temperature controller with straight-line curves.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "shell/rules/RuleNames.h"
#include "shell/rules/ScreenEffects.h"
#include "shell/rules/TemperatureController.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {

// Records the amounts of the Damage messages reaching its object.
struct DamageRecorder : engine::MonoBehaviour {
    static void Describe(engine::reflection::ClassBuilder<DamageRecorder, engine::MonoBehaviour>& c) {
        c.method("Damage", &DamageRecorder::Damage);
    }
    void Damage(float amount) { amounts.push_back(amount); }
    std::vector<float> amounts;
};

class RulesTest : public ShellTest {
protected:
    // An object with a box collider, tagged and on a layer, standing for what enters a zone.
    static engine::Collider* Body(const std::string& name, std::string_view tag = rule_names::PlayerTag, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->setTag(std::string(tag));
        go->setLayer(layer);
        return go->AddComponent<engine::BoxCollider>();
    }
    // A controller on `go` with a frost effect, the effect curve `effect` flat and the damage
    // curve `damage` flat (per second), started.
    static TemperatureController* Controller(engine::GameObject* go, float damage = 0.0f, float effect = 0.0f) {
        auto* c = go->AddComponent<TemperatureController>();
        c->ScreenEffect = go->AddComponent<FrostEffect>();
        c->DamageCurve = engine::AnimationCurve::Constant(-100.0f, 100.0f, damage);
        c->ScreenEffectCurve = engine::AnimationCurve::Constant(-100.0f, 100.0f, effect);
        return c;
    }
};

}  // namespace game::testing

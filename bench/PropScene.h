#pragma once
// The benchmarks' scene of 500 colliders: a 100 x 100 floor and 499 boxes, spheres and capsules
// scattered over it (the same layout every run: the random sequence starts from its reset seed).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace bench {

inline engine::BoxCollider* Box(engine::Vector3 center, engine::Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create("Box");
    go->transform()->setPosition(center);
    engine::BoxCollider* box = go->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    return box;
}

inline void BuildPropScene() {
    using engine::Random;
    using engine::Vector3;
    Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f));
    for (int i = 1; i < 500; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Prop");
        go->transform()->setPosition(
            Vector3(Random::Range(-48.0f, 48.0f), Random::Range(0.5f, 3.0f), Random::Range(-48.0f, 48.0f)));
        switch (i % 3) {
            case 0:
                go->AddComponent<engine::BoxCollider>()->setSize(Vector3(1.0f, Random::Range(0.5f, 2.0f), 1.0f));
                break;
            case 1:
                go->AddComponent<engine::SphereCollider>()->setRadius(Random::Range(0.3f, 0.8f));
                break;
            default:
                go->AddComponent<engine::CapsuleCollider>();
                break;
        }
    }
}

}  // namespace bench

#pragma once
// Small scenes for the character tests, built in code.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace utilities::testing {

inline engine::BoxCollider* Box(const std::string& name, engine::Vector3 centre, engine::Vector3 size,
                                engine::Quaternion rotation = engine::Quaternion::identity) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPositionAndRotation(centre, rotation);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    return box;
}

// A camera tagged as the main one, optionally a child at a local position.
inline engine::Camera* MainCamera(engine::Transform* parent = nullptr,
                                  engine::Vector3 local = engine::Vector3(0, 0.8f, 0)) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(local);
    return camera;
}

}  // namespace utilities::testing

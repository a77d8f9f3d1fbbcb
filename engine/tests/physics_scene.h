#pragma once
// Small scenes for the physics and navigation tests, built in code.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"

namespace engine::testing {

// A box collider of the given size with its centre at `center`, optionally turned and on a layer.
inline BoxCollider* MakeBox(const std::string& name, Vector3 center, Vector3 size,
                            Quaternion rotation = Quaternion::identity, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(layer);
    go->transform()->SetPositionAndRotation(center, rotation);
    BoxCollider* box = go->AddComponent<BoxCollider>();
    box->setSize(size);
    return box;
}

// A 40 x 40 floor whose top face is at y = 0.
inline BoxCollider* MakeFloor(int layer = 0) {
    return MakeBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), Quaternion::identity, layer);
}

// A ramp rising toward +z at `degrees`, its foot on the floor at z = footZ, 20 long and 10 wide.
inline BoxCollider* MakeRamp(float degrees, float footZ) {
    const float length = 20.0f, thickness = 1.0f;
    // The top face's near edge touches the floor at footZ; the box hangs below its top face.
    const Quaternion tilt = Quaternion::AngleAxis(-degrees, Vector3::right);
    const Vector3 alongTop = tilt * Vector3::forward;
    const Vector3 downFromTop = tilt * Vector3::down;
    const Vector3 center = Vector3(0.0f, 0.0f, footZ) + alongTop * (length * 0.5f) + downFromTop * (thickness * 0.5f);
    return MakeBox("Ramp", center, Vector3(10.0f, thickness, length), tilt);
}

}  // namespace engine::testing

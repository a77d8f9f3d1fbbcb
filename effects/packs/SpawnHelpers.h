#pragma once
// Spawning as the effect scripts do: they hand Instantiate the all-zero rotation value, which
// is no rotation at all; it reads as identity, so an impact not turned afterwards stands upright.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace effects {

inline engine::GameObject* SpawnUnrotated(const engine::GameObject* original, engine::Vector3 position) {
    return engine::Object::Instantiate(original, position, engine::Quaternion::identity, nullptr);
}

}  // namespace effects

#pragma once
// Ancestry, name search and point conversion over the scene hierarchy.

#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace meshtools {

class TransformExtensions {
public:
    // t is ancestor or lies below it; stops at a root or at a transform that is its own parent.
    static bool IsSelfOrDescendantOf(const engine::Transform* t, const engine::Transform* ancestor);
    // Depth first, the transform before its children (inactive ones included); ordinal names.
    static engine::Transform* FindDescendant(engine::Transform* t, std::string_view name);
    // As FindDescendant, matching names that contain part; an empty part matches t. A missing
    // part is the argument-null error (std::invalid_argument).
    static engine::Transform* FindDescendantContaining(engine::Transform* t, std::optional<std::string_view> part);
    static engine::Vector3 LocalToWorld(const engine::Transform* t, engine::Vector3 point);
    static engine::Vector3 WorldToLocal(const engine::Transform* t, engine::Vector3 point);
};

}  // namespace meshtools

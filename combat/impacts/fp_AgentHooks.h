#pragma once
// Where bullets reach the AI agents without the framework knowing them: the agents' library
// fills these hooks (an alert around a point, damage to the agent receiver on a hit object);
// unset hooks do nothing. The engine's reset empties them.

#include <functional>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fp {

class fp_AgentHooks {
public:
    // Every agent strictly within the radius of the point hears it.
    using AlertHandler = std::function<void(engine::Vector3 point, float radius)>;
    // Damage to the agent receiver on the object, credited to the source; false when the object
    // has none.
    using DamageHandler = std::function<bool(engine::GameObject* hitObject, engine::Transform* source, float amount)>;

    static void SetAlertHandler(AlertHandler handler);
    static void SetDamageHandler(DamageHandler handler);
    static void AlertAgentsInRadius(engine::Vector3 point, float radius);
    static bool DamageReceiver(engine::GameObject* hitObject, engine::Transform* source, float amount);
    static void Reset();
};

}  // namespace fp

/*
 * Moves objects, alone or with their whole subtree, to a layer and tests layers against bit masks.
 * Both calls first make sure the collision rules are in place. A file-level flag remembers that,
 * and a reset hook clears it so the next run applies them again.
 */
#include "framework/utility/fp_Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/FrameHooks.h"

namespace fp {

namespace {
bool rulesSet = false;
void ForgetRules() { rulesSet = false; }
}  // namespace

void fp_Layer::EnsureCollisionRules() {
    if (rulesSet) return;
    // A local static, so the hook is added once even though the rules are set again after each
    // reset.
    static const bool hooked = [] {
        engine::detail::FrameHooks::AddReset(&ForgetRules);
        return true;
    }();
    (void)hooked;
    rulesSet = true;
    engine::Physics::IgnoreLayerCollision(30, 29);
    engine::Physics::IgnoreLayerCollision(29, 29);
    engine::Physics::IgnoreLayerCollision(22, 23);
}

void fp_Layer::SetLayer(engine::GameObject* obj, int layer, bool recursive) {
    EnsureCollisionRules();
    // The cast makes negative layers huge, so one comparison rejects both ends.
    if (static_cast<unsigned>(layer) >= 32u) {
        engine::Debug::LogError(kInvalidLayerError);
        return;
    }
    if (obj == nullptr) throw engine::NullReferenceException("fp_Layer.SetLayer: the object is null");
    obj->setLayer(layer);
    if (!recursive) return;
    for (engine::Transform* child : obj->transform()->children()) SetLayer(child->gameObject(), layer, true);
}

bool fp_Layer::IsExcluded(int layer, int mask) {
    EnsureCollisionRules();
    // Shift counts of 32 or more are undefined in C++; the layer is taken modulo 32.
    const unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    // Layer 33 tests bit 1, so mask 2 does not exclude it.
    return (static_cast<unsigned>(mask) & bit) == 0u;
}

}  // namespace fp

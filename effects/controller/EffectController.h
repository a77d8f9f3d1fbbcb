#pragma once
// EffectController: the root of every effect prefab. It holds the motion and collision settings
// its satellite scripts read, and it is their collision hub: HandleCollision switches the
// registered sub-objects (each after its own delay), raises CollisionEnter, then deactivates or
// destroys the effect as `afterCollision` says. Enabling it again restores the sub-objects to
// their look before the collision, so a pooled effect can be reused without a new copy.
//
// Satellites find their controller with FindEffectController: from the script's parent
// upwards, the first controller in an ancestor's subtree.

#include <array>
#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

enum class AfterCollisionMode { Deactivate = 0, Destroy = 1, DestroyAfterDelay = 2, None = 3 };

class EffectController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectController, engine::MonoBehaviour>& c);

    static constexpr int kListCapacity = 100;

    // The kind of effect (read by demo scenes; nothing here acts on it).
    int effectKind = 0;
    // The moving collider's radius: hit points are pulled back by it along the motion.
    float colliderRadius = 0.2f;
    // Radius of the area an area overlay covers, and the spread of random motion.
    float areaRadius = 0.0f;
    // Move along moveVector instead of toward the target.
    bool useMoveVector = false;
    // What the effect moves or aims toward.
    engine::Ref<engine::GameObject> target;
    // Direction of motion when useMoveVector is set.
    engine::Vector3 moveVector = engine::Vector3::forward;
    // Units per second.
    float moveSpeed = 1.0f;
    // Follow the target until it is reached.
    bool isHomingMove = false;
    // How far the effect flies; after that it reports a collision without a surface.
    float moveDistance = 20.0f;
    // Cleared to fade an effect of endless lifetime out smoothly; set to show it again.
    bool isVisible = true;
    // What happens to the effect after a collision (deactivation lets it be reused).
    AfterCollisionMode afterCollision = AfterCollisionMode::None;
    // Seconds before the effect deactivates itself, so its particles can die out.
    float deactivateDelay = 4.0f;
    // Seconds before the effect is destroyed.
    float destroyDelay = 10.0f;
    // The layers the effect's rays and areas hit.
    engine::LayerMask collisionLayers = -1;

    void HandleCollision(const CollisionInfo& info);
    // Append to a list; beyond 100 entries the call is refused with a logged error.
    // Answers whether the entry was stored.
    bool AddDeactivateOnCollision(engine::GameObject* obj, float delay);
    bool AddActivateOnCollision(engine::GameObject* obj, float delay);

    void AddCollisionEnterHandler(const CollisionHandler& handler) { collisionEnter_.value += handler; }
    void RemoveCollisionEnterHandler(const CollisionHandler& handler) { collisionEnter_.value -= handler; }
    void AddDeactivatedHandler(const DeactivatedHandler& handler) { deactivated_.value += handler; }
    void RemoveDeactivatedHandler(const DeactivatedHandler& handler) { deactivated_.value -= handler; }
    void RaiseDeactivated();

    // Timer targets, called by name through Invoke.
    void DeactivateNextObject();
    void ActivateNextObject();
    void DeactivateSelf();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    int deactivateCount() const noexcept { return state_->deactivate.count; }
    int activateCount() const noexcept { return state_->activate.count; }
    // Entries whose timers are running.
    int pendingSwitches() const noexcept {
        return static_cast<int>(state_->deactivate.pending.size() + state_->activate.pending.size());
    }
    bool selfDeactivationScheduled() const noexcept { return state_->selfDeactivationScheduled; }

private:
    struct Pending {
        double due;
        int index;
    };
    struct List {
        std::array<engine::Ref<engine::GameObject>, kListCapacity> objects;
        std::array<float, kListCapacity> delays{};
        int count = 0;
        // Entries waiting for their timer, earliest first: the k-th timer to fire switches the
        // k-th of them, so each entry switches after its own delay.
        std::vector<Pending> pending;
    };
    struct State {
        List deactivate;
        List activate;
        bool selfDeactivationScheduled = false;
    };

    bool add(List& list, engine::GameObject* obj, float delay);
    void schedule(List& list, const char* method);
    void switchNext(List& list, bool active);

    NotCopied<State> state_;
    NotCopied<CollisionHandler> collisionEnter_;
    NotCopied<DeactivatedHandler> deactivated_;
};

// The controller of a satellite script on `self`: from its parent upwards, the first
// EffectController that the ancestor's GetComponentInChildren finds (itself and its active
// descendants). Null from a root object, or when no ancestor's subtree holds one.
EffectController* FindEffectController(const engine::Component& self);

}  // namespace effects

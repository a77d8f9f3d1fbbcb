/*
 * Brings an object back after death or at its first awakening. Die starts a random delay, after
 * which PickSpawnPoint chooses a placement from the spawn points or the start position; a blocked
 * one leads to another delayed attempt. Spawn then activates the object and sends the reset
 * message, on which Reset reads the shared Placement and moves the object there. A static registry
 * keyed by collider id lets other code find a respawner and lets RespawnAll go through them.
 */
#include "combat/damage/fp_Respawner.h"

#include "combat/damage/fp_DamageNames.h"
#include "combat/damage/fp_SpawnPoint.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_GlobalEvent.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

namespace dn = damage_names;

namespace {

// Built on first use, which also registers the clearing hook exactly once.
std::unordered_map<int, engine::Ref<fp_Respawner>>& Registry() {
    static std::unordered_map<int, engine::Ref<fp_Respawner>> instances = [] {
        engine::detail::FrameHooks::AddReset(&fp_Respawner::ClearInstances);
        std::unordered_map<int, engine::Ref<fp_Respawner>> map;
        map.reserve(100);
        return map;
    }();
    return instances;
}

}  // namespace

void fp_Respawner::Describe(engine::reflection::ClassBuilder<fp_Respawner, engine::MonoBehaviour>& c) {
    using C = fp_Respawner;
    c.field("SpawnMode", &C::SpawnMode);
    c.field("SpawnPointTag", &C::SpawnPointTag);
    c.field("ObstructionSolver", &C::ObstructionSolver);
    c.field("ObstructionRadius", &C::ObstructionRadius);
    c.field("MinRespawnTime", &C::MinRespawnTime);
    c.field("MaxRespawnTime", &C::MaxRespawnTime);
    c.field("LastRespawnTime", &C::LastRespawnTime);
    c.field("SpawnOnAwake", &C::SpawnOnAwake);
    c.field("SpawnSound", &C::SpawnSound);
    c.field("SpawnFX", &C::SpawnFX);
    c.field("InitialPosition", &C::InitialPosition);
    c.field("InitialRotation", &C::InitialRotation);
    c.method(dn::kDie, &C::Die);
    c.method(dn::kReset, &C::Reset);
    c.method("PickSpawnPoint", &C::PickSpawnPoint);
    c.method("Spawn", static_cast<void (C::*)()>(&C::Spawn));
}

std::unordered_map<int, engine::Ref<fp_Respawner>>& fp_Respawner::Instances() { return Registry(); }

void fp_Respawner::ClearInstances() { Registry().clear(); }

void fp_Respawner::Awake() {
    audio_ = GetComponent<engine::AudioSource>();
    InitialPosition = transform()->position();
    InitialRotation = transform()->rotation();
    Placement = fp_Placement(InitialPosition, InitialRotation);
    if (SpawnMode == SamePosition) SpawnPointTag.clear();
    if (SpawnOnAwake) {
        // Mutes the first spawn only: PlaySpawnEffects clears the flag. If that spawn is blocked,
        // the object stays inactive and the flag stays set until an attempt succeeds.
        suppressEffects_ = true;
        fp_Utility::Activate(gameObject(), false);
        PickSpawnPoint();
    }
}

void fp_Respawner::OnEnable() {
    if (registered_) return;
    engine::Collider* collider = GetComponent<engine::Collider>();
    // The registry key is the collider's id, so an object without a collider of its own can enter
    // only through GetByCollider.
    if (!collider) return;
    registered_ = true;
    Registry()[collider->GetInstanceID()] = this;
}

void fp_Respawner::OnLevelWasLoaded(int) { ClearInstances(); }

bool fp_Respawner::IsDead() const { return false; }

// Also serves as the retry after a blocked attempt, which therefore waits a full random delay
// again. The handle is kept so that Spawn can cancel the pending attempt.
void fp_Respawner::Die() {
    fp_Timer::In(engine::Random::Range(MinRespawnTime, MaxRespawnTime),
                 fp_Timer::Callback::Method(this, &fp_Respawner::PickSpawnPoint), &respawnTimer_.value);
}

void fp_Respawner::ScheduleAttempt() { Die(); }

void fp_Respawner::PickSpawnPoint() {
    if (SpawnMode != SamePosition && !fp_SpawnPoint::SpawnPoints().empty()) {
        // Here the obstruction radius and this object go into the search itself, so a placement
        // that comes back is used without a further test; none means waiting for the next attempt.
        if (ObstructionSolver == AdjustPlacement) {
            std::shared_ptr<fp_Placement> p =
                fp_SpawnPoint::GetRandomPlacement(SpawnPointTag, ObstructionRadius, transform());
            if (!p) {
                ScheduleAttempt();
                return;
            }
            Placement = *p;
            Spawn();
            return;
        }
        std::shared_ptr<fp_Placement> p = fp_SpawnPoint::GetRandomPlacement(SpawnPointTag, 0.0f);
        if (!p) {
            // The spawn points are gone: the start placement from now on.
            Placement = fp_Placement();
            SpawnMode = SamePosition;
            SpawnAtStartPlacement();
            return;
        }
        Placement = *p;
        // Without adjustment the picked point is taken as it stands. If it is blocked, the next
        // attempt draws a point anew rather than waiting for this one.
        if (Placement.IsObstructed(ObstructionRadius, transform()))
            ScheduleAttempt();
        else
            Spawn();
        return;
    }
    SpawnAtStartPlacement();
}

void fp_Respawner::SpawnAtStartPlacement() {
    // Starts afresh on each attempt, so the random walk of a failed adjustment does not carry over
    // into the next.
    Placement = fp_Placement(InitialPosition, InitialRotation);
    if (!Placement.IsObstructed(ObstructionRadius, transform())) {
        Spawn();
        return;
    }
    if (ObstructionSolver == AdjustPlacement &&
        fp_Placement::AdjustPosition(Placement, ObstructionRadius, 1000, transform())) {
        Spawn();
        return;
    }
    ScheduleAttempt();
}

void fp_Respawner::Spawn(engine::Vector3 position, engine::Quaternion rotation) {
    Placement.Position = position;
    Placement.Rotation = rotation;
    Spawn();
}

void fp_Respawner::Spawn() {
    // Back now: an attempt still pending (from the death, when brought back early) must not
    // spawn the living object again.
    respawnTimer_.value.Cancel();
    LastRespawnTime = engine::Time::time();
    // Activation comes first, so that the effects and the reset message meet an active object.
    fp_Utility::Activate(gameObject(), true);
    PlaySpawnEffects();
    // In multiplayer the master announces the placement while it still holds the chosen spot.
    if (fp_Gameplay::IsMultiplayer && fp_Gameplay::IsMaster())
        fp_GlobalEvent<engine::Transform*, fp_Placement>::Send(dn::kRespawnEvent, transform()->root(), Placement);
    gameObject()->SendMessage(dn::kReset, engine::SendMessageOptions::RequireReceiver);
    // Must follow the reset message: Reset reads Placement, and restoring it earlier would send
    // the object to its start position instead.
    Placement = fp_Placement(InitialPosition, InitialRotation);
}

void fp_Respawner::PlaySpawnEffects() {
    if (!suppressEffects_) {
        if (engine::AudioSource* audio = audio_.get()) {
            audio->setPitch(engine::Time::timeScale());
            if (SpawnSound) audio->PlayOneShot(SpawnSound.get());
        }
        // The loop runs over a copy, so a spawned effect that changes SpawnFX cannot invalidate
        // it.
        const std::vector<engine::Ref<engine::GameObject>> effects = SpawnFX;
        for (const auto& fx : effects)
            if (fx) fp_Utility::Instantiate(fx.get(), transform()->position(), transform()->rotation());
    }
    suppressEffects_ = false;
}

void fp_Respawner::Reset() {
    if (!engine::Application::isPlaying()) return;
    transform()->setPosition(Placement.Position);
    transform()->setRotation(Placement.Rotation);
    // Otherwise a body that was falling at death would keep its speed at the new place. Kinematic
    // bodies have no such motion to clear.
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
        body->setVelocity(engine::Vector3::zero);
        body->setAngularVelocity(engine::Vector3::zero);
    }
}

void fp_Respawner::RespawnAll(bool delayed) {
    std::vector<engine::Ref<fp_Respawner>> all;
    // Copied first, because respawning activates objects whose OnEnable may insert into the
    // registry and break a running iteration.
    for (const auto& [id, r] : Registry()) all.push_back(r);
    for (const auto& ref : all) {
        fp_Respawner* r = ref.get();
        // Takes objects that are inactive or report themselves dead. A respawner listed under
        // several colliders is skipped the second time if the first has already revived it.
        if (!r || !(!r->gameObject()->activeSelf() || r->IsDead())) continue;
        if (delayed)
            r->Die();
        else
            r->PickSpawnPoint();
    }
}

fp_Respawner* fp_Respawner::GetByCollider(engine::Collider* collider) {
    if (!collider) return nullptr;
    auto& registry = Registry();
    const int id = collider->GetInstanceID();
    if (auto it = registry.find(id); it != registry.end()) return it->second.get();
    // Searches from the root and includes inactive objects, so a collider on any limb finds the
    // respawner. The result is stored even when null, which spares a repeated search for colliders
    // without one.
    fp_Respawner* found = collider->transform()->root()->GetComponentInChildren<fp_Respawner>(true);
    registry[id] = found;
    return found;
}

}  // namespace fp

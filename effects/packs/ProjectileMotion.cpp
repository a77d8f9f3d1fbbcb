/*
 * Moves a projectile by adding a world-space step to a remembered position each frame, and answers
 * a ray hit by raising the event, spawning prefabs and switching parts off. ResetFlight rebuilds
 * the flight state for Awake, OnEnable and OnDisable, and Update advances it from there. The two
 * helper components keep no flight state: every frame they look up the projectile below them and
 * write to its public fields or to the objects it spawned, so their values override what was set
 * on those directly.
 */
#include "effects/packs/ProjectileMotion.h"

#include <algorithm>

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/SpawnHelpers.h"
#include "effects/packs/PhysicsForces.h"
#include "effects/packs/RaycastPlacement.h"
#include "effects/packs/SceneTexts.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The hue override hands its hue to the projectile and the ray-cast spawner below it, which
// pass it on to what they spawn later.
void takeHue(GameObject& root, float hue) {
    if (auto* p = root.GetComponentInChildren<ProjectileMotion>(true)) p->hue = hue;
    if (auto* r = root.GetComponentInChildren<RaycastSpawner>(true)) r->hue = hue;
}
// The initializer runs with this source file's static data. The comma expression calls AddHueTaker
// for its effect and stores true, so the bool exists only to make that call happen.
[[maybe_unused]] const bool hueTakerAdded = (EffectColorOverride::AddHueTaker(&takeHue), true);

}  // namespace

void ProjectileMotion::Describe(engine::reflection::ClassBuilder<ProjectileMotion, engine::MonoBehaviour>& c) {
    using C = ProjectileMotion;
    c.field("distance", &C::distance);
    c.field("speed", &C::speed);
    c.field("speedDamping", &C::speedDamping);
    c.field("minSpeed", &C::minSpeed);
    c.field("startDelay", &C::startDelay);
    c.field("collisionOffset", &C::collisionOffset);
    c.field("collisionDestroyTime", &C::collisionDestroyTime);
    c.field("keepSpawnsUnparented", &C::keepSpawnsUnparented);
    c.field("hue", &C::hue);
}

// The start position has to be stored before ResetFlight, which writes it back to the transform.
// started_ is set last, so an OnEnable or OnDisable that comes before Awake cannot reset from an
// unset position.
void ProjectileMotion::Awake() {
    engine::Transform* t = transform();
    startRotation_ = t->rotation();
    startLocalPosition_ = t->localPosition();
    currentWorldPosition_ = t->TransformPoint(startLocalPosition_.value);
    ResetFlight();
    started_ = true;
}

void ProjectileMotion::OnEnable() {
    if (started_) ResetFlight();
}

void ProjectileMotion::OnDisable() {
    if (started_) ResetFlight();
}

void ProjectileMotion::ResetFlight() {
    hit_ = false;
    distanceReached_ = false;
    currentSpeed_ = speed;
    elapsed_ = 0.0f;
    engine::Transform* t = transform();
    // The heading is read again at every reset, so a pooled projectile that was turned before
    // being enabled flies along its new direction.
    startRotation_ = t->rotation();
    t->setLocalPosition(startLocalPosition_.value);
    currentWorldPosition_ = t->TransformPoint(startLocalPosition_.value);
    for (const auto& part : deactivateOnCollision)
        if (GameObject* go = part.get()) go->SetActive(true);
    skipNextFrame_ = true;
}

void ProjectileMotion::Update() {
    if (skipNextFrame_) {
        skipNextFrame_ = false;
        return;
    }
    const float dt = engine::Time::deltaTime();
    elapsed_.value += dt;
    // Until the delay has passed the projectile neither moves nor casts. The frame skipped after a
    // reset does not count towards the delay.
    if (elapsed_ < startDelay) return;

    engine::Transform* t = transform();
    Vector3 localMove = Vector3::zero;
    Vector3 worldMove = Vector3::zero;
    // Damping is a share of the start speed, so the loss is linear. With speed 10, speedDamping
    // 0.5 and minSpeed 1 it loses 5 units per second and levels out after 1.8 seconds. After a hit
    // or at full distance both moves stay zero.
    if (!hit_ && !distanceReached_) {
        // The lower limit wins when it is above the start speed.
        currentSpeed_ = Mathf::Clamp(currentSpeed_ - speed * speedDamping * dt, minSpeed, speed);
        currentSpeed_ = std::max(currentSpeed_.value, minSpeed);
        const Vector3 step = Vector3(0, 0, 1) * (currentSpeed_ * dt);
        // The same step is kept in two spaces: localMove is compared with local positions to
        // measure the distance, worldMove is added to the world position.
        localMove = t->localRotation() * step;
        worldMove = startRotation_.value * step;
    }
    const float travelled = (t->localPosition() + localMove - startLocalPosition_.value).magnitude();

    if (!hit_) {
        engine::RaycastHit hit;
        // The ray may reach 10, but a hit counts only within this frame's step plus 0.3. At speed
        // 30 and a 0.02 second frame the step is 0.6, so a surface nearer than 0.9 stops the
        // flight before the step would cross it.
        if (engine::Physics::Raycast(t->position(), t->forward(), hit, 10.0f, collisionLayers) &&
            hit.distance < localMove.magnitude() + 0.3f) {
            // The flag and the position are set before HandleHit, so event handlers already see
            // hasHit() as true and the projectile at the hit point.
            hit_ = true;
            t->setPosition(hit.point);
            currentWorldPosition_ = hit.point;
            HandleHit(hit);
            for (const auto& part : deactivateOnCollision)
                if (GameObject* go = part.get()) go->SetActive(false);
            return;
        }
    }
    if (!distanceReached_ && travelled > distance) {
        distanceReached_ = true;
        // The step that would overshoot is replaced by the exact end point: with distance 30 and
        // 30.2 travelled, the projectile is put at 30 along its local forward axis.
        t->setLocalPosition(startLocalPosition_.value + t->localRotation() * Vector3(0, 0, distance));
    } else {
        // Once stopped, worldMove is zero and this writes the stored world position again each
        // frame, which holds the projectile in place even if its parent moves.
        t->setPosition(currentWorldPosition_.value + worldMove);
    }
    currentWorldPosition_ = t->position();
}

// Handlers run before the list is cleared and refilled, so during the event spawned() still
// returns the objects of the previous hit.
void ProjectileMotion::HandleHit(const engine::RaycastHit& hit) {
    if (!collisionEnter_.value.empty()) {
        ProjectileCollisionInfo info;
        info.Hit = hit;
        collisionEnter_.value(this, info);
    }
    spawned_.value.clear();
    for (const auto& prefab : collisionPrefabs) {
        const GameObject* original = prefab.get();
        if (!original) continue;
        GameObject* go = SpawnUnrotated(original, hit.point + hit.normal * collisionOffset);
        if (!go) continue;
        spawned_.value.emplace_back(go);
        // The default hue of -1 means no recolouring. Comparing with -0.9 avoids an exact float
        // test and still lets hue 0 through.
        if (hue > -0.9f) ColorHueUtility::ChangeObjectHue(go, hue);
        // The target lies one unit further along the normal than the spawn point, so forward
        // equals the surface normal whatever the offset. With offset 0.1 the object sits at 0.1
        // and looks at 1.1.
        go->transform()->LookAt(hit.point + hit.normal + hit.normal * collisionOffset);
        if (!keepSpawnsUnparented) go->transform()->SetParent(transform());
        engine::Object::Destroy(go, collisionDestroyTime);
    }
}

// ---------------------------------------------------------------------------------------------

void ProjectileSettings::Describe(engine::reflection::ClassBuilder<ProjectileSettings, engine::MonoBehaviour>& c) {
    c.field("distance", &ProjectileSettings::distance);
    c.field("speedMultiplier", &ProjectileSettings::speedMultiplier);
}

// The speed is saved before Update first overwrites it. Update multiplies this saved value, so a
// base of 20 with factor 1.5 stays at 30 instead of growing every frame.
void ProjectileSettings::Start() {
    if (auto* p = GetComponentInChildren<ProjectileMotion>(true)) baseSpeed_ = p->speed;
}

void ProjectileSettings::Update() {
    if (auto* p = GetComponentInChildren<ProjectileMotion>(true)) {
        p->distance = distance;
        p->collisionLayers = collisionLayers;
        p->speed = baseSpeed_ * speedMultiplier;
    }
    if (auto* r = GetComponentInChildren<RaycastSpawner>(true)) r->rayDistance = distance;
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>()) {
        if (ps->gameObject()->name().find(SceneTexts::BeamMarker) == std::string::npos) continue;
        // Length scale times start size gives the beam length: distance 30 with size 2 needs a
        // scale of 15.
        const float size = ps->main().startSize.constant;
        auto* renderer = ps->GetComponent<engine::ParticleSystemRenderer>();
        // A zero start size would give an infinite stretch; such a beam is left as it is.
        if (renderer && size != 0.0f) renderer->setLengthScale(distance / size);
    }
}

// ---------------------------------------------------------------------------------------------

void ProjectileForceMultiplier::Describe(
    engine::reflection::ClassBuilder<ProjectileForceMultiplier, engine::MonoBehaviour>& c) {
    c.field("forceMultiplier", &ProjectileForceMultiplier::forceMultiplier);
}

// Two passes are needed because impacts are unparented by default and a child search would miss
// them. The first reaches them through spawned(), looking only at each root object; the second
// covers force effects below this object.
void ProjectileForceMultiplier::Update() {
    if (auto* p = GetComponentInChildren<ProjectileMotion>(true)) {
        for (const auto& ref : p->spawned())
            if (GameObject* go = ref.get())
                if (auto* f = go->GetComponent<PhysicsForceCurves>()) f->forceMultiplier = forceMultiplier;
    }
    for (PhysicsForceCurves* f : GetComponentsInChildren<PhysicsForceCurves>()) f->forceMultiplier = forceMultiplier;
}

}  // namespace effects

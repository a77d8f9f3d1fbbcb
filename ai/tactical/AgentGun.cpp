/*
 * Fires a soldier's gun in bursts and decides when he throws a grenade. StartFiring only sets the
 * targets and a flag; Update then starts one BurstCycle at a time, and inBurst and coolingDown
 * keep a second from starting beside it. A cycle checks the line of sight, may ask the agent for a
 * grenade, alerts the teams in earshot, runs the volleys and ends with a pause or a reload. The
 * coroutines share the target, the sight point and the round count with the outside calls, so they
 * read the targets again after their waits.
 */
#include "ai/tactical/AgentGun.h"

#include <algorithm>

#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/AgentVoice.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace ai {

// Awake halves both angles and squares both engage distances in place, so in play these fields no
// longer hold the values set on the component.
void AgentGun::Describe(engine::reflection::ClassBuilder<AgentGun, engine::MonoBehaviour>& c) {
    using C = AgentGun;
    c.field("agent", &C::agent);
    c.field("animationDriver", &C::animationDriver);
    c.field("audioSource", &C::audioSource);
    c.field("projectilePrefab", &C::projectilePrefab);
    c.field("fireClip", &C::fireClip);
    c.field("fireVolume", &C::fireVolume);
    c.field("muzzle", &C::muzzle);
    c.field("muzzleFlashPrefab", &C::muzzleFlashPrefab);
    c.field("muzzleFlashPoint", &C::muzzleFlashPoint);
    c.field("muzzleFlashLifetime", &C::muzzleFlashLifetime);
    c.field("canFire", &C::canFire);
    c.field("projectilesPerShot", &C::projectilesPerShot);
    c.field("guidedProjectiles", &C::guidedProjectiles);
    c.field("grenadePrefab", &C::grenadePrefab);
    c.field("grenadeChance", &C::grenadeChance);
    c.field("grenadeMinDistance", &C::grenadeMinDistance);
    c.field("grenadeMaxDistance", &C::grenadeMaxDistance);
    c.field("grenadeCooldown", &C::grenadeCooldown);
    c.field("minBurstPause", &C::minBurstPause);
    c.field("randomBurstPause", &C::randomBurstPause);
    c.field("minShotsPerBurst", &C::minShotsPerBurst);
    c.field("maxShotsPerBurst", &C::maxShotsPerBurst);
    c.field("volleyRate", &C::volleyRate);
    c.field("fireRate", &C::fireRate);
    c.field("shotsPerVolley", &C::shotsPerVolley);
    c.field("magazineSize", &C::magazineSize);
    c.field("reloadClip", &C::reloadClip);
    c.field("reloadVolume", &C::reloadVolume);
    c.field("reloadTime", &C::reloadTime);
    c.field("spread", &C::spread);
    c.field("aimAssistAngle", &C::aimAssistAngle);
    c.field("grenadeMaxAngle", &C::grenadeMaxAngle);
    c.field("target", &C::target);
    c.field("targetSightPoint", &C::targetSightPoint);
    c.field("lineOfFireMargin", &C::lineOfFireMargin);
    c.field("firstBurstDelay", &C::firstBurstDelay);
    c.field("gunfireAlertRadius", &C::gunfireAlertRadius);
    c.field("minEngageDistance", &C::minEngageDistance);
    c.field("maxEngageDistance", &C::maxEngageDistance);
    c.field("checkFriendlyFire", &C::checkFriendlyFire);
    c.field("friendlyTag", &C::friendlyTag);
    c.field("grenadeOrigin", &C::grenadeOrigin);
    c.method("BurstCycle", &C::BurstCycle);
    c.method("VolleySequence", &C::VolleySequence);
    c.method("GrenadeCooldown", &C::GrenadeCooldown);
}

void AgentGun::Awake() {
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) obstacleMask = registry->SightMask();
    if (!audioSource)
        if (engine::Transform* m = muzzle.get()) audioSource = m->GetComponent<engine::AudioSource>();
    if (AgentVoice* own = GetComponent<AgentVoice>()) voice = own;
    if (!grenadeOrigin) grenadeOrigin = muzzle;
    inBurst = false;
    coolingDown = false;
    roundsLeft = magazineSize;
    // A volley of no shots would divide by zero: one shot at least.
    shotsPerVolley = std::max(1, shotsPerVolley);
    minVolleys = minShotsPerBurst / shotsPerVolley;
    maxVolleys = maxShotsPerBurst / shotsPerVolley;
    shotInterval = fireRate > 0.0f ? 1.0f / fireRate : 0.0f;
    volleyInterval = volleyRate > 0.0f ? 1.0f / volleyRate : 0.0f;
    // The angles are set as full cones but compared with the angle off the muzzle's axis: 20
    // becomes 10 to each side. The engage distances are squared to be compared with sqrMagnitude.
    // Both steps must run once only.
    aimAssistAngle *= 0.5f;
    grenadeMaxAngle *= 0.5f;
    minEngageDistance *= minEngageDistance;
    maxEngageDistance *= maxEngageDistance;
}

void AgentGun::OnEnable() {
    // A cycle stopped with its object (deactivated mid-burst) must not leave the gun dead.
    if (!burst_.isRunning()) {
        // A cycle that still runs owns these flags; clearing them under it would let Update start
        // a second one.
        inBurst = false;
        coolingDown = false;
        reloading = false;
    }
}

void AgentGun::Update() {
    if (firing) {
        if (!projectilePrefab) {
            engine::Debug::LogWarning("AgentGun on '" + name() + "' has no projectile prefab; it cannot fire", this);
        } else if (!inBurst && !coolingDown) {
            burst_ = StartCoroutine(BurstCycle());
        }
    }
    // Counts frames, not seconds; ConsiderGrenade throws only while this is below zero.
    grenadeFrameCountdown -= 1.0f;
}

void AgentGun::SetAgent(AgentCore* owner) { agent = owner; }

// Takes a copy, so a later change of the agent's enemy teams has no effect until this is called
// again. Without an agent or teams the list stays empty.
void AgentGun::CacheAlertTeams() {
    alertTeams.clear();
    if (const AgentCore* core = agent.get())
        if (const std::vector<int>* teams = core->EnemyTeams()) alertTeams = *teams;
}

void AgentGun::StartFiring(engine::Transform* newTarget, engine::Transform* sightPoint) {
    target = newTarget;
    targetSightPoint = sightPoint;
    firing = true;
}

// Takes its arguments in the opposite order to StartFiring. Both are Transform pointers, so the
// compiler does not notice a swap. It does not start the gun.
void AgentGun::SetTargets(engine::Transform* sightPoint, engine::Transform* newTarget) {
    targetSightPoint = sightPoint;
    target = newTarget;
}

// Does not stop a running cycle: the missing target makes FireShot refuse and ends the volley loop
// at its next check, and the cycle still goes through its pause or reload.
void AgentGun::StopFiring() {
    target = nullptr;
    firing = false;
}

bool AgentGun::Sprinting() const {
    const AgentAnimationDriver* driver = animationDriver.get();
    return driver && driver->IsSprinting();
}

// Without a driver this is true and Sprinting is false, so a gun with no animation can still fire.
bool AgentGun::TurningEnabled() const {
    const AgentAnimationDriver* driver = animationDriver.get();
    return !driver || driver->TurningEnabled;
}

engine::IEnumerator AgentGun::BurstCycle() {
    inBurst = true;
    // Applies to each burst from cover, not just the first: a firstBurstDelay of 0.4 waits 0.6
    // seconds. The agent is fetched after the wait because it may be gone by then.
    if (agent && agent->InCover) co_await engine::WaitForSeconds(firstBurstDelay * 1.5f);
    AgentCore* core = agent.get();
    if (core && core->Alerted && !core->Meleeing && !core->TraversingLink) {
        // The stop may have come during the delay: without a target there is nothing to check.
        engine::Transform* sight = targetSightPoint.get();
        engine::Transform* aimed = target.get();
        engine::Transform* from = muzzle.get();
        if (sight && aimed && from && !Sprinting()) {
            const bool blocked = engine::Physics::Linecast(from->position(), sight->position(), obstacleMask);
            // Once the target has been seen, an obstacle makes an agent in cover keep the old
            // lastTargetPosition and throw nothing. Outside cover the position is still updated
            // and a grenade considered, which can drive a hidden target out.
            if (blocked && hadSight) {
                if (!core->InCover) {
                    lastTargetPosition = aimed->position();
                    if (grenadeArmed) ConsiderGrenade();
                    grenadeArmed = true;
                }
            } else {
                lastTargetPosition = aimed->position();
                hadSight = true;
                grenadeArmed = true;
                ConsiderGrenade();
                grenadeArmed = true;
            }
        }
        if (gunfireAlertRadius > 0.0f && muzzle)
            if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance())
                registry->AlertTeamsInRadius(alertTeams, muzzle->position(), gunfireAlertRadius);
        if (TurningEnabled()) co_await VolleySequence();
    }

    coolingDown = true;
    inBurst = false;
    // With minBurstPause 0.5 and randomBurstPause 1 the pause lasts 0.5 to 1.5 seconds. An empty
    // magazine takes the other branch, and so does every burst when reloadTime is 0 or less; after
    // the refill that branch waits at most minBurstPause.
    if (roundsLeft >= 1 && reloadTime > 0.0f) {
        co_await engine::WaitForSeconds(minBurstPause + engine::Random::value() * randomBurstPause);
    } else {
        reloading = true;
        if (engine::AudioSource* source = audioSource.get(); source && reloadClip) {
            source->setVolume(reloadVolume);
            source->PlayOneShot(reloadClip.get());
        }
        if (AgentAnimationDriver* driver = animationDriver.get()) driver->TriggerReload();
        if (AgentVoice* v = voice.get()) v->PlayReload();
        co_await engine::WaitForSeconds(reloadTime);
        roundsLeft = magazineSize;
        reloading = false;
        co_await engine::WaitForSeconds(minBurstPause * engine::Random::value());
    }
    coolingDown = false;
}

engine::IEnumerator AgentGun::VolleySequence() {
    if (engine::Transform* from = muzzle.get())
        if (engine::Transform* sight = targetSightPoint.get()) {
            // Squared, like the limits after Awake. Capping the draw by roundsLeft gives no
            // volleys for an empty magazine, and the cycle goes on to reload.
            const float d2 = (sight->position() - from->position()).sqrMagnitude();
            if (minEngageDistance <= d2 && d2 <= maxEngageDistance)
                volleysLeft = std::min(engine::Random::Range(minVolleys, maxVolleys), roundsLeft);
        }
    engine::WaitForSeconds shotWait(shotInterval);
    engine::WaitForSeconds volleyWait(volleyInterval);
    while (volleysLeft >= 1 && enabled() && !Sprinting() && !(agent && agent->TraversingLink)) {
        engine::Transform* from = muzzle.get();
        engine::Transform* sight = targetSightPoint.get();
        // A stopped gun has no target any more: the burst ends here.
        if (!sight || !target || !from || !canFire) break;
        const engine::Vector3 origin = from->position();
        const engine::Vector3 toSight = sight->position() - origin;
        const float distance = toSight.magnitude();
        // The ray stops short of the sight point so that the target's own collider does not count
        // as an obstacle: distance 10 and margin 1 test 9. The floor keeps the length positive
        // when the target is nearer than the margin.
        lineOfFireLength = std::max(0.00001f, distance - lineOfFireMargin);
        bool clear = !engine::Physics::Raycast(origin, toSight, lineOfFireLength, obstacleMask);
        if (clear && checkFriendlyFire) {
            engine::RaycastHit hit;
            // This ray goes to the target itself rather than the sight point, and without the
            // margin. Only its first hit counts, and only when it carries friendlyTag.
            if (engine::Physics::Raycast(origin, target->position() - origin, hit, distance, obstacleMask))
                if (engine::Collider* c = hit.collider.get(); c && c->CompareTag(friendlyTag)) clear = false;
        }
        if (clear) {
            for (int i = 0; i < shotsPerVolley; ++i) {
                if (i < shotsPerVolley - 1) co_await shotWait;
                // A shot costs one round however many projectiles it spawns, and a refused shot
                // costs none. A blocked volley spends no rounds but still counts as one of the
                // burst.
                if (FireShot()) --roundsLeft;
            }
        }
        --volleysLeft;
        if (volleysLeft >= 1) co_await volleyWait;
    }
}

bool AgentGun::FireShot() {
    engine::Transform* aimed = target.get();
    engine::Transform* from = muzzle.get();
    if (!aimed || !from || !projectilePrefab) return false;
    if (agent && agent->TraversingLink) return false;
    const engine::Vector3 origin = from->position();
    const engine::Vector3 toTarget = aimed->position() - origin;
    const float angle = engine::Vector3::Angle(from->forward(), toTarget);
    for (int i = 0; i < projectilesPerShot; ++i) {
        // With the halved aimAssistAngle at 10, a target 8 degrees off the axis is aimed at
        // exactly, while at 12 degrees the shot follows the muzzle. Each projectile then draws its
        // own pitch and yaw within the spread.
        const engine::Quaternion base = angle < aimAssistAngle
                                            ? engine::Quaternion::LookRotation(toTarget, engine::Vector3::up)
                                            : engine::Quaternion::LookRotation(from->forward());
        const float pitch = engine::Random::Range(-spread, spread);
        const float yaw = engine::Random::Range(-spread, spread);
        shotRotation = base * engine::Quaternion::Euler(pitch, yaw, 0.0f);
        engine::GameObject* shot = Instantiate(projectilePrefab.get(), origin, shotRotation);
        if (guidedProjectiles && shot)
            if (AgentProjectile* projectile = shot->GetComponent<AgentProjectile>()) projectile->SetHomingTarget(aimed);
    }
    if (engine::AudioSource* source = audioSource.get(); source && fireClip) {
        source->setVolume(fireVolume);
        source->PlayOneShot(fireClip.get());
    }
    if (AgentAnimationDriver* driver = animationDriver.get()) driver->TriggerFire();
    if (engine::Transform* point = muzzleFlashPoint.get(); point && muzzleFlashPrefab) {
        engine::GameObject* flash = Instantiate(muzzleFlashPrefab.get(), point->position(), point->rotation(), point);
        Destroy(flash, muzzleFlashLifetime);
    }
    return true;
}

void AgentGun::ConsiderGrenade() {
    // Drawn at most once per burst cycle, so grenadeChance is a chance per burst. The caller must
    // set lastTargetPosition first, since angle and distance are measured to it.
    if (!(engine::Random::value() < grenadeChance) || !grenadesReady) return;
    engine::Transform* from = muzzle.get();
    if (!from) return;
    const engine::Vector3 toTarget = lastTargetPosition - from->position();
    if (!(engine::Vector3::Angle(from->forward(), toTarget) < grenadeMaxAngle) || !grenadePrefab) return;
    const float distance = toTarget.magnitude();
    if (!(grenadeMinDistance < distance && distance < grenadeMaxDistance) || !(grenadeFrameCountdown < 0.0f)) return;
    grenadeArmed = false;
    // The cooldown starts before the request and runs even if the agent refuses the throw.
    StartCoroutine(GrenadeCooldown());
    if (AgentCore* core = agent.get()) core->ThrowGrenade(grenadePrefab.get(), grenadeOrigin.get(), lastTargetPosition);
}

engine::IEnumerator AgentGun::GrenadeCooldown() {
    grenadesReady = false;
    co_await engine::WaitForSeconds(grenadeCooldown);
    grenadesReady = true;
}

}  // namespace ai

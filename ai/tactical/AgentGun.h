#pragma once
// The soldier's firearm. The agent core gives it whom to shoot (StartFiring / StopFiring); from
// then on it runs its own cycle: bursts of volleys of shots, each shot a projectile prefab spawned
// at the muzzle toward the target with a random spread; line-of-fire and friendly-fire checks; a
// magazine with reloads; gunfire that alerts the enemy teams nearby; and now and then a request to
// the agent core to throw a grenade.
//
// A burst: optional delay in cover, the grenade rules, the gunfire alert, then the volleys (1 to 9
// by default, 0.5 s apart); afterwards a pause of 1 to 3 s, or a reload when the magazine is
// empty (or `reloadTime` is 0, which reloads after every burst). `inBurst` and `coolingDown` are
// cleared on every way out of the cycle, so a stop at any point leaves the gun able to fire again.
//
// Read by later work: `IsFiring` (a burst runs), `IsReloading`, `SetCanFire`, `ResumeFiring`,
// `SetTargets` and the grenade fields; `target` and `targetSightPoint` are what is shot at.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentAnimationDriver;
class AgentCore;
class AgentVoice;

class AgentGun : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentGun, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetAgent(AgentCore* owner);
    // The enemy teams of the agent's perception hear the gunfire; none without one.
    void CacheAlertTeams();
    void StartFiring(engine::Transform* newTarget, engine::Transform* sightPoint);
    void ResumeFiring() noexcept { firing = true; }
    // Note the order: sight point first.
    void SetTargets(engine::Transform* sightPoint, engine::Transform* newTarget);
    // The running burst ends by itself at its next volley.
    void StopFiring();
    void SetCanFire(bool value) noexcept { canFire = value; }
    // True while a burst runs.
    virtual bool IsFiring() const { return inBurst; }
    bool IsReloading() const noexcept { return reloading; }
    // A target, not reloading, not cooling down.
    virtual bool IsReadyToFire() const { return target && !reloading && !coolingDown; }

    engine::IEnumerator BurstCycle();
    engine::IEnumerator VolleySequence();
    engine::IEnumerator GrenadeCooldown();

    engine::Ref<AgentCore> agent;
    engine::Ref<AgentAnimationDriver> animationDriver;
    engine::Ref<AgentVoice> voice;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<int> alertTeams;
    engine::Ref<engine::GameObject> projectilePrefab;
    engine::Ref<engine::AudioClip> fireClip;
    float fireVolume = 1.0f;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::GameObject> muzzleFlashPrefab;
    engine::Ref<engine::Transform> muzzleFlashPoint;
    float muzzleFlashLifetime = 0.3f;
    // Cleared by the animation driver while the body peeks from a cover pose.
    bool canFire = true;
    int projectilesPerShot = 1;
    bool guidedProjectiles = false;
    engine::Ref<engine::GameObject> grenadePrefab;
    float grenadeChance = 0.1f;
    float grenadeMinDistance = 10.0f;
    float grenadeMaxDistance = 50.0f;
    bool grenadeArmed = false;
    engine::Vector3 lastTargetPosition;
    bool grenadesReady = true;
    float grenadeCooldown = 4.0f;
    float minBurstPause = 1.0f;
    float randomBurstPause = 2.0f;
    int minShotsPerBurst = 1;
    int maxShotsPerBurst = 10;
    int minVolleys = 0;
    int maxVolleys = 0;
    int volleysLeft = 0;
    float volleyRate = 2.0f;
    float volleyInterval = 0.5f;
    float fireRate = 12.0f;
    int shotsPerVolley = 1;
    float shotInterval = 1.0f / 12.0f;
    int magazineSize = 60;
    engine::Ref<engine::AudioClip> reloadClip;
    float reloadVolume = 1.0f;
    bool reloading = false;
    int roundsLeft = 60;
    float reloadTime = 2.0f;
    float spread = 1.0f;
    // Degrees in the inspector; halved in Awake.
    float aimAssistAngle = 10.0f;
    float grenadeMaxAngle = 40.0f;
    engine::Quaternion shotRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetSightPoint;
    int obstacleMask = 0;
    bool firing = false;
    bool inBurst = false;
    bool coolingDown = false;
    float lineOfFireMargin = 3.0f;
    float firstBurstDelay = 0.45f;
    float lineOfFireLength = 0.0f;
    float gunfireAlertRadius = 7.0f;
    // Metres in the inspector; squared in Awake.
    float minEngageDistance = 0.0f;
    float maxEngageDistance = 9999.0f;
    float grenadeFrameCountdown = 30.0f;
    bool checkFriendlyFire = false;
    std::string friendlyTag;
    engine::Ref<engine::Transform> grenadeOrigin;
    bool hadSight = false;

private:
    // The shot was fired (a target, not crossing a link).
    bool FireShot();
    void ConsiderGrenade();
    bool Sprinting() const;
    bool TurningEnabled() const;
    engine::Coroutine burst_;
};

}  // namespace ai

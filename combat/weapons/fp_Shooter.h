#pragma once
// The component that fires: one Fire gives the fire sound, a volley of projectiles with a
// seeded random spread, an ejected shell and a muzzle flash, each at once or after its own
// delay, and moves the next allowed fire time on. It knows nothing of ammunition or input.
// Projectiles are told their source with the SetSource message; the flash is driven by the
// Shoot and SetFadeSpeed messages (fp_WeaponNames.h).

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "framework/components/fp_Component.h"
#include "player/fp_Uncopied.h"

namespace fp {

// A delegate field that a copy of its component starts without: its targets are the original.
template <class D>
class fp_OwnDelegate : public D {
public:
    fp_OwnDelegate() = default;
    fp_OwnDelegate(const fp_OwnDelegate&) : D() {}
    fp_OwnDelegate& operator=(const D& value) {
        D::operator=(value);
        return *this;
    }
};

class fp_Shooter : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Shooter, fp_Component>& c);

    using PositionGetter = engine::Delegate<engine::Vector3()>;
    using RotationGetter = engine::Delegate<engine::Quaternion()>;
    using SeedGetter = engine::Delegate<int()>;
    using SpawnCallback = engine::Delegate<void()>;

    fp_Shooter() = default;
    fp_Shooter(const fp_Shooter&) = default;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Refresh() override;
    void Activate() override;
    void Deactivate() override;

    virtual bool CanFire() const;
    // A fire attempt: true when the next shot is due. Attempts on every frame since the last
    // shot keep the trigger held, and a held trigger fires at the interval's own rhythm.
    bool FireDue();
    virtual bool TryFire();
    virtual void Fire();
    virtual void PlayFireSound();
    virtual void SpawnProjectiles();
    virtual void ShowMuzzleFlash();
    virtual void EjectShell();
    virtual void DisableFiring(float seconds = 10000000.0f);
    virtual void EnableFiring();

    engine::GameObject* ProjectileSpawnPointObject() const { return ProjectileSpawnPoint.get(); }
    engine::Vector3 FirePosition() const noexcept { return firePosition_; }
    // Where the next volley leaves from until the next LateUpdate sets it again.
    void setFirePosition(engine::Vector3 value) noexcept { firePosition_ = value; }
    // Made on first use, below the spawn point.
    engine::GameObject* MuzzleFlash();
    void ApplySpread(int seed, engine::Transform* projectile);
    // The timer callback of a delayed volley.
    void SpawnProjectilesDelayed() { SpawnProjectiles(); }
    // A debug aid nothing calls by itself: puts the debug pointer at the spawn position and
    // rotation and moves the debug ball to where a ray along it first meets a solid collider in
    // front of the root; a trigger or a hit behind the root leaves the ball where it was.
    void DrawAimDebug();
    // The markers of DrawAimDebug, made on its first call (null before).
    engine::GameObject* AimDebugPointer() const { return aimDebug_.value.pointer.get(); }
    engine::GameObject* AimDebugBall() const { return aimDebug_.value.ball.get(); }

    static constexpr float kAimDebugRange = 1000.0f;
    // Every layer but 2, 4, 22, 23, 27, 29 and 30.
    static constexpr int kAimDebugMask = static_cast<int>(0x973FFFEBu);

    // A shared default seed: an integer from 0 to 99.
    static int RandomSeed();

    engine::Ref<engine::CharacterController> PlayerController;
    engine::Ref<engine::GameObject> ProjectileSpawnPoint;
    engine::Ref<engine::GameObject> InitialSpawnPoint;
    engine::Ref<engine::GameObject> ProjectilePrefab;
    float ProjectileScale = 1.0f;
    float FireInterval = 0.3f;
    float ProjectileDelay = 0.0f;
    int ProjectileCount = 1;
    float ProjectileSpread = 0.0f;
    bool SourceIsRoot = true;
    float NextAllowedFireTime = 0.0f;
    engine::Vector3 MuzzleFlashOffset = engine::Vector3::zero;
    engine::Vector3 MuzzleFlashScale = engine::Vector3::one;
    float MuzzleFlashFadeSpeed = 0.075f;
    engine::Ref<engine::GameObject> MuzzleFlashPrefab;
    float MuzzleFlashDelay = 0.0f;
    engine::Ref<engine::Transform> MuzzleFlashMarker;
    engine::Ref<engine::GameObject> ShellPrefab;
    float ShellScale = 1.0f;
    engine::Vector3 ShellBaseScale = engine::Vector3::one;
    engine::Vector3 ShellEjectDirection{1, 1, 1};
    engine::Vector3 ShellEjectOffset{1, 0, 1};
    float ShellEjectSpeed = 0.2f;
    float ShellEjectDelay = 0.0f;
    float ShellSpin = 0.0f;
    engine::Ref<engine::Rigidbody> LastShellBody;
    engine::Ref<engine::Transform> ShellEjectMarker;
    engine::Ref<engine::AudioClip> FireSound;
    float FireSoundDelay = 0.0f;
    engine::Vector2 FirePitchRange{1, 1};
    fp_OwnDelegate<SpawnCallback> BeforeSpawn;
    fp_OwnDelegate<PositionGetter> GetSpawnPosition;
    fp_OwnDelegate<RotationGetter> GetSpawnRotation;
    fp_OwnDelegate<SeedGetter> GetSpawnSeed;
    engine::Vector3 SpawnPosition = engine::Vector3::zero;
    engine::Quaternion SpawnRotation = engine::Quaternion::identity;
    int SpawnSeed = 0;

protected:
    engine::Vector3 firePosition_ = engine::Vector3::zero;
    engine::Transform* SpawnPointTransform() const;
    engine::GameObject* ExistingMuzzleFlash() const { return muzzleFlash_.value.get(); }

private:
    fp_Uncopied<engine::Ref<engine::GameObject>> muzzleFlash_;
    // The frame of the last fire attempt, and whether attempts have come every frame since the
    // last shot.
    int lastAttemptFrame_ = -2;
    bool held_ = false;
    struct Callbacks {
        fp_Timer::Callback sound, volley, shell, flash;
    };
    fp_Uncopied<Callbacks> callbacks_;
    struct AimDebugMarkers {
        engine::Ref<engine::GameObject> pointer, ball;
    };
    fp_Uncopied<AimDebugMarkers> aimDebug_;
};

}  // namespace fp

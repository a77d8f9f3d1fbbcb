/*
 * Fires a weapon's shots: TryFire checks the time, and Fire books the next shot and starts four
 * effects, namely sound, projectiles, shell and muzzle flash, each at once or through a timer.
 * Awake fills in the spawn point, the getters and the timer callbacks that Fire relies on.
 * LateUpdate keeps the position that shots start from by default. Refresh places the flash and
 * looks up the optional markers. The spawn point can be replaced later, so code that needs it asks
 * SpawnPointTransform again and handles null.
 */
#include "combat/weapons/fp_Shooter.h"

#include <algorithm>
#include <string>

#include "combat/weapons/fp_WeaponNames.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Messages.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_Layer.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

using engine::Quaternion;
using engine::Vector3;
namespace wn = weapon_names;

void fp_Shooter::Describe(engine::reflection::ClassBuilder<fp_Shooter, fp_Component>& c) {
    using C = fp_Shooter;
    c.field("ProjectileSpawnPoint", &C::ProjectileSpawnPoint);
    c.field("ProjectilePrefab", &C::ProjectilePrefab);
    c.field("ProjectileScale", &C::ProjectileScale);
    c.field("FireInterval", &C::FireInterval);
    c.field("ProjectileDelay", &C::ProjectileDelay);
    c.field("ProjectileCount", &C::ProjectileCount);
    c.field("ProjectileSpread", &C::ProjectileSpread);
    c.field("SourceIsRoot", &C::SourceIsRoot);
    c.field("MuzzleFlashOffset", &C::MuzzleFlashOffset);
    c.field("MuzzleFlashScale", &C::MuzzleFlashScale);
    c.field("MuzzleFlashFadeSpeed", &C::MuzzleFlashFadeSpeed);
    c.field("MuzzleFlashPrefab", &C::MuzzleFlashPrefab);
    c.field("MuzzleFlashDelay", &C::MuzzleFlashDelay);
    c.field("ShellPrefab", &C::ShellPrefab);
    c.field("ShellScale", &C::ShellScale);
    c.field("ShellEjectDirection", &C::ShellEjectDirection);
    c.field("ShellEjectOffset", &C::ShellEjectOffset);
    c.field("ShellEjectSpeed", &C::ShellEjectSpeed);
    c.field("ShellEjectDelay", &C::ShellEjectDelay);
    c.field("ShellSpin", &C::ShellSpin);
    c.field("FireSound", &C::FireSound);
    c.field("FireSoundDelay", &C::FireSoundDelay);
    c.field("FirePitchRange", &C::FirePitchRange);
}

// The upper bound is exclusive for integers, so seeds run from 0 to 99.
int fp_Shooter::RandomSeed() { return engine::Random::Range(0, 100); }

engine::Transform* fp_Shooter::SpawnPointTransform() const {
    engine::GameObject* point = ProjectileSpawnPoint.get();
    return point ? point->transform() : nullptr;
}

void fp_Shooter::Awake() {
    fp_Component::Awake();
    if (!ProjectileSpawnPoint) ProjectileSpawnPoint = gameObject();
    // Kept so that Refresh can tell whether the spawn point has been swapped since.
    InitialSpawnPoint = ProjectileSpawnPoint;
    // Only empty getters get a default, so one installed before Awake stays in place. The lambdas
    // read the position and rotation when called, not now.
    if (GetSpawnPosition.empty())
        GetSpawnPosition = PositionGetter::Lambda(this, [this] { return firePosition_; });
    if (GetSpawnRotation.empty())
        GetSpawnRotation = RotationGetter::Lambda(this, [this] {
            engine::Transform* t = SpawnPointTransform();
            return t ? t->rotation() : Quaternion::identity;
        });
    if (GetSpawnSeed.empty()) GetSpawnSeed = SeedGetter::Function(&fp_Shooter::RandomSeed, "RandomSeed", "fp_Shooter");
    // Found once from the root; EjectShell passes this controller's velocity on to the shells.
    if (engine::Transform* t = SpawnPointTransform())
        PlayerController = t->root()->GetComponentInChildren<engine::CharacterController>();
    NextAllowedFireTime = engine::Time::time();
    // Makes the volley leave at least 0.1 s before the next shot is due: with an interval of 1.0 a
    // delay of 0.95 becomes 0.9, while 0.4 stays.
    ProjectileDelay = std::min(ProjectileDelay, FireInterval - 0.1f);
    // Worked out once from the prefab. EjectShell assigns it to each shell, which also restores
    // one that shrank in an earlier life.
    if (engine::GameObject* shell = ShellPrefab.get()) ShellBaseScale = shell->transform()->localScale() * ShellScale;
    // The default state holds the values as Awake leaves them, so Start's reset keeps the clamp.
    RefreshDefaultState();

    // Bound once here, so that Fire can hand the same callbacks to the timer for every shot.
    Callbacks& cb = callbacks_.value;
    cb.sound = fp_Timer::Callback::Method(this, &fp_Shooter::PlayFireSound);
    cb.volley = fp_Timer::Callback::Method(this, &fp_Shooter::SpawnProjectilesDelayed);
    cb.shell = fp_Timer::Callback::Method(this, &fp_Shooter::EjectShell);
    cb.flash = fp_Timer::Callback::Method(this, &fp_Shooter::ShowMuzzleFlash);
}

void fp_Shooter::Start() {
    fp_Component::Start();
    if (engine::AudioSource* audio = Audio()) {
        audio->setPlayOnAwake(false);
        audio->setDopplerLevel(0.0f);
    }
    RefreshDefaultState();
    Refresh();
}

// Records the position after the frame's Update calls have moved things. A shot fired in an Update
// therefore starts from where the point was at the end of the frame before.
void fp_Shooter::LateUpdate() {
    if (engine::Transform* t = SpawnPointTransform()) firePosition_ = t->position();
}

// Makes the flash on first use and again if the last one was destroyed. Returns null without a
// prefab or a spawn point, so callers check it.
engine::GameObject* fp_Shooter::MuzzleFlash() {
    if (engine::GameObject* flash = muzzleFlash_.value.get()) return flash;
    engine::Transform* point = SpawnPointTransform();
    if (!MuzzleFlashPrefab || !point) return nullptr;
    auto* flash = dynamic_cast<engine::GameObject*>(
        fp_Utility::Instantiate(MuzzleFlashPrefab.get(), point->position(), point->rotation()));
    if (!flash) return nullptr;
    flash->setName(gameObject()->name() + std::string(wn::kMuzzleFlashSuffix));
    flash->transform()->SetParent(point);
    muzzleFlash_.value = flash;
    return flash;
}

// Can be called again after the spawn point changes: it attaches the flash anew and sends scale
// and fade speed, but searches for a marker only while none is held.
void fp_Shooter::Refresh() {
    engine::Transform* point = SpawnPointTransform();
    const bool initial = ProjectileSpawnPoint.get() == InitialSpawnPoint.get();
    if (engine::GameObject* flash = MuzzleFlash()) {
        // With the spawn point from Awake the marker is looked for below that point; with a
        // replaced one, below this object.
        if (!MuzzleFlashMarker)
            MuzzleFlashMarker = fp_Utility::FindChildByName(initial ? point : Transform(), wn::kMuzzleFlashMarker);
        if (MuzzleFlashMarker) {
            engine::Transform* parent = point;
            // Climbs at most three parents and stops early at the root, so a point with two
            // ancestors ends at the top one.
            if (initial)
                for (int i = 0; i < 3 && parent && parent->parent(); ++i) parent = parent->parent();
            flash->transform()->SetParent(parent);
        } else {
            // Without a marker the flash rides on the spawn point at a fixed offset; with one,
            // ShowMuzzleFlash positions it at each shot.
            flash->transform()->SetParent(point);
            flash->transform()->setLocalPosition(MuzzleFlashOffset);
            flash->transform()->setRotation(point->rotation());
        }
        flash->transform()->setLocalScale(MuzzleFlashScale);
        flash->SendMessage(wn::kSetFadeSpeed, engine::reflection::Value(MuzzleFlashFadeSpeed),
                           engine::SendMessageOptions::DontRequireReceiver);
    }
    if (ShellPrefab && !ShellEjectMarker && point)
        ShellEjectMarker = fp_Utility::FindChildByName(initial ? point : Transform(), wn::kShellEjectMarker);
}

// A plain query: unlike FireDue it does not count as an attempt, so asking it does not keep the
// trigger held.
bool fp_Shooter::CanFire() const { return engine::Time::time() >= NextAllowedFireTime; }

// Notes the attempt as well as answering. Call it each frame while the trigger is down, even when
// no shot is due: attempts in frames 10 and 11 keep the hold, 10 and 12 break it.
bool fp_Shooter::FireDue() {
    const int frame = engine::Time::frameCount();
    // A frame without an attempt ends the held trigger.
    if (lastAttemptFrame_ != frame && lastAttemptFrame_ != frame - 1) held_ = false;
    lastAttemptFrame_ = frame;
    return engine::Time::time() >= NextAllowedFireTime;
}

// FireDue has to come first, because Fire compares the frame it recorded with the current one.
bool fp_Shooter::TryFire() {
    if (!FireDue()) return false;
    Fire();
    return true;
}

void fp_Shooter::Fire() {
    const float now = engine::Time::time();
    // Held, the next shot is due an interval after this one was due, not after the frame that
    // fired it: a frame's overshoot is not lost, and the rate is the weapon's at any frame rate.
    // The first shot of a press (or one that comes a whole interval late) starts from now.
    const bool carried = held_ && lastAttemptFrame_ == engine::Time::frameCount() && NextAllowedFireTime <= now &&
                         now - NextAllowedFireTime < FireInterval;
    // Example with an interval of 0.1 and a shot due at 1.00: fired at 1.013 while held, the next
    // is due at 1.10, not 1.113. Fired at 1.20 it is a whole interval late, so the next is due at
    // 1.30.
    NextAllowedFireTime = (carried ? NextAllowedFireTime : now) + FireInterval;
    // A Fire call without a FireDue in the same frame leaves the trigger unheld, so the shot after
    // it carries nothing over.
    held_ = lastAttemptFrame_ == engine::Time::frameCount();
    Callbacks& cb = callbacks_.value;
    // A delay of zero runs the effect within this call; the other three follow the same pattern.
    if (FireSoundDelay != 0.0f) fp_Timer::In(FireSoundDelay, cb.sound);
    else PlayFireSound();
    if (ProjectileDelay != 0.0f) fp_Timer::In(ProjectileDelay, cb.volley);
    else SpawnProjectiles();
    if (ShellEjectDelay != 0.0f) fp_Timer::In(ShellEjectDelay, cb.shell);
    else EjectShell();
    if (MuzzleFlashDelay != 0.0f) fp_Timer::In(MuzzleFlashDelay, cb.flash);
    else ShowMuzzleFlash();
}

void fp_Shooter::PlayFireSound() {
    engine::AudioSource* audio = Audio();
    if (!audio) return;
    // Multiplying by the time scale lowers the pitch in slow motion.
    audio->setPitch(engine::Random::Range(FirePitchRange.x, FirePitchRange.y) * engine::Time::timeScale());
    audio->setClip(FireSound.get());
    audio->Play();
}

void fp_Shooter::SpawnProjectiles() {
    if (!ProjectilePrefab) return;
    // Runs before the getters are read, so a handler can still change what they return.
    if (!BeforeSpawn.empty()) BeforeSpawn();
    // Position, rotation and seed are read once per volley, so its projectiles share an origin and
    // differ only by their spread.
    SpawnPosition = GetSpawnPosition();
    SpawnRotation = GetSpawnRotation();
    SpawnSeed = GetSpawnSeed();
    engine::Transform* source = SourceIsRoot ? Transform()->root() : Transform();
    for (int k = 0; k < ProjectileCount; ++k) {
        auto* projectile =
            dynamic_cast<engine::GameObject*>(fp_Utility::Instantiate(ProjectilePrefab.get(), SpawnPosition, SpawnRotation));
        // A failed instantiate drops this projectile only; the rest of the volley goes on.
        if (!projectile) continue;
        projectile->SendMessage(wn::kSetSource, engine::reflection::Value(source),
                                engine::SendMessageOptions::DontRequireReceiver);
        projectile->transform()->setLocalScale(Vector3(ProjectileScale, ProjectileScale, ProjectileScale));
        // Each projectile gets its own multiple of the seed: 7 with three projectiles gives 7, 14
        // and 21.
        ApplySpread(SpawnSeed * (k + 1), projectile->transform());
    }
}

void fp_Shooter::ApplySpread(int seed, engine::Transform* projectile) {
    // The spread's own generator, seeded by the shot: the same spread for the same seed, and the
    // global sequence (death and respawn delays, impact sounds) goes on where it was.
    const engine::Random::State global = engine::Random::state();
    engine::Random::InitState(seed);
    const float roll = static_cast<float>(engine::Random::Range(0, 360));
    const float yaw = engine::Random::Range(-ProjectileSpread, ProjectileSpread);
    engine::Random::setState(global);
    // Roll comes first, so that the yaw turns about an axis already rolled and can point any way
    // round the aim. After a roll of 90 degrees, for instance, a yaw moves the shot up or down.
    projectile->Rotate(0, 0, roll);
    projectile->Rotate(0, yaw, 0);
}

void fp_Shooter::DrawAimDebug() {
    // One pair of markers per shooter, kept and moved: a marker destroyed with its scene is
    // made again.
    AimDebugMarkers& markers = aimDebug_.value;
    if (!markers.pointer) markers.pointer = fp_3DUtility::DebugPointer(nullptr);
    if (!markers.ball) markers.ball = fp_3DUtility::DebugBall(nullptr);
    engine::Transform* pointer = markers.pointer->transform();
    engine::Transform* point = SpawnPointTransform();
    pointer->setRotation(!GetSpawnRotation.empty() ? GetSpawnRotation()
                         : point                   ? point->rotation()
                                                   : Quaternion::identity);
    // Set before the ray is cast, which reads both origin and direction from the pointer.
    pointer->setPosition(GetSpawnPosition.empty() ? firePosition_ : GetSpawnPosition());
    engine::RaycastHit hit;
    // When the ray misses, meets a trigger or hits behind the root, the ball stays where it was
    // last put.
    if (!engine::Physics::Raycast(pointer->position(), pointer->forward(), hit, kAimDebugRange, kAimDebugMask)) return;
    if (hit.collider && hit.collider->isTrigger()) return;
    if (Root()->InverseTransformPoint(hit.point).z <= 0.0f) return;
    markers.ball->transform()->setPosition(hit.point);
}

// With a marker, the flash takes its position from the marker and its rotation from the spawn
// point at every shot, since Refresh may have attached it higher up the hierarchy.
void fp_Shooter::ShowMuzzleFlash() {
    engine::GameObject* flash = MuzzleFlash();
    if (!flash) return;
    if (engine::Transform* marker = MuzzleFlashMarker.get())
        if (engine::Transform* point = SpawnPointTransform()) {
            flash->transform()->setPosition(marker->position());
            flash->transform()->setRotation(point->rotation());
        }
    flash->SendMessage(wn::kShoot, engine::SendMessageOptions::DontRequireReceiver);
}

// Needs a spawn point even when a marker exists, because the shell's rotation comes from the
// point.
void fp_Shooter::EjectShell() {
    if (!ShellPrefab) return;
    engine::Transform* point = SpawnPointTransform();
    if (!point) return;
    engine::Transform* marker = ShellEjectMarker.get();
    // TransformDirection turns the offset with the spawn point but does not scale it.
    const Vector3 position = marker ? marker->position() : firePosition_ + point->TransformDirection(ShellEjectOffset);
    auto* shell = dynamic_cast<engine::GameObject*>(fp_Utility::Instantiate(ShellPrefab.get(), position, point->rotation()));
    if (!shell) return;
    shell->transform()->setLocalScale(ShellBaseScale);
    fp_Layer::SetLayer(shell, wn::kShellLayer, false);
    engine::Rigidbody* body = shell->GetComponent<engine::Rigidbody>();
    // Stored before the null check, so a shell without a body clears the entry instead of leaving
    // the previous shell's.
    LastShellBody = body;
    if (!body) return;
    const Vector3 direction = marker ? marker->forward() : Transform()->TransformDirection(ShellEjectDirection);
    // Normalised, so the length of the direction has no effect. As an impulse it is divided by the
    // mass: 2 on a mass of 0.5 gives a speed of 4.
    body->AddForce(direction.normalized() * ShellEjectSpeed, engine::ForceMode::Impulse);
    // Adds the player's own velocity whatever the shell's mass, so shells keep pace with a running
    // player.
    if (engine::CharacterController* controller = PlayerController.get())
        body->AddForce(controller->velocity(), engine::ForceMode::VelocityChange);
    if (ShellSpin > 0.0f) {
        // These angles are not negative either, so a coin flip gives spin in both directions.
        Vector3 spin = engine::Random::rotation().eulerAngles();
        if (engine::Random::value() > 0.5f) spin = -spin;
        body->AddRelativeTorque(spin * ShellSpin);
    }
}

// A fire time set from outside starts a new count: nothing is carried over it.
void fp_Shooter::DisableFiring(float seconds) {
    // Counts from now and replaces the booked time, so a later call with fewer seconds shortens
    // the wait.
    NextAllowedFireTime = engine::Time::time() + seconds;
    held_ = false;
}
void fp_Shooter::EnableFiring() {
    NextAllowedFireTime = engine::Time::time();
    held_ = false;
}

void fp_Shooter::Activate() {
    fp_Component::Activate();
    // MuzzleFlash makes the object if there is none yet, so this call can instantiate it.
    if (engine::GameObject* flash = MuzzleFlash()) flash->SetActive(true);
}

void fp_Shooter::Deactivate() {
    fp_Component::Deactivate();
    // Switched off along with the weapon, so a flash that has not faded yet does not linger.
    if (engine::GameObject* flash = MuzzleFlash()) flash->SetActive(false);
}

}  // namespace fp

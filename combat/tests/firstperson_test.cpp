// The first-person weapon family: the weapon group, springs, poses and zoom; the motion steps;
// the first-person shooter; the stepped reloaders; the weapon handler's auto reload; the hints.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/firstperson/fp_FirstPersonHints.h"
#include "combat/firstperson/fp_FirstPersonMeleeAttack.h"
#include "combat/firstperson/fp_FirstPersonNames.h"
#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/firstperson/fp_FirstPersonWeaponHandler.h"
#include "combat/firstperson/fp_FirstPersonWeaponReloader.h"
#include "combat/firstperson/fp_WeaponReloaderStepped.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "combat/weapons/fp_MuzzleFlash.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace fn = firstperson_names;

// Answers what the first-person weapon reads of the player.
class ViewValues : public engine::MonoBehaviour {
public:
    // The prefixes matter: the hub matches get_Value_ and Receive_ names to its values and
    // messages when OnEnable registers this object. A method left out of this list would not
    // answer.
    static void Describe(engine::reflection::ClassBuilder<ViewValues, engine::MonoBehaviour>& c) {
        c.method("get_Value_IsFirstPerson", &ViewValues::get_Value_IsFirstPerson);
        c.method("get_Value_InputRawLook", &ViewValues::get_Value_InputRawLook);
        c.method("get_Value_Rotation", &ViewValues::get_Value_Rotation);
        c.method("get_Value_CurrentWeaponName", &ViewValues::get_Value_CurrentWeaponName);
        c.method("get_Value_CurrentWeaponIndex", &ViewValues::get_Value_CurrentWeaponIndex);
        c.method("Receive_HudText", &ViewValues::Receive_HudText);
    }
    void OnEnable() override { GetComponent<fp_FirstPersonEventHandler>()->Register(this); }
    bool get_Value_IsFirstPerson() { return firstPerson; }
    engine::Vector2 get_Value_InputRawLook() { return look; }
    engine::Vector2 get_Value_Rotation() { return rotation; }
    std::string get_Value_CurrentWeaponName() { return currentName; }
    int get_Value_CurrentWeaponIndex() { return index; }
    // The time is kept with the text so that a test can measure the spacing between hints as well
    // as count them.
    void Receive_HudText(std::string t) { hints.push_back({engine::Time::time(), t}); }
    // Tests change these fields in mid-run. The getters return the current contents, so the next
    // read by the weapon sees the new value without another registration.
    bool firstPerson = true;
    engine::Vector2 look;
    engine::Vector2 rotation;
    std::string currentName = "Rifle";
    int index = 1;
    std::vector<std::pair<float, std::string>> hints;
};

class FirstPersonTest : public engine::testing::EngineTest {
protected:
    // The player is built but not woken here. Each test can add components or set fields first and
    // then call Wake, which matters for what is read once at start.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        Build();
    }
    // The player, not yet woken: a hub, a controller, the eye with the weapon camera, a rifle.
    void Build() {
        root = GameObject::Create("Player");
        // Components added to an inactive object do not wake, so the order in which they are added
        // below does not decide what they find.
        root->SetActive(false);
        hub = root->AddComponent<fp_FirstPersonEventHandler>();
        cc = root->AddComponent<engine::CharacterController>();
        values = root->AddComponent<ViewValues>();
        eye = GameObject::Create("Camera");
        eye->transform()->SetParent(root->transform());
        eye->AddComponent<engine::Camera>();
        GameObject* weaponCamera = GameObject::Create("WeaponCamera");
        weaponCamera->transform()->SetParent(eye->transform());
        weaponView = weaponCamera->AddComponent<engine::Camera>();
        rifle = GameObject::Create("Rifle");
        rifle->transform()->SetParent(eye->transform());
        rifle->AddComponent<engine::MeshRenderer>();
        rifle->AddComponent<engine::AudioSource>();
        weapon = rifle->AddComponent<fp_FirstPersonWeapon>();
        weapon->PositionOffset = Vector3(0.2f, -0.3f, 0.4f);
        // The pivot is taken off the offset to give the group's rest position: (0.2, -0.3, 0.4) -
        // (0, 0, 0.1) = (0.2, -0.3, 0.3). The rifle then sits at the pivot inside the group, which
        // brings it back to the full offset.
        weapon->PositionPivot = Vector3(0.0f, 0.0f, 0.1f);
        weapon->ShakeSpeed = 0.0f;  // no idle noise in the figures below
    }
    // Activation wakes the components and the step lets their start code run. Calls that need the
    // weapon group or the springs belong after this.
    void Wake() {
        root->SetActive(true);
        engine::Runtime::step(1);
    }
    GameObject* root = nullptr;
    GameObject* eye = nullptr;
    GameObject* rifle = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    engine::CharacterController* cc = nullptr;
    ViewValues* values = nullptr;
    engine::Camera* weaponView = nullptr;
    fp_FirstPersonWeapon* weapon = nullptr;
};

TEST_F(FirstPersonTest, StartBuildsTheGroupTheMarkerAndTheRestPose) {
    Wake();
    engine::Transform* group = weapon->WeaponGroup();
    ASSERT_NE(group, nullptr);
    // Starting puts a new parent between the eye and the rifle. Code that expects the rifle
    // directly below the eye holds before Wake but not after it.
    EXPECT_EQ(rifle->transform()->parent(), group);
    EXPECT_EQ(group->parent(), eye->transform());
    EXPECT_EQ(group->gameObject()->layer(), 31);
    EXPECT_EQ(rifle->layer(), 31) << "the weapon camera is there";
    ASSERT_NE(weapon->PivotMarker(), nullptr);
    EXPECT_FALSE(weapon->PivotMarker()->activeSelf());
    EXPECT_EQ(weapon->WeaponModel.get(), rifle) << "without a prefab the weapon is its own model";
    // Puts the springs at rest at once, so the poses below can be compared exactly instead of
    // within a tolerance.
    weapon->SnapSprings();
    EXPECT_EQ(group->localPosition(), Vector3(0.2f, -0.3f, 0.3f));
    EXPECT_EQ(rifle->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.1f));
}

// As the demo builds its player: away from the world's origin, turned, the weapon at the eye.
// The group takes the set offset, not where the weapon stood when it woke.
// What the weapon makes to draw with goes with the player: built three times, as each level
// load and respawn builds it, the player leaves the scene's materials as they were.
TEST_F(FirstPersonTest, APlayerBuiltAgainLeavesNoMaterialsBehind) {
    const auto materials = [] { return engine::Object::FindObjectsOfType<engine::Material>().size(); };
    // Called before the count so that the shared material already exists. Created later, it would
    // look like one left behind by the player.
    engine::DefaultMaterial();  // the primitives' shared one
    const std::size_t before = materials();
    for (int round = 0; round < 3; ++round) {
        // The first round uses the player that SetUp built; later rounds need a new one because
        // the last was destroyed. Build also overwrites the fixture's pointers, so none of them
        // refers to the destroyed objects.
        if (round > 0) Build();
        GameObject* flash = GameObject::Create("RifleMuzzleFlash");  // as the shooter hangs it on
        flash->transform()->SetParent(rifle->transform());
        // The flash starts on the shared material, so the extra one counted below is what the
        // flash makes for itself. It must not take the shared one with it when it goes.
        flash->AddComponent<engine::MeshRenderer>()->setSharedMaterial(engine::DefaultMaterial());
        flash->AddComponent<fp_MuzzleFlash>();
        Wake();
        EXPECT_EQ(materials(), before + 2) << "the pivot marker's and the flash's own, round " << round;
        engine::Object::Destroy(root);
        // Destruction is deferred, so the count is taken after the engine has had steps in which
        // to finish it.
        engine::Runtime::step(2);
        EXPECT_EQ(materials(), before) << round;
    }
}

TEST_F(FirstPersonTest, TheGroupTakesTheOffsetWhereverThePlayerStands) {
    // Moved and turned before waking. If the group took its place from world coordinates, the
    // figures below would differ from those of a player at the origin.
    root->transform()->setPosition(Vector3(3.0f, 0.1f, -12.0f));
    root->transform()->setEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    eye->transform()->setLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    Wake();
    const Vector3 rest(0.2f, -0.3f, 0.3f);  // the offset less the pivot
    // The set offset must survive the wake unchanged, and the default offset must be a copy of it,
    // not of the rifle's position at that moment.
    EXPECT_EQ(weapon->PositionOffset, Vector3(0.2f, -0.3f, 0.4f));
    EXPECT_EQ(weapon->DefaultPositionOffset(), Vector3(0.2f, -0.3f, 0.4f));
    EXPECT_EQ(weapon->WeaponGroup()->localPosition(), rest);
    EXPECT_EQ(weapon->OffsetSpring()->RestState, rest);
    // Set explicitly so that the time the spring takes to settle does not depend on the default
    // stiffness.
    weapon->OffsetSpringStiffness = 0.2f;
    weapon->Wield(true);
    engine::Runtime::runFor(4.0f);
    EXPECT_LT((weapon->WeaponGroup()->localPosition() - rest).magnitude(), 0.01f) << "a wield settles at the offset";
    // Seen from the eye, the group's rest and the pivot add up again: 0.3 + 0.1 = 0.4 in z. Going
    // through world space and back also proves the chain of parents under a turned player.
    const Vector3 seen = eye->transform()->InverseTransformPoint(rifle->transform()->position());
    EXPECT_LT((seen - Vector3(0.2f, -0.3f, 0.4f)).magnitude(), 0.01f) << "low on the right, ahead of the eye";
}

TEST_F(FirstPersonTest, WieldStartsFromTheExitPoseAndSettles) {
    Wake();
    weapon->Wield(true);
    // The -0.1 in z is the pivot's 0.1 taken off, just as in the rest pose. The check comes before
    // any step, since the springs start to pull the group home with the first one.
    EXPECT_EQ(weapon->WeaponGroup()->localPosition(), Vector3(0.0f, -1.0f, -0.1f));
    EXPECT_TRUE(weapon->AngleSpring()->State == Vector3(40.0f, 0.0f, 0.0f));
    weapon->OffsetSpringStiffness = 0.2f;
    weapon->AngleSpringStiffness = 0.2f;
    // Called after the stiffness fields change and before time runs, so that the springs work with
    // the new values during the four seconds.
    weapon->Refresh();
    engine::Runtime::runFor(4.0f);
    EXPECT_LT((weapon->WeaponGroup()->localPosition() - Vector3(0.2f, -0.3f, 0.3f)).magnitude(), 0.01f);

    weapon->Deactivate();
    // Deactivate switches off the group and not the rifle. The rifle's own flag stays set while
    // its parent hides it, so activeSelf on the rifle does not tell whether the weapon is shown.
    EXPECT_TRUE(rifle->activeSelf()) << "the weapon object stays active";
    EXPECT_FALSE(weapon->WeaponGroup()->gameObject()->activeSelf());
    weapon->Activate();
    EXPECT_TRUE(weapon->WeaponGroup()->gameObject()->activeSelf());
}

TEST_F(FirstPersonTest, AZeroZoomTimeArrivesInOneStep) {
    weapon->WeaponCameraFieldOfView = 20.0f;
    Wake();
    // Moved away from the target after waking, so that the zoom has 40 degrees to cover and the
    // result cannot be left over from the start.
    weaponView->setFieldOfView(60.0f);
    weapon->ZoomTransitionTime = 0.0f;
    weapon->StartZoom();
    weapon->UpdateZoom();
    // A zero time is raised to 0.01 s. That is shorter than a frame of 1/60 s, about 0.0167, so a
    // single update covers the whole way.
    EXPECT_FLOAT_EQ(weapon->ZoomTransitionTime, 0.01f);
    EXPECT_NEAR(weaponView->fieldOfView(), 20.0f, 1e-4f) << "no division by zero, the whole way at once";
    EXPECT_NEAR(weaponView->nearClipPlane(), 0.01f, 1e-6f);
    EXPECT_NEAR(weaponView->farClipPlane(), 10.0f, 1e-6f);
}

TEST_F(FirstPersonTest, AnEmptyIdleEntryEndsTheCycleAndALaterPrefabKeepsTheWeapon) {
    weapon->AmbientAnimations = {nullptr};
    // Equal limits leave no room for chance: the wait for the next idle animation is exactly 0.5
    // s, and the run of 0.6 s passes it.
    weapon->AmbientInterval = engine::Vector2(0.5f, 0.5f);
    Wake();
    engine::Runtime::step(1);
    engine::Runtime::runFor(0.6f);
    weapon->PlayAmbient();  // the empty entry: nothing plays, nothing is scheduled
    const int before = static_cast<int>(fp_Timer::ActiveEvents().size());
    engine::Runtime::runFor(2.0f);
    // At most as many, not exactly as many, because other timers may run out in the two seconds. A
    // rescheduled idle animation must not add to them.
    EXPECT_LE(static_cast<int>(fp_Timer::ActiveEvents().size()), before);

    weapon->WeaponPrefab = engine::Prefab::Create("RifleModel", [](GameObject& r) { r.AddComponent<engine::MeshRenderer>(); });
    weapon->InstantiateWeaponModel();
    // The first call replaces the rifle, which had been its own model, and the second replaces
    // that new model. The reference reads as empty once its object is destroyed, which the step
    // below lets happen.
    const engine::Ref<GameObject> first = weapon->WeaponModel.get();
    weapon->InstantiateWeaponModel();
    engine::Runtime::step(1);
    // The rifle was the model until the prefab came, so clearing the old model must make an
    // exception for the weapon object itself.
    EXPECT_TRUE(rifle && !rifle->isDestroyed());
    EXPECT_FALSE(first) << "the earlier model goes";
    EXPECT_EQ(weapon->WeaponModel->transform()->parent(), rifle->transform());
}

TEST_F(FirstPersonTest, MotionSteps) {
    // Speeds are rounded to thousandths with halves going to the even neighbour: 0.5 thousandths
    // becomes 0, while 1.5 becomes 2.
    EXPECT_EQ(fp_FirstPersonWeapon::RoundBobSpeed(0.0005f), 0.0f);
    EXPECT_EQ(fp_FirstPersonWeapon::RoundBobSpeed(0.0015f), 0.002f);
    Wake();
    // Rising: the fall sway's z would be negative and is held at 0.
    cc->Move(Vector3(0.0f, 0.2f, 0.0f));
    weapon->UpdateSway();
    EXPECT_EQ(weapon->FallSway().z, 0.0f);
    EXPECT_GT(weapon->FallSway().x, 0.0f);

    values->look = engine::Vector2(2.0f, 1.0f);
    weapon->UpdateInput();
    const engine::Vector2 look = weapon->LookInput();
    EXPECT_GT(look.x, 0.0f);
    // The look input stays at its last value while the player is dead. The new input is large and
    // of opposite sign, so even a small part of it would show in the comparison.
    hub->Dead->Start();
    values->look = engine::Vector2(-5.0f, -5.0f);
    weapon->UpdateInput();
    EXPECT_TRUE(weapon->LookInput() == look) << "frozen while dead";
    hub->Dead->Stop();

    weapon->LookDownEnabled = true;
    // A negative x is a view above the horizon. Look-down is enabled, so it is the angle that
    // makes the update leave the group alone.
    values->rotation = engine::Vector2(-10.0f, 0.0f);
    const Vector3 before = weapon->WeaponGroup()->localPosition();
    weapon->UpdateLookDown();
    EXPECT_EQ(weapon->WeaponGroup()->localPosition(), before) << "looking up leaves the pose to the springs";
}

TEST_F(FirstPersonTest, AWallPushesTheModelBack) {
    weapon->WeaponPrefab = engine::Prefab::Create("RifleModel", [](GameObject& r) { r.AddComponent<engine::MeshRenderer>(); });
    Wake();
    GameObject* wall = GameObject::Create("Wall");
    // The wall is 0.2 thick and centred 0.8 ahead of the model, so its near face is 0.7 away. That
    // lies within the retraction distance of 1 set further down.
    wall->transform()->setPosition(weapon->WeaponModel->transform()->position() + Vector3(0, 0, 0.8f));
    wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(4, 4, 0.2f));
    engine::Transform* model = weapon->WeaponModel->transform();
    weapon->UpdateRetraction(true);
    // The distance is still at its default here, so the wall in front has no effect.
    EXPECT_EQ(model->localPosition(), Vector3::zero) << "no retraction distance, no line cast";
    weapon->RetractionDistance = 1.0f;
    weapon->UpdateRetraction(true);
    // The face at 0.7 leaves 0.3 of the distance of 1 to make up, and the model must have gone
    // back by more than 0.2.
    EXPECT_LT(model->localPosition().z, -0.2f);
    wall->SetActive(false);
    // The model eases back over many updates and does not jump, so the update is called 60 times
    // without running the engine.
    for (int i = 0; i < 60; ++i) weapon->UpdateRetraction(true);
    EXPECT_GT(model->localPosition().z, -0.05f) << "relaxes back once free";
}

TEST_F(FirstPersonTest, TheShooterFollowsTheViewAndResetsTheSpringsTwice) {
    auto* shooter = rifle->AddComponent<fp_FirstPersonShooter>();
    auto* clip = engine::AnimationClip::Create("Fire", 0.25f);
    // An interval of 0 asks for the length of the fire animation, which is why the interval reads
    // 0.25 after waking.
    shooter->FireInterval = 0.0f;
    shooter->FireAnimation = clip;
    GameObject* muzzle = GameObject::Create("Muzzle");
    muzzle->transform()->SetParent(rifle->transform());
    shooter->ProjectileSpawnPoint = muzzle;
    Wake();
    EXPECT_FLOAT_EQ(shooter->FireInterval, 0.25f);
    shooter->RefreshFirePoint();
    EXPECT_EQ(shooter->ProjectileSpawnPoint.get(), muzzle) << "no first-person camera below the player";

    fp_Spring* offset = weapon->OffsetSpring();
    // Displaced by 0.8 from rest. Each of the two resets during the shot halves the distance, 0.8
    // to 0.4 to 0.2. One reset would leave 0.4, and a full one 0.
    offset->State = offset->RestState + Vector3(0.0f, 0.8f, 0.0f);
    engine::LogCapture log;
    shooter->Fire();
    EXPECT_NEAR(offset->State.y - offset->RestState.y, 0.2f, 1e-5f) << "halfway twice";
    EXPECT_TRUE(log.contains(engine::LogType::Error, "'Fire'")) << "the model has no such animation; the shot goes on";
}

TEST_F(FirstPersonTest, TheFirePointFollowsTheViewAndTheCurrentWeapon) {
    engine::LogCapture quiet;
    // With this component on the eye the refresh picks the camera as the fire point. In the test
    // above, which lacks it, the muzzle stays.
    eye->AddComponent<fp_FirstPersonCamera>();
    auto* shooter = rifle->AddComponent<fp_FirstPersonShooter>();
    GameObject* muzzle = GameObject::Create("Muzzle");
    muzzle->transform()->SetParent(rifle->transform());
    shooter->ProjectileSpawnPoint = muzzle;
    shooter->MuzzleFlashPrefab = engine::Prefab::Create("Flash", [](GameObject&) {});
    Wake();
    shooter->RefreshFirePoint();
    EXPECT_EQ(shooter->ProjectileSpawnPoint.get(), eye);
    ASSERT_NE(shooter->MuzzleFlash(), nullptr);
    EXPECT_EQ(shooter->MuzzleFlash()->layer(), 31);
    values->firstPerson = false;
    // The toggle message makes the shooter choose its fire point and the flash's layer again by
    // itself; no refresh is called here. The view flag has to change first, because the shooter
    // reads it while handling the message.
    hub->CameraToggleView->Send();
    EXPECT_EQ(shooter->ProjectileSpawnPoint.get(), muzzle);
    EXPECT_EQ(shooter->MuzzleFlash()->layer(), 0);
    // The view is still third person, so the mismatch with the rifle's name is what moves the fire
    // point from the muzzle back to the camera.
    values->currentName = "Pistol";
    shooter->RefreshFirePoint();
    EXPECT_EQ(shooter->ProjectileSpawnPoint.get(), eye) << "a weapon that is not the current one fires from the camera";
}

TEST_F(FirstPersonTest, HintsInThirdPersonOncePerClimb) {
    root->AddComponent<fp_FirstPersonHints>();
    values->firstPerson = false;
    Wake();
    hub->Climb->Start();
    // The hints come at about 0, 1 and 2 s, so 2.5 s covers all three and would leave half a
    // second for nothing more.
    engine::Runtime::runFor(2.5f);
    ASSERT_EQ(values->hints.size(), 3u);
    EXPECT_NEAR(values->hints[2].first - values->hints[0].first, 2.0f, 0.05f);
    hub->Climb->Stop();
    // The gap of one step is needed: the hints have to see the climb inactive before a new start
    // counts as another climb.
    engine::Runtime::step(1);
    hub->Climb->Start();
    engine::Runtime::runFor(2.5f);
    EXPECT_EQ(values->hints.size(), 6u) << "again after the climb stopped for a frame";
    hub->Climb->Stop();

    values->hints.clear();
    hub->Attack->Start();
    engine::Runtime::runFor(2.5f);
    EXPECT_TRUE(values->hints.empty()) << "only with the fourth weapon";
    hub->Attack->Stop();
    // Changed between two attacks, so the first, made with weapon 1, and the second, made with
    // weapon 4, differ in the weapon index alone.
    values->index = 4;
    hub->Attack->Start();
    engine::Runtime::runFor(2.5f);
    EXPECT_EQ(values->hints.size(), 3u);
}

// ---- The melee attack, on the same rig: the rifle becomes a knife.

class MeleeTest : public FirstPersonTest {
protected:
    void SetUp() override {
        FirstPersonTest::SetUp();
        eye->setTag("MainCamera");
        knife = rifle;
        // The melee attack switches these states on the weapon by name. They are added before the
        // player wakes so that the weapon knows them when its states are set up.
        for (auto name : {fn::kPullState, fn::kSwingState})
            weapon->States.push_back(std::make_shared<fp_State>("fp_FirstPersonWeapon", std::string(name)));
    }
    // Everything is added while the player is inactive, so the melee component finds its shooter
    // when it wakes. With firearm set, a first-person shooter comes first and the plain one
    // second, which lets a test see which of the two is taken.
    fp_FirstPersonMeleeAttack* Arm(bool firearm = false) {
        if (firearm) knife->AddComponent<fp_FirstPersonShooter>();
        auto* shooter = knife->AddComponent<fp_WeaponShooter>();
        shooter->ProjectilePrefab = engine::Prefab::Create("Blade", [](GameObject& r) {
            // The blade is a bullet with a reach of 2 from the eye, so a target has to stand
            // within that distance to be struck.
            r.AddComponent<fp_BulletImpact>()->Range = 2.0f;
        });
        shooter->ProjectileSpawnPoint = eye;
        auto* melee = knife->AddComponent<fp_FirstPersonMeleeAttack>();
        root->SetActive(true);
        engine::Runtime::step(2);
        return melee;
    }
    bool Pulling() { return weapon->StateEnabled(fn::kPullState); }
    bool Swinging() { return weapon->StateEnabled(fn::kSwingState); }
    GameObject* knife = nullptr;
};

TEST_F(MeleeTest, AMissedSwingAndTheNextAttack) {
    fp_FirstPersonMeleeAttack* melee = Arm();
    const float start = engine::Time::time();
    hub->Attack->Start();
    // Runs up to a moment counted from the start of the attack. Taking the current time off each
    // time keeps the rounding to whole frames from adding up over the calls.
    auto at = [start](float t) { engine::Runtime::runFor(start + t - engine::Time::time()); };
    at(0.45f);
    EXPECT_TRUE(Pulling());
    EXPECT_FALSE(Swinging());
    // The pull gives way to the swing at about 0.5 s, and the checks on either side of it leave
    // some frames of room.
    at(0.55f);
    EXPECT_FALSE(Pulling());
    EXPECT_TRUE(Swinging());
    at(0.98f);
    EXPECT_TRUE(Swinging()) << "a miss keeps swinging until 1.05";
    at(1.08f);
    // The attack input is still held, so a second attack has begun by about 1 s. The first swing's
    // reset at 1.05 s must end the swing without also clearing the new pull.
    EXPECT_TRUE(Pulling()) << "the next attack's pull survives the old reset";
    EXPECT_FALSE(Swinging());
    // The second attack begins about 1 s after the first and puts the next one another second on.
    // The tolerance of 0.03 is a little under two frames of 1/60 s.
    EXPECT_NEAR(melee->NextAllowedAttackTime() - start, 2.0f, 0.03f);
}

TEST_F(MeleeTest, AHitStrikesThroughTheShooter) {
    GameObject* dummy = GameObject::Create("Dummy");
    // At 1.5 ahead the dummy is within the blade's reach of 2.
    dummy->transform()->setPosition(Vector3(0, 0, 1.5f));
    dummy->AddComponent<engine::BoxCollider>();
    auto* health = dummy->AddComponent<fp_DamageHandler>();
    health->MaxHealth = health->CurrentHealth = 5.0f;
    Arm();
    const float start = engine::Time::time();
    hub->Attack->Start();
    // The strike lands at 0.61 and the reset follows at 0.66. The two checks, at 0.64 and 0.69,
    // fall on either side of the reset.
    engine::Runtime::runFor(0.64f);
    EXPECT_TRUE(Swinging());
    engine::Runtime::runFor(0.05f);
    EXPECT_FALSE(Swinging()) << "reset 0.05 s after the impact at 0.61";
    // Released so that no second attack adds its own damage before the health is read.
    hub->Attack->Stop();
    // The bullet leaves at about 0.61 + 0.5 = 1.11 s, so by 1.3 s it has landed and taken 1 of the
    // 5 points.
    engine::Runtime::runFor(start + 1.3f - engine::Time::time());
    EXPECT_FLOAT_EQ(health->CurrentHealth, 4.0f) << "the shooter's bullet, 0.5 s after the strike";
}

TEST_F(MeleeTest, AFirearmShooterIsReplacedAndTheDefaultStateNeverPicked) {
    engine::LogCapture log;
    fp_FirstPersonMeleeAttack* melee = Arm(true);
    EXPECT_FALSE(knife->GetComponent<fp_FirstPersonShooter>()->enabled());
    EXPECT_EQ(dynamic_cast<fp_FirstPersonShooter*>(melee->Shooter()), nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "fp_FirstPersonShooter"));
    // Arm sets neither figure, so the strike delay and the interval that the other melee tests
    // count on are fixed here.
    EXPECT_FLOAT_EQ(melee->Shooter()->ProjectileDelay, 0.5f);
    EXPECT_FLOAT_EQ(melee->Shooter()->FireInterval, 1.0f);

    // Inserted at the front, which makes it index 0 and leaves the default state last. The pick is
    // repeated so that a choice of the default would show up.
    melee->States.insert(melee->States.begin(), std::make_shared<fp_State>("fp_FirstPersonMeleeAttack", "Stab"));
    for (int i = 0; i < 20; ++i) {
        melee->PickAttackState();
        EXPECT_EQ(melee->LastPickedState(), 0);
    }
}


// ---- Reloaders and the auto reload, on the weapon fixture's player.

class SteppedReloadTest : public WeaponFixture {};

TEST_F(SteppedReloadTest, StepsFollowTheMissingRounds) {
    struct Case {
        int perStep, loaded, steps;
    };
    // The steps are the missing rounds divided by the rounds per step, rounded up, and at least
    // one. With 5 of 8 loaded, 3 are missing and take 3 steps; with 7 of 10 and two per step, 1.5
    // becomes 2; a full clip of 10 still takes 1.
    for (const Case& c : {Case{1, 5, 3}, Case{2, 7, 2}, Case{1, 10, 1}}) {
        // The framework runs SetUp once per test, so each row resets the engine and sets the
        // fixture up again by hand. That also keeps the sounds of one row out of the next row's
        // count.
        engine::Runtime::reset();
        SetUp();
        clip->Capacity = c.perStep == 2 ? 10 : 8;
        if (c.loaded == 10) clip->Capacity = 10;
        fp_WeaponReloaderStepped* stepped = nullptr;
        auto* sound = engine::AudioClip::Create("Load", 0.05f);
        // Called while MakePlayer builds the player, before it wakes. It captures the loop's
        // locals by reference, so it must not be kept beyond this round.
        beforeWake = [&] {
            inventory->TryGiveUnitBank(clip, c.loaded, 0);
            inventory->TryGiveUnits(bullets, 50);
            GameObject* go = weaponObjects[0];
            // Removed at once, because a deferred destroy would leave the plain reloader next to
            // the stepped one when the weapon wakes.
            engine::Object::DestroyImmediate(go->GetComponent<fp_WeaponReloader>());
            stepped = go->AddComponent<fp_WeaponReloaderStepped>();
            stepped->RoundsPerStep = c.perStep;
            stepped->ReloadDuration = 0.5f;
            stepped->ReloadSound = sound;
            stepped->ReloadAnimation = engine::AnimationClip::Create("Load", 0.4f);
        };
        // Drops the last round's pointers, so that index 0 is the shotgun about to be built.
        weaponObjects.clear();
        MakePlayer({{"Shotgun"}}, 1);
        Run(0.7f);
        ASSERT_EQ(stepped->StepCount(), c.steps) << c.perStep << " " << c.loaded;
        hub->Reload->Start();
        // Half a second for each step: 1.5, 1 and 0.5 s for the three rows. The reload is then run
        // a tenth of a second past its end, so the last step's sound is in the log.
        EXPECT_FLOAT_EQ(hub->Reload->AutoDuration(), 0.5f * static_cast<float>(c.steps));
        Run(0.5f * static_cast<float>(c.steps) + 0.1f);
        EXPECT_EQ(static_cast<int>(engine::AudioLog::ForClip("Load").size()), c.steps);
    }
}

TEST_F(SteppedReloadTest, TheGestureAndItsGuard) {
    firstPersonWeapons = true;
    // The weapon needs both states before it wakes, since the gesture switches from the first to
    // the second by name.
    weaponStates = {std::string(fn::kReloadState1), std::string(fn::kReloadState2)};
    fp_FirstPersonWeaponReloader* reloader = nullptr;
    beforeWake = [&] {
        inventory->TryGiveUnitBank(clip, 5, 0);
        inventory->TryGiveUnits(bullets, 20);
        GameObject* go = weaponObjects[0];
        engine::Object::DestroyImmediate(go->GetComponent<fp_WeaponReloader>());
        reloader = go->AddComponent<fp_FirstPersonWeaponReloader>();
        reloader->ReloadSound = engine::AudioClip::Create("Clack", 0.05f);
    };
    MakePlayer({{"Rifle"}}, 1);
    Run(0.7f);
    fp_Weapon* weapon = WeaponNamed("Rifle");
    // Called directly, which starts the gesture's timer without going through the Reload activity.
    // The step times further down count from this call.
    reloader->Started_Reload();
    EXPECT_EQ(engine::AudioLog::ForClip("Clack").size(), 0u) << "without an animation there are no steps";
    EXPECT_TRUE(reloader->ReloadGestureTimer.value.Active());
    Run(0.3f);
    // Given an animation now, so the lack of one cannot be the reason for the silence that
    // follows; the guard is.
    reloader->ReloadAnimation = engine::AnimationClip::Create("Pump", 0.3f);
    reloader->Started_Reload();
    EXPECT_EQ(engine::AudioLog::ForClip("Clack").size(), 0u) << "within 0.4 s of the last start nothing happens";
    // Switched on by hand, so finding it off below means that the gesture turned it off.
    weapon->SetState(fn::kReloadState1, true);
    // The clock stands at 0.3 s after the first start, and this run takes it to 0.6, past step 2
    // but short of step 3. The next run ends at 1.1, after the last step.
    Run(0.3f);  // step 1 at 0.4, step 2 at 0.55
    EXPECT_FALSE(weapon->StateEnabled(fn::kReloadState1));
    EXPECT_TRUE(weapon->StateEnabled(fn::kReloadState2));
    Run(0.5f);  // step 3 at 0.9, step 4 at 1.0
    EXPECT_FALSE(weapon->StateEnabled(fn::kReloadState2)) << "the gesture is over at 1.0 s";
}

TEST_F(SteppedReloadTest, TheFirstPersonHandlerReloadsOnlyWhenTold) {
    beforeWake = [this] {
        // Three rounds are loaded and spare bullets are carried, so a reload is possible in both
        // halves of the test and the flag alone decides.
        inventory->TryGiveUnitBank(clip, 3, 0);
        inventory->TryGiveUnits(bullets, 20);
    };
    firstPersonHandler = true;
    MakePlayer({{"Pistol"}}, 1);
    Run(0.7f);
    auto* fpHandler = dynamic_cast<fp_FirstPersonWeaponHandler*>(handler);
    ASSERT_NE(fpHandler, nullptr);
    fpHandler->ReloadAutomatically = false;
    // A refused attempt must also leave the Reload activity untouched; a successful one starts it
    // at once, without a step.
    EXPECT_FALSE(hub->AutoReload->Try());
    EXPECT_FALSE(hub->Reload->Active());
    fpHandler->ReloadAutomatically = true;
    EXPECT_TRUE(hub->AutoReload->Try());
    EXPECT_TRUE(hub->Reload->Active());
}

}  // namespace
}  // namespace fp::testing

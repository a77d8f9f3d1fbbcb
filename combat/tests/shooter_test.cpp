// Shooting: the fire interval and projectile delay, seeded spread, recoil, the dry click, the
// muzzle flash, and the whole road of a held attack through a magazine and a reload.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "combat/tests/fixture/WeaponFixture.h"
#include "combat/weapons/fp_MuzzleFlash.h"
#include "combat/weapons/fp_WeaponNames.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/Messages.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Time.h"

namespace fp::testing {
namespace {

using engine::Time;

class ShooterTest : public WeaponFixture {
protected:
    // One pistol holding `loaded` with `reserve` loose rounds, wielded.
    void MakePistol(int loaded, int reserve) {
        beforeWake = [this, loaded, reserve] {
            inventory->TryGiveUnitBank(clip, loaded, 0);
            inventory->TryGiveUnits(bullets, reserve);
        };
        MakePlayer({{"Pistol"}}, 1);
        Run(0.65f);  // wielded at 0.3 s; the switch blocks reload and attack until 0.6 s
        ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
        shooter = weaponObjects[0]->GetComponent<fp_WeaponShooter>();
    }
    int Clicks() const { return static_cast<int>(engine::AudioLog::ForClip("Click").size()); }
    fp_WeaponShooter* shooter = nullptr;
};

TEST_F(ShooterTest, AwakeKeepsTheVolleyBeforeTheNextShot) {
    configureShooter = [](fp_WeaponShooter& s) { s.ProjectileDelay = 0.5f; };
    MakePistol(10, 0);
    EXPECT_NEAR(shooter->ProjectileDelay, 0.2f, 1e-6f);
    EXPECT_NEAR(shooter->SavedProjectileDelay, 0.2f, 1e-6f);
}

TEST_F(ShooterTest, TwoTriesInOneFrameFireOneVolley) {
    MakePistol(10, 0);
    EXPECT_TRUE(shooter->TryFire());
    EXPECT_FALSE(shooter->TryFire());
    EXPECT_EQ(ProjectileProbe::Times().size(), 1u);
    EXPECT_FLOAT_EQ(shooter->NextAllowedFireTime, Time::time() + shooter->FireInterval);
}

TEST_F(ShooterTest, TheSameSeedGivesTheSameSpread) {
    configureShooter = [](fp_WeaponShooter& s) {
        s.ProjectileSpread = 5.0f;
        s.ProjectileCount = 3;
    };
    MakePistol(10, 0);
    shooter->GetSpawnSeed = fp_Shooter::SeedGetter::Lambda([] { return 42; });
    auto rotations = [this] {
        std::vector<engine::Quaternion> out;
        shooter->SpawnProjectiles();
        for (ProjectileProbe* p : engine::Object::FindObjectsOfType<ProjectileProbe>())
            if (p->Source && p->gameObject()->activeSelf()) {
                out.push_back(p->transform()->rotation());
                p->gameObject()->SetActive(false);
            }
        return out;
    };
    const auto first = rotations();
    const auto second = rotations();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    for (const auto& q : first)
        EXPECT_TRUE(std::any_of(second.begin(), second.end(), [&q](const auto& r) { return q == r; }));
}

// The spread draws from its own generator: the engine's sequence, which gives death and respawn
// delays and impact sounds, goes on as if no shot had been fired.
TEST_F(ShooterTest, TheSpreadLeavesTheGlobalGeneratorAlone) {
    configureShooter = [](fp_WeaponShooter& s) {
        s.ProjectileSpread = 5.0f;
        s.ProjectileCount = 3;
    };
    MakePistol(10, 0);
    shooter->GetSpawnSeed = fp_Shooter::SeedGetter::Lambda([] { return 42; });
    engine::Random::InitState(1234);
    const engine::Random::State before = engine::Random::state();
    shooter->SpawnProjectiles();
    EXPECT_TRUE(engine::Random::state() == before);
}

TEST_F(ShooterTest, TheRollOfTheRecoilHasARandomSideAndStrength) {
    configureShooter = [](fp_WeaponShooter& s) { s.RecoilRotationForce = engine::Vector3(0, 0, 4); };
    MakePistol(10, 0);
    fp_Weapon* weapon = WeaponNamed("Pistol");
    bool positive = false, negative = false;
    for (int i = 0; i < 200; ++i) {
        weapon->StopSprings();
        shooter->ApplyRecoil();
        const float roll = weapon->RotationSpring()->Velocity.z;
        ASSERT_GE(std::fabs(roll), 2.0f - 1e-5f);
        ASSERT_LE(std::fabs(roll), 4.0f + 1e-5f);
        (roll > 0 ? positive : negative) = true;
    }
    EXPECT_TRUE(positive && negative);
}

// The road of one shot, held: ten shots at the interval, one click, then a reload.
TEST_F(ShooterTest, AHeldAttackEmptiesTheMagazineAndAReloadFillsIt) {
    MakePistol(10, 10);
    HoldAttack();
    Run(4.0f);
    const auto& times = ProjectileProbe::Times();
    ASSERT_EQ(times.size(), 10u);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.3f, 0.02f) << i;
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 0);
    EXPECT_GE(probe->AutoReloads, 1);  // the last round asks for an automatic reload

    ReleaseAttack();
    Run(0.6f);
    ASSERT_TRUE(hub->Reload->TryStart());
    Run(1.1f);
    EXPECT_FALSE(hub->Reload->Active());
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 10);
    EXPECT_EQ(hub->CurrentWeaponClipCount->Get(), 0);
    EXPECT_FALSE(hub->Reload->TryStart());  // full, and nothing in reserve
}

// Held fire keeps the weapon's rhythm at any frame rate: each shot is due an interval after the
// last one was due, not after the frame that fired it. Over three seconds of held trigger every
// frame rate fires the shots due within them; one fewer only where the last of them is due inside
// the final frame, so that the frame that would fire it lies past the end.
TEST_F(ShooterTest, HeldFireKeepsItsRateAtAnyFrameRate) {
    clip->Capacity = 1000;
    MakePistol(1000, 0);
    struct Case {
        float interval;
        int fps;
    };
    const Case cases[] = {{0.15f, 30}, {0.15f, 60}, {0.15f, 144}, {0.1f, 30},  {0.1f, 60},
                          {0.1f, 144}, {0.13f, 30}, {0.13f, 60},  {0.13f, 144}};
    for (const Case& c : cases) {
        shooter->FireInterval = c.interval;
        shooter->RefreshDefaultState();
        engine::Runtime::setFrameDelta(1.0f / static_cast<float>(c.fps));
        ProjectileProbe::Times().clear();
        HoldAttack();
        Steps(3 * c.fps);  // the first shot in the first frame, the last frame before 3 s
        ReleaseAttack();
        const int due = static_cast<int>(std::ceil(3.0 / c.interval));  // shots due before 3 s
        const double lastDue = (due - 1) * static_cast<double>(c.interval);
        const bool straddles = 3.0 - lastDue < 1.0 / c.fps;
        const int fired = static_cast<int>(ProjectileProbe::Times().size());
        EXPECT_TRUE(fired == due || (straddles && fired == due - 1))
            << c.interval << " s at " << c.fps << " fps: " << fired << " shots, " << due << " due";
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        Run(1.0f);
    }
}

TEST_F(ShooterTest, AnEmptyWeaponClicksOncePerPull) {
    MakePistol(0, 0);
    for (int pull = 1; pull <= 2; ++pull) {
        HoldAttack();
        Run(1.0f);
        EXPECT_EQ(Clicks(), pull);
        ReleaseAttack();
        Run(0.6f);
    }
    EXPECT_TRUE(ProjectileProbe::Times().empty());
}

TEST_F(ShooterTest, ReloadIsRefusedWhenFullOrWithoutClipsAndAStoppedReloadRefills) {
    MakePistol(10, 5);
    EXPECT_FALSE(hub->Reload->TryStart());  // full
    inventory->TryDeduct(clip, 0, 4);
    ASSERT_TRUE(hub->Reload->TryStart());
    Run(0.3f);
    hub->Reload->Stop();
    EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 10);
    EXPECT_EQ(hub->CurrentWeaponClipCount->Get(), 1);
    inventory->TryDeduct(clip, 0, 1);
    inventory->SetUnitCount(bullets, 0);
    Run(0.5f);
    EXPECT_FALSE(hub->Reload->TryStart());  // nothing to reload from
}

// The aim aid on a plain shooter below a root at the origin that faces +z.
class AimDebugTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        root = engine::GameObject::Create("Turret");
        gun = engine::GameObject::Create("Gun");
        gun->transform()->SetParent(root->transform());
        gun->AddComponent<engine::AudioSource>();
        shooter = gun->AddComponent<fp_Shooter>();
    }
    // A unit box centred on the z axis.
    engine::GameObject* Box(float z, int layer = 0, bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->setLayer(layer);
        go->transform()->setPosition(engine::Vector3(0, 0, z));
        go->AddComponent<engine::BoxCollider>()->setIsTrigger(trigger);
        return go;
    }
    // The gun at z on the root's axis, facing forward or back; the spawn position is taken in
    // the late update.
    void AimFrom(float z, bool back = false) {
        gun->transform()->setLocalPosition(engine::Vector3(0, 0, z));
        gun->transform()->setLocalRotation(engine::Quaternion::Euler(0, back ? 180.0f : 0.0f, 0));
        engine::Runtime::step(1);
        shooter->DrawAimDebug();
    }
    float BallZ() const { return shooter->AimDebugBall()->transform()->position().z; }
    engine::GameObject* root = nullptr;
    engine::GameObject* gun = nullptr;
    fp_Shooter* shooter = nullptr;
};

TEST_F(AimDebugTest, TheBallMarksTheFirstSolidHitInFrontOfTheRoot) {
    engine::GameObject* wall = Box(5.0f);
    AimFrom(0.0f);
    ASSERT_NE(shooter->AimDebugPointer(), nullptr);
    ASSERT_NE(shooter->AimDebugBall(), nullptr);
    EXPECT_NEAR(BallZ(), 4.5f, 1e-4f);

    // Layers the aid leaves out are passed through; the pointer follows the spawn point.
    for (int layer : {2, 4, 22, 23, 27, 29, 30}) Box(2.0f, layer);
    wall->transform()->setPosition(engine::Vector3(0, 0, 8));
    AimFrom(1.0f);
    EXPECT_NEAR(BallZ(), 7.5f, 1e-4f);
    EXPECT_TRUE(shooter->AimDebugPointer()->transform()->position() == gun->transform()->position());
    EXPECT_TRUE(shooter->AimDebugPointer()->transform()->rotation() == gun->transform()->rotation());
    engine::GameObject* const pointer = shooter->AimDebugPointer();
    engine::GameObject* const ball = shooter->AimDebugBall();

    // A trigger first, a solid hit behind the root, a wall out of range: the ball stays.
    engine::GameObject* trigger = Box(3.0f, 0, true);
    AimFrom(0.0f);
    EXPECT_NEAR(BallZ(), 7.5f, 1e-4f) << "a trigger";
    trigger->SetActive(false);
    Box(-5.0f);
    AimFrom(1.0f, true);
    EXPECT_NEAR(BallZ(), 7.5f, 1e-4f) << "behind the root";
    wall->transform()->setPosition(engine::Vector3(0, 0, 1001));
    AimFrom(0.0f);
    EXPECT_NEAR(BallZ(), 7.5f, 1e-4f) << "beyond 1000 units";

    // In front of the root counts, whichever way the ray goes; the markers are the same ones.
    wall->transform()->setPosition(engine::Vector3(0, 0, 8));
    AimFrom(10.0f, true);
    EXPECT_NEAR(BallZ(), 8.5f, 1e-4f);
    EXPECT_EQ(shooter->AimDebugPointer(), pointer);
    EXPECT_EQ(shooter->AimDebugBall(), ball);
}

// Markers that went with their scene are made again, and their materials went with them.
TEST_F(AimDebugTest, MarkersMadeAgainLeaveNoMaterialsBehind) {
    const auto materials = [] { return engine::Object::FindObjectsOfType<engine::Material>().size(); };
    engine::DefaultMaterial();  // the primitives' shared one, made once on first use
    const std::size_t before = materials();
    AimFrom(0.0f);
    const std::size_t shown = materials();
    EXPECT_EQ(shown, before + 2);
    for (int round = 0; round < 3; ++round) {
        engine::Object::Destroy(shooter->AimDebugPointer());
        engine::Object::Destroy(shooter->AimDebugBall());
        engine::Runtime::step(1);
        EXPECT_EQ(materials(), before) << round;
        AimFrom(0.0f);
        ASSERT_NE(shooter->AimDebugPointer(), nullptr);
        EXPECT_EQ(materials(), shown) << round;
    }
}

class MuzzleFlashTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        engine::GameObject* go = engine::GameObject::Create("Flash");
        renderer = go->AddComponent<engine::MeshRenderer>();
        light = go->AddComponent<engine::Light>();
        light->setIntensity(2.0f);
        flash = go->AddComponent<fp_MuzzleFlash>();
    }
    void Send(std::string_view message) {
        flash->gameObject()->SendMessage(message, engine::SendMessageOptions::RequireReceiver);
    }
    engine::MeshRenderer* renderer = nullptr;
    engine::Light* light = nullptr;
    fp_MuzzleFlash* flash = nullptr;
};

TEST_F(MuzzleFlashTest, AShotShowsHalfOpacityAndFullLightThenFades) {
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f);
    Send(weapon_names::kShoot);
    EXPECT_FLOAT_EQ(flash->Opacity(), 0.5f);
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
    engine::Runtime::step(6);  // 0.1 s
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(light->enabled());
    engine::Runtime::step(1);  // past 0.11 s
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(light->enabled());
}

TEST_F(MuzzleFlashTest, ALightOnlyShotNeverShowsTheMesh) {
    engine::Runtime::step(1);
    ASSERT_FALSE(renderer->enabled());
    const engine::Quaternion before = flash->transform()->rotation();
    Send(weapon_names::kShootLightOnly);
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(flash->transform()->rotation() == before);
    flash->gameObject()->SendMessage(weapon_names::kSetFadeSpeed, engine::reflection::Value(0.5f));
    EXPECT_FLOAT_EQ(flash->FadeSpeed, 0.5f);
}

}  // namespace
}  // namespace fp::testing

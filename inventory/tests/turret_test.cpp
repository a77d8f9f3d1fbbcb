// Turrets (search, line of sight, turning, firing windows, the sweep and its head) and the small
// level pieces: the light pulse, the spinner and the bounds gizmo.

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "combat/weapons/fp_Shooter.h"
#include "engine/core/Transform.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Light.h"
#include "engine/runtime/Time.h"
#include "inventory/interactables/fp_BoundsGizmo.h"
#include "inventory/interactables/fp_LightPulse.h"
#include "inventory/interactables/fp_Spinner.h"
#include "inventory/interactables/fp_SweepingTurret.h"
#include "inventory/tests/LevelFixture.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

// Builds one turret at a time and keeps its shooter, through which the tests see shots without
// following bullets. The shooter pointer is that of the turret made last.
class TurretTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::reflection::Register<fp_Turret, fp_SweepingTurret, fp_Shooter, fp_LightPulse, fp_Spinner,
                                     fp_BoundsGizmo>();
    }
    // The object sleeps while it is put together, so the fire interval and the head are in place
    // when the components wake. The head matters only for fp_SweepingTurret and may be null.
    template <class T = fp_Turret>
    T* MakeTurret(GameObject* head = nullptr) {
        GameObject* go = GameObject::Create("Turret");
        go->SetActive(false);
        go->transform()->setPosition(Vector3(0, 1, 0));
        shooter = go->AddComponent<fp_Shooter>();
        shooter->FireInterval = 0.1f;
        T* turret = go->AddComponent<T>();
        // Decided at compile time, so T needs a Head member only when it is the sweeping turret.
        if constexpr (std::is_same_v<T, fp_SweepingTurret>) turret->Head = head;
        go->SetActive(true);
        return turret;
    }
    // Frames in which the shooter fired, over `seconds`.
    int FiredFrames(float seconds) {
        // A shot is recognised by the change it makes to NextAllowedFireTime. The result counts
        // frames, not bullets: two shots within one frame would count once.
        int fired = 0;
        for (float t = 0; t < seconds; t += engine::Runtime::frameDelta()) {
            const float before = shooter->NextAllowedFireTime;
            Steps(1);
            if (shooter->NextAllowedFireTime != before) ++fired;
        }
        return fired;
    }
    fp_Shooter* shooter = nullptr;
};

// The first scan comes at 2 s, so the target is still empty at 1.9 s and decided by 2.1 s. The
// rows are a player in the open at 9, the same distance behind a wall at 5, and a player at 11,
// outside the radius.
TEST_F(TurretTest, APlayerInTheOpenWithinTheRadiusIsTargetedOnTheNextScan) {
    struct Row {
        float distance;
        bool wall;
        bool targeted;
    };
    for (const Row& r : {Row{9, false, true}, Row{9, true, false}, Row{11, false, false}}) {
        // Adding 100 tells the two rows at distance 9 apart in the trace: the one with the wall
        // shows as 109.
        SCOPED_TRACE(r.distance + (r.wall ? 100 : 0));
        MakePlayer(Vector3(0, 0, r.distance));
        GameObject* wall = r.wall ? Box("Wall", Vector3(0, 1.5f, 5), Vector3(4, 3, 0.5f)) : nullptr;
        fp_Turret* turret = MakeTurret();
        engine::Runtime::runFor(1.9f);
        EXPECT_FALSE(turret->Target);
        engine::Runtime::runFor(0.2f);
        EXPECT_EQ(turret->Target.get() == player->transform(), r.targeted);
        // From 2.1 s to 6.1 s two scans pass: the one at 4 s drops a target that was held and the
        // one at 6 s searches again, so the answer expected is the same as before.
        engine::Runtime::runFor(4.0f);  // one more search
        EXPECT_EQ(turret->Target.get() == player->transform(), r.targeted);
        // Removed at once, so that the next row's scan meets neither this player nor this wall.
        engine::Object::DestroyImmediate(turret->gameObject());
        engine::Object::DestroyImmediate(player);
        if (wall) engine::Object::DestroyImmediate(wall);
    }
}

TEST_F(TurretTest, ItTurnsAtFiftyDegreesASecondAndFiresOnlyWithinTenDegrees) {
    // Places the player 9 units away and 15 degrees off the turret's forward axis, at about x 2.33
    // and z 8.69: inside the radius but outside the 10 degree firing cone.
    const float rad = 15.0f * std::numbers::pi_v<float> / 180.0f;
    MakePlayer(Vector3(9 * std::sin(rad), 0, 9 * std::cos(rad)));
    fp_Turret* turret = MakeTurret();
    turret->Target = player->transform();  // as a scan would
    turret->ScanInterval = 100.0f;
    const Quaternion before = turret->transform()->rotation();
    Steps(1);
    // The angle is taken between whole rotations, so the limit of 50 degrees a second covers yaw
    // and pitch together.
    EXPECT_NEAR(Quaternion::Angle(before, turret->transform()->rotation()), 50.0f * Time::deltaTime(), 0.01f);
    EXPECT_EQ(shooter->NextAllowedFireTime, 0.0f);  // 15 degrees off: not yet
    int frames = 0;
    // NextAllowedFireTime stays 0 until the first shot. The cap of 100 ends the loop if no shot
    // comes, and the upper bound below then fails.
    while (shooter->NextAllowedFireTime == 0.0f && frames < 100) {
        Steps(1);
        ++frames;
    }
    // From 14 degrees left to below 10 at under 1 degree of yaw per frame (the turn also pitches).
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 8);
}

// Scans fall at 2, 4 and 6 s and alternate between finding and dropping the target. The samples
// run from about 2.1 to 3.9 s, 4.1 to 5.9 s and 6.1 to 7.9 s, clear of each scan. At 0.1 s a shot,
// 1.8 s has room for about 18, so more than 10 means steady fire.
TEST_F(TurretTest, AVisiblePlayerIsFoughtInAlternatingTwoSecondWindows) {
    MakePlayer(Vector3(0, 0, 8));
    MakeTurret();
    engine::Runtime::runFor(2.1f);
    EXPECT_GT(FiredFrames(1.8f), 10);   // targeted: firing every 0.1 s
    engine::Runtime::runFor(0.2f);      // the next scan drops the target
    EXPECT_EQ(FiredFrames(1.8f), 0);    // resting
    engine::Runtime::runFor(0.2f);
    EXPECT_GT(FiredFrames(1.8f), 10);
}

TEST_F(TurretTest, ASweepingTurretStopsToFightResumesFourSecondsLaterAndItsHeadKeepsPitchAndRoll) {
    GameObject* head = GameObject::Create("Head");
    // Pitch and roll start away from zero, so that a head given the turret's whole rotation, and
    // not just its yaw, would fail the checks below.
    head->transform()->setEulerAngles(Vector3(20, 0, 5));
    MakePlayer(Vector3(0, 0, 8));
    auto* turret = MakeTurret<fp_SweepingTurret>(head);
    ASSERT_TRUE(turret->Sweep());
    EXPECT_EQ(turret->Sweep()->Amplitude.y, 100.0f);
    EXPECT_TRUE(turret->Sweep()->Smooth);
    engine::Runtime::runFor(2.1f);
    ASSERT_TRUE(turret->Target);
    EXPECT_FALSE(turret->Sweep()->enabled());
    const Vector3 angles = head->transform()->eulerAngles();  // it turns toward the player
    EXPECT_NEAR(angles.x, 20.0f, 0.01f);
    EXPECT_NEAR(angles.z, 5.0f, 0.01f);
    EXPECT_NEAR(angles.y, turret->transform()->eulerAngles().y, 0.01f);
    engine::Runtime::runFor(2.0f);  // the scan at 4 s drops the target
    ASSERT_FALSE(turret->Target);
    // Without this the scan at 6 s would find the player again and the sweep would not resume at 8
    // s.
    player->transform()->setPosition(Vector3(0, 0, 50));  // and the player goes away
    // Reaches 7.9 s, just short of four seconds after the drop at 4 s; the next run ends at 8.2 s,
    // just past it.
    engine::Runtime::runFor(3.8f);
    EXPECT_FALSE(turret->Sweep()->enabled());
    engine::Runtime::runFor(0.3f);
    EXPECT_TRUE(turret->Sweep()->enabled());
}

TEST_F(TurretTest, ASweepingTurretWithoutAHeadFightsAsAPlainTurret) {
    // Capturing starts before the turret is made because the error is logged while it wakes.
    engine::LogCapture log;
    MakePlayer(Vector3(0, 0, 8));
    auto* turret = MakeTurret<fp_SweepingTurret>();
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_FALSE(turret->Sweep());
    engine::Runtime::runFor(2.1f);
    EXPECT_TRUE(turret->Target);
}

// Minimum, maximum -> the intensity follows Min + |cos(t x Rate) x (Max - Min)|, never below Min.
TEST_F(TurretTest, TheLightPulsesTwicePerCosinePeriod) {
    GameObject* lamp = GameObject::Create("Lamp");
    engine::Light* light = lamp->AddComponent<engine::Light>();
    auto* pulse = lamp->AddComponent<fp_LightPulse>();
    pulse->Update();  // at time 0
    EXPECT_FLOAT_EQ(light->intensity(), 5.0f);
    // Eight frames of pi/16 bring the time to pi/2, where the cosine is 0 and the intensity is at
    // its minimum, 2. Eight more reach pi, where the cosine is -1 and its absolute value gives the
    // maximum, 5, again.
    engine::Runtime::setFrameDelta(std::numbers::pi_v<float> / 2 / 8);
    Steps(8);
    EXPECT_NEAR(Time::time(), std::numbers::pi_v<float> / 2, 1e-4f);
    EXPECT_NEAR(light->intensity(), 2.0f, 1e-3f);
    Steps(8);
    EXPECT_NEAR(light->intensity(), 5.0f, 1e-3f);
    // With the limits reversed the difference counts by its size: 4 + |cos| x 3 runs from 4 to 7,
    // where a signed difference would fall to 1. The 16 frames cover one whole pulse.
    pulse->MinIntensity = 4.0f;
    pulse->MaxIntensity = 1.0f;
    for (int i = 0; i < 16; ++i) {
        Steps(1);
        EXPECT_GE(light->intensity(), 4.0f);
        EXPECT_LE(light->intensity(), 7.0f);
    }
    GameObject* dark = GameObject::Create("Dark");
    dark->AddComponent<fp_LightPulse>();
    Steps(1);  // no light: left alone
}

TEST_F(TurretTest, TheSpinnerMakesAQuarterTurnASecondAndStopsWithTime) {
    GameObject* fan = GameObject::Create("Fan");
    fan->AddComponent<fp_Spinner>();
    engine::Runtime::runFor(1.0f);
    // At 90 degrees a second the tolerance of 1.5 degrees equals a sixtieth of a second of
    // turning.
    EXPECT_NEAR(Quaternion::Angle(fan->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1.5f);
    Time::setTimeScale(0.0f);
    const float stopped = fan->transform()->eulerAngles().y;
    Steps(10);
    EXPECT_NEAR(fan->transform()->eulerAngles().y, stopped, 1e-3f);
}

TEST_F(TurretTest, TheBoundsGizmoDrawsTheColliderWorldBoundsInTheSelectionColour) {
    GameObject* volume = Box("Volume", Vector3(1, 2, 3), Vector3(2, 1, 1));
    volume->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    auto* gizmo = volume->AddComponent<fp_BoundsGizmo>();
    gizmo->SelectedGizmoColor = engine::Color(1, 0, 0, 0.4f);
    GameObject::Create("Empty")->AddComponent<fp_BoundsGizmo>();  // no collider: nothing
    engine::DebugDrawLog::Clear();
    // The volume is passed as the selection, so it draws twice, first in its normal colour and
    // then in the selection colour. The object without a collider adds no cube, which keeps the
    // count at 2.
    engine::Gizmos::DrawGizmosPass({volume});
    const auto cubes = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoCube);
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_EQ(cubes[0].from, Vector3(1, 2, 3));
    EXPECT_EQ(cubes[0].to, Vector3(1, 1, 2));  // the turned box's axis-aligned bounds
    EXPECT_TRUE(cubes[0].color == gizmo->GizmoColor);
    EXPECT_TRUE(cubes[1].color == gizmo->SelectedGizmoColor);
}

}  // namespace
}  // namespace fp::testing

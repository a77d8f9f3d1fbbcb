// The gun's fire cycle, seeded: volleys and pauses, the magazine and its reload, shots within a
// volley, a blocked line, the engagement band, the grenade rules, and a stop during the first
// burst's delay in cover.

#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentGun.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Put on the projectile prefab: each spawned copy notes when it came.
class ShotRecorder : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShotRecorder, engine::MonoBehaviour>& c) {}
    // The spawn time is read from the engine clock, so shots spawned in the same frame record
    // exactly equal times. The three-shot volley test relies on that.
    void Awake() override { Times().push_back(engine::Time::time()); }
    static std::vector<float>& Times() {
        // The list is static and outlives each test, so SetUp has to clear it or shots of an
        // earlier test would be counted in the next.
        static std::vector<float> times;
        return times;
    }
};

// One simulated frame. Timing tolerances below are multiples of it, because an event can only be
// seen on a frame boundary.
constexpr float kFrame = 1.0f / 60.0f;

class GunTest : public TacticalTest {
protected:
    // The fixed seed makes the drawn burst lengths and pauses repeat from run to run. SightLayers
    // is a bit mask, so the layer number has to be shifted into its bit; here only the wall layer
    // can block a line.
    void SetUp() override {
        TacticalTest::SetUp();
        engine::Runtime::setFrameDelta(kFrame);
        engine::Random::InitState(58);
        registry->SightLayers = 1 << kWallLayer;
        ShotRecorder::Times().clear();
        shot = engine::Prefab::Create("shot", [](engine::GameObject& root) { root.AddComponent<ShotRecorder>(); });
        grenade = engine::Prefab::Create("grenade", [](engine::GameObject&) {});
    }

    struct Armed {
        Soldier soldier;
        AgentGun* gun = nullptr;
        engine::Transform* target = nullptr;
    };
    // An alerted soldier at `at` facing +z with its gun, and a target `offset` from it.
    Armed Arm(Vector3 at, Vector3 offset, void (*configure)(AgentGun&) = nullptr) {
        // Order matters here. The muzzle, the prefab and `configure` are all set before Wake, so
        // the gun starts up with its final values. One frame then runs before the soldier is
        // alerted, and the target is made last, at `at + offset`.
        Armed a;
        a.soldier = MakeSoldier(at);
        engine::GameObject* muzzle = engine::GameObject::Create("muzzle");
        muzzle->transform()->SetParent(a.soldier.object->transform());
        // The muzzle sits exactly at the soldier's origin, so distances and angles to the target
        // can be read straight from `offset`.
        muzzle->transform()->setLocalPosition(Vector3::zero);
        a.gun = a.soldier.object->AddComponent<AgentGun>();
        a.gun->muzzle = muzzle->transform();
        a.gun->projectilePrefab = shot;
        // Runs after the defaults above, so a test can also undo them, as the missing projectile
        // test does.
        if (configure) configure(*a.gun);
        a.soldier.core->Gun = a.gun;
        Wake(a.soldier);
        engine::Runtime::step();
        a.soldier.core->Alerted = true;
        a.target = MakePoint(at + offset, "target");
        return a;
    }
    // The same transform serves for both arguments of StartFiring.
    static void Fire(const Armed& a) { a.gun->StartFiring(a.target, a.target); }
    // Groups the recorded shot times into bursts: a gap over `gap` seconds starts a new one.
    static std::vector<std::vector<float>> Bursts(float gap) {
        std::vector<std::vector<float>> bursts;
        // Far enough before any recorded time that the first shot opens a burst; otherwise back()
        // would be called on an empty list. With a gap of 0.75, the times 1.0, 1.5 and 3.0 become
        // {1.0, 1.5} and {3.0}.
        float last = -100.0f;
        for (const float t : ShotRecorder::Times()) {
            if (t - last > gap) bursts.emplace_back();
            bursts.back().push_back(t);
            last = t;
        }
        return bursts;
    }

    engine::GameObject* shot = nullptr;
    engine::GameObject* grenade = nullptr;
};

TEST_F(GunTest, DefaultsFireBurstsOfOneToNineVolleysThenPauseAndReloadAfterSixtyRounds) {
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20));
    Fire(a);
    float reloadStart = -1.0f;
    // Stops at 75 shots, enough to pass the 60-round magazine, or after 3600 frames (one simulated
    // minute) so that a gun that stays silent cannot hang the test.
    for (int frame = 0; frame < 60 * 60 && ShotRecorder::Times().size() < 75; ++frame) {
        engine::Runtime::step();
        if (a.gun->IsReloading() && reloadStart < 0.0f) reloadStart = engine::Time::time();
    }
    const std::vector<float>& times = ShotRecorder::Times();
    // An assertion that ends the test, since times[59] is read next. The 61st shot also proves
    // that firing resumed after the reload.
    ASSERT_GE(times.size(), 61u);
    EXPECT_GE(reloadStart, times[59]) << "the reload follows the sixtieth round";
    EXPECT_LT(reloadStart, times[59] + 2 * kFrame);

    // The threshold lies between the 0.5 s volley interval and the shortest pause of 1 s, so it
    // splits bursts without cutting one in two.
    const std::vector<std::vector<float>> bursts = Bursts(0.75f);
    std::size_t rounds = 0;
    bool lengthsVary = false;
    // The last burst is left out: the shot limit may have cut it short, and no later burst follows
    // to measure its pause against. Writing `b + 1 < size` also avoids an unsigned wrap when the
    // list is empty.
    for (std::size_t b = 0; b + 1 < bursts.size(); ++b) {
        const std::vector<float>& burst = bursts[b];
        EXPECT_GE(burst.size(), 1u);
        EXPECT_LE(burst.size(), 9u);
        lengthsVary = lengthsVary || burst.size() != bursts[0].size();
        for (std::size_t i = 1; i < burst.size(); ++i)
            EXPECT_NEAR(burst[i] - burst[i - 1], 0.5f, 1.5f * kFrame) << "volleys 0.5 s apart";
        rounds += burst.size();
        const float pause = bursts[b + 1].front() - burst.back();
        // The running total lands on exactly 60 at the end of the burst that empties the magazine,
        // so that gap holds the 2 s reload plus a pause of up to 1 s. Other gaps are plain pauses
        // of 1 to 3 s.
        if (rounds == 60) {
            EXPECT_GE(pause, 2.0f) << "a 2 s reload";
            EXPECT_LE(pause, 3.0f + 2 * kFrame) << "then at most 1 s";
        } else {
            EXPECT_GE(pause, 1.0f);
            EXPECT_LE(pause, 3.0f + 2 * kFrame);
        }
    }
    EXPECT_TRUE(lengthsVary);
    // Rounds fired after the reload come off a full magazine: with 75 shots recorded, 60 - (75 -
    // 60) = 45 are left.
    EXPECT_EQ(a.gun->roundsLeft, 60 - static_cast<int>(times.size() - 60));
}

TEST_F(GunTest, AVolleyOfThreeShotsWaitsShootsWaitsAndShootsTwice) {
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20), [](AgentGun& g) {
        g.shotsPerVolley = 3;
        g.minShotsPerBurst = 3;
        g.maxShotsPerBurst = 3;  // one volley
    });
    Fire(a);
    engine::Runtime::step();
    ASSERT_TRUE(a.gun->IsFiring());
    // Taken after the step in which the burst began, so the first wait is measured from the
    // burst's start and not from the call to StartFiring.
    const float start = engine::Time::time();
    // The volley needs only two waits of 1/12 s, about 0.17 s. Stopping at 0.4 s leaves no time
    // for a second burst, whose pause is at least 1 s.
    engine::Runtime::runFor(0.4f);
    const std::vector<float>& t = ShotRecorder::Times();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0] - start, 1.0f / 12.0f, 1.5f * kFrame) << "wait, shot";
    EXPECT_NEAR(t[1] - t[0], 1.0f / 12.0f, 1.5f * kFrame) << "wait, shot";
    EXPECT_FLOAT_EQ(t[2], t[1]) << "the last shot follows at once";
    EXPECT_EQ(a.gun->roundsLeft, 57);
}

TEST_F(GunTest, ABlockedLineOfFireSpendsAVolleyAndItsIntervalWithoutARound) {
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20), [](AgentGun& g) {
        // The upper bound is not itself drawn, so 3 to 4 gives three volleys, each of one shot by
        // default.
        g.minShotsPerBurst = 3;
        g.maxShotsPerBurst = 4;  // three volleys
    });
    // Halfway to the target at z = 20, and 10 m wide, so it crosses the line from the muzzle.
    MakeWall(Vector3(0, 0, 10), Vector3(10, 4, 0.2f));
    Fire(a);
    engine::Runtime::step();
    ASSERT_TRUE(a.gun->IsFiring());
    const float start = engine::Time::time();
    while (a.gun->IsFiring()) engine::Runtime::step();
    // The volleys fall at 0, 0.5 and 1.0 s and the burst ends with the last one, hence 1 s and not
    // 1.5 s.
    EXPECT_NEAR(engine::Time::time() - start, 1.0f, 2.0f * kFrame) << "three volleys, two 0.5 s waits";
    EXPECT_TRUE(ShotRecorder::Times().empty());
    EXPECT_EQ(a.gun->roundsLeft, 60);
}

TEST_F(GunTest, BeyondTheEngagementBandABurstGetsNoNewLengthAndFiresNothing) {
    // The target starts inside the band at 20 m and is later moved to 30 m, past the 25 m limit.
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20), [](AgentGun& g) { g.maxEngageDistance = 25.0f; });
    Fire(a);
    while (ShotRecorder::Times().empty()) engine::Runtime::step();
    while (a.gun->IsFiring()) engine::Runtime::step();
    // The baseline is taken once the in-range burst has ended, so a shot of that burst cannot be
    // mistaken for one fired beyond the band.
    const std::size_t fired = ShotRecorder::Times().size();
    a.target->setPosition(Vector3(0, 0, 30));
    int bursts = 0;
    bool was = false;
    // Twelve seconds hold at least three pauses even if each lasts the full 3 s. `was` keeps the
    // previous frame's state, so a pause counts once, when it begins, however many frames it
    // lasts.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine::Runtime::step();
        // A burst with no volleys ends in the frame it starts: count the pauses after them.
        if (a.gun->coolingDown && !was) ++bursts;
        was = a.gun->coolingDown;
    }
    EXPECT_GE(bursts, 3) << "bursts still run";
    EXPECT_EQ(ShotRecorder::Times().size(), fired) << "but fire nothing";
}

TEST_F(GunTest, GrenadesWaitThirtyFramesAndNeedRangeAngleAndTheCooldown) {
    struct Case {
        const char* what;
        Vector3 offset;
        bool warm;  // past the first 30 frames
        bool thrown;
    };
    // Both ends of the range are excluded: 10 m and 50 m are refused just like 9 m and 51 m. The
    // angle limit is bracketed between 19 and 21 degrees to either side of a target otherwise at a
    // good 20 m.
    const Case cases[] = {
        {"in range, ahead", Vector3(0, 0, 20), true, true},
        {"first 30 frames", Vector3(0, 0, 20), false, false},
        {"at 10 m", Vector3(0, 0, 10), true, false},
        {"at 9 m", Vector3(0, 0, 9), true, false},
        {"at 50 m", Vector3(0, 0, 50), true, false},
        {"at 51 m", Vector3(0, 0, 51), true, false},
        {"19 degrees off", engine::Quaternion::AngleAxis(19, Vector3::up) * Vector3(0, 0, 20), true, true},
        {"21 degrees off", engine::Quaternion::AngleAxis(21, Vector3::up) * Vector3(0, 0, 20), true, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Each case gets its own soldier 500 m from the last, so the actors of earlier cases are
        // far outside its ranges.
        x += 500.0f;
        // A chance of 1 takes the random draw out of it, leaving only range, angle and waiting
        // time to decide.
        Armed a = Arm(Vector3(x, 0, 0), c.offset, [](AgentGun& g) { g.grenadeChance = 1.0f; });
        a.gun->grenadePrefab = grenade;
        if (c.warm) engine::Runtime::step(31);
        Fire(a);
        // The burst starts in this step; only then does waiting for IsFiring to turn false mean
        // that the burst is over.
        engine::Runtime::step();
        while (a.gun->IsFiring()) engine::Runtime::step();
        // A throw shows in two places: the gun clears grenadesReady for its cooldown, and the
        // soldier's core receives the prefab and the target position.
        EXPECT_EQ(!a.gun->grenadesReady, c.thrown) << c.what;
        EXPECT_EQ(a.soldier.core->GrenadePrefab.get() == grenade, c.thrown) << c.what;
        if (c.thrown) {
            EXPECT_EQ(a.soldier.core->GrenadeTarget, a.target->position()) << c.what;
        }
        // Keeps this gun quiet while the following cases run, since its soldier stays in the
        // scene.
        a.gun->StopFiring();
    }
}

TEST_F(GunTest, AfterAThrowTheNextGrenadeWaitsOutTheFourSecondCooldown) {
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20), [](AgentGun& g) { g.grenadeChance = 1.0f; });
    a.gun->grenadePrefab = grenade;
    engine::Runtime::step(31);
    Fire(a);
    int throws = 0;
    bool ready = true;
    std::vector<float> at;
    // Nine seconds leave room for two throws 4 s apart, which the assertion below requires before
    // any gap is compared.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        engine::Runtime::step();
        // The throw behaviour holds the soldier; let it be free to throw again.
        a.soldier.core->Acting = false;
        // Records only the change from ready to not ready, so one throw gives one time although
        // the flag stays down through the cooldown.
        if (ready && !a.gun->grenadesReady) at.push_back(engine::Time::time());
        ready = a.gun->grenadesReady;
    }
    throws = static_cast<int>(at.size());
    ASSERT_GE(throws, 2);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 4.0f);
}

TEST_F(GunTest, AStopDuringTheFirstBurstDelayInCoverLeavesTheGunAbleToFireAgain) {
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20));
    // Set before firing starts, since the delay before a first burst applies to a soldier in
    // cover.
    a.soldier.core->InCover = true;
    Fire(a);
    engine::Runtime::runFor(0.3f);  // within the 0.675 s delay
    // The gun already counts as firing during the delay, so the stop below interrupts a burst that
    // has begun but has not yet shot.
    ASSERT_TRUE(a.gun->IsFiring());
    a.gun->StopFiring();
    // Longer than what remains of the delay and the longest pause together, so a burst that
    // survived the stop would show up as a shot.
    engine::Runtime::runFor(4.0f);
    EXPECT_FALSE(a.gun->IsFiring());
    EXPECT_FALSE(a.gun->coolingDown);
    EXPECT_TRUE(ShotRecorder::Times().empty());
    EXPECT_EQ(a.gun->roundsLeft, 60) << "no round spent without a shot";

    engine::Transform* next = MakePoint(Vector3(2, 0, 20), "next");
    a.gun->StartFiring(next, next);
    // The soldier is still in cover, so the delay applies again: 0.7 s covers the 0.675 s with
    // about one frame to spare.
    engine::Runtime::runFor(0.7f);
    EXPECT_FALSE(ShotRecorder::Times().empty()) << "the next burst fires";
}

TEST_F(GunTest, AMissingProjectileWarnsWhileFiringAndStartsNoBurst) {
    // Created before the soldier, so a warning logged at any point from waking onwards is
    // captured.
    engine::LogCapture log;
    Armed a = Arm(Vector3::zero, Vector3(0, 0, 20), [](AgentGun& g) { g.projectilePrefab = nullptr; });
    Fire(a);
    engine::Runtime::step(3);
    EXPECT_FALSE(a.gun->IsFiring());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "AgentGun on 'soldier' has no projectile prefab"));
}

}  // namespace
}  // namespace ai::testing

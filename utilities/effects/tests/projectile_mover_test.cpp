// The effect projectile mover: straight and homing flights, the spread, the noise, and the
// impacts it reports to its controller.

#include <vector>

#include <gtest/gtest.h>

#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/UtilityNames.h"
#include "utilities/effects/EffectProjectileMover.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Scene shared by the tests: Effect() builds it and points controller and target at the new
// objects, while the collision handler fills hits, impactAt and targetAtImpact. Effect() does not
// empty hits, so a test that builds several effects and counts impacts clears it on each pass.
class MoverTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // At 0.02 s a frame and 5 units a second, the effect covers 0.1 units a frame; the frame
        // counts and run times in the tests rest on this.
        engine::Runtime::setFrameDelta(0.02f);
    }
    // An effect at the origin flying at 5 units a second toward a target; its mover below it.
    EffectProjectileMover* Effect(Vector3 targetAt, bool targetCollider = false) {
        GameObject* root = GameObject::Create("Effect");
        controller = root->AddComponent<effects::EffectController>();
        controller->moveSpeed = 5.0f;
        target = GameObject::Create("Target");
        target->transform()->setPosition(targetAt);
        if (targetCollider) target->AddComponent<engine::BoxCollider>();
        controller->target = target;
        // Both positions are taken inside the handler because the homing test keeps moving the
        // target after the impact. The handler reads target, so that pointer must name a live
        // object whenever an impact can happen.
        controller->AddCollisionEnterHandler(effects::CollisionHandler::Lambda(
            [this](engine::Object*, const effects::CollisionInfo& info) {
                hits.push_back(info.Hit);
                impactAt = at();
                targetAtImpact = target->transform()->position();
            }));
        GameObject* child = GameObject::Create("Mover");
        // The mover sits on a child, yet at() reads the root: what flies is the controller's
        // object, and the child is carried along.
        child->transform()->SetParent(root->transform());
        return child->AddComponent<EffectProjectileMover>();
    }
    Vector3 at() const { return controller->transform()->position(); }

    effects::EffectController* controller = nullptr;
    GameObject* target = nullptr;
    std::vector<engine::RaycastHit> hits;
    Vector3 impactAt, targetAtImpact;
};

TEST_F(MoverTest, FliesStraightAtItsSpeedAndStopsItsRadiusBeforeTheFirstCollider) {
    EffectProjectileMover* mover = Effect(Vector3(0, 0, 10), true);  // the box's face is at z 9.5
    // One arming frame and ten flying ones: 10 x 0.1 gives the 1.0 expected on z.
    engine::Runtime::step(11);  // the first frame after the launch only arms the flight
    EXPECT_NEAR(at().z, 1.0f, 1e-4f) << "an empty speed curve is a factor of 1";
    EXPECT_EQ(at().x, 0.0f);
    EXPECT_EQ(at().y, 0.0f);
    // Three more seconds would carry the effect 15 units, well past the box, so the final position
    // shows that it stopped there.
    engine::Runtime::runFor(3.0f);
    EXPECT_NEAR(at().z, 9.5f - controller->colliderRadius, 1e-3f);
    EXPECT_TRUE(mover->collided());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.get(), target->GetComponent<engine::BoxCollider>());
}

TEST_F(MoverTest, HomingFollowsTheTargetAndAFixedFlightKeepsItsLaunchPoint) {
    for (const bool homing : {true, false}) {
        engine::Runtime::reset();
        hits.clear();
        Effect(Vector3(0, 0, 5));
        controller->isHomingMove = homing;
        // The target is 5 units away, so a fixed flight of 8 passes it and ends at z 8; that tells
        // the two kinds of flight apart by their end point.
        controller->moveDistance = 8.0f;
        // This frame launches the flight while the target is still straight ahead, which is why
        // the fixed flight is expected to end at x 0.
        engine::Runtime::step();
        for (int i = 0; i < 200; ++i) {
            // The target drifts sideways by 0.01 a frame, a tenth of the effect's own 0.1, so a
            // homing flight can catch it.
            target->transform()->setPosition(Vector3(0.01f * static_cast<float>(i), 0, 5));
            engine::Runtime::step();
        }
        // An assertion rather than an expectation, since without a hit impactAt would still hold
        // the value of the pass before.
        ASSERT_EQ(hits.size(), 1u) << homing;
        const Vector3 goal = homing ? targetAtImpact : Vector3(0, 0, 8);
        EXPECT_LE(Vector3::Distance(impactAt, goal), controller->colliderRadius + 1e-3f) << homing;
        EXPECT_EQ(impactAt.x > 0.5f, homing) << "only the homing flight turned after the target";
    }
}

TEST_F(MoverTest, SpreadStartsAboveATinyRadius) {
    struct Case {
        float radius;
        bool spread;
    };
    // The middle case pins the threshold: a radius of 0.001 is not zero but must still leave the
    // goal exactly on the axis.
    for (const Case c : {Case{0.0f, false}, Case{0.001f, false}, Case{2.0f, true}}) {
        engine::Runtime::reset();
        EffectProjectileMover* mover = Effect(Vector3(0, 0, 5));
        mover->randomMoveRadius = c.radius;
        engine::Runtime::step();
        const Vector3 goal = mover->targetPosition();
        EXPECT_EQ(goal.x != 0.0f, c.spread) << c.radius;
        // The effect starts at the origin, so the goal's magnitude is the flight's length: spread
        // may turn the flight but not lengthen or shorten it.
        EXPECT_NEAR(goal.magnitude(), controller->moveDistance, 1e-3f);
    }
}

TEST_F(MoverTest, NoiseOfNoAmplitudeStaysZeroAndOtherwiseWobbles) {
    for (const float amplitude : {0.0f, 1.0f}) {
        engine::Runtime::reset();
        EffectProjectileMover* mover = Effect(Vector3(0, 0, 20));
        mover->noiseAxes = NoiseAxes::XYZ;
        mover->noiseAmplitude = amplitude;
        mover->noiseFrequency = 5.0f;
        float largest = 0.0f;
        for (int i = 0; i < 50; ++i) {
            engine::Runtime::step();
            // The peak over 50 frames is kept because a wobble may pass close to zero in a single
            // frame.
            largest = std::max(largest, mover->noiseOffset().magnitude());
        }
        if (amplitude == 0.0f) {
            EXPECT_EQ(largest, 0.0f);
            EXPECT_EQ(at().x, 0.0f);
        } else {
            EXPECT_GT(largest, 0.0f);
        }
    }
}

TEST_F(MoverTest, AnArrivalWithoutContactReportsOneCollisionWithAnEmptyHit) {
    Effect(Vector3(0, 0, 20));
    // The target has no collider and is 20 units off, so the flight ends after 1 unit with nothing
    // touched. The second that follows would cover 5 units, enough to show that the arrival is
    // reported once and not on each later frame.
    controller->moveDistance = 1.0f;
    engine::Runtime::runFor(1.0f);
    ASSERT_EQ(hits.size(), 1u);
    const engine::RaycastHit& hit = hits[0];
    // A handler has to expect a null collider: an arrival reports a hit whose fields are all
    // empty.
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_EQ(hit.point, Vector3::zero);
    EXPECT_EQ(hit.normal, Vector3::zero);
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(MoverTest, AnArrivalAndARayHitInOneFrameMakeOneImpact) {
    Effect(Vector3(0, 0, 20));
    controller->moveDistance = 5.0f;
    GameObject* wall = GameObject::Create("Wall");
    // The flight ends at z 5, just one frame's travel (0.1) before the wall's face, so arriving
    // and touching the wall compete for the same impact.
    wall->transform()->setPosition(Vector3(0, 0, 5.15f));
    wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(4, 4, 0.1f));  // face at 5.1
    engine::Runtime::runFor(2.0f);
    EXPECT_EQ(hits.size(), 1u);
}

// The target destroyed in flight: the flight waits where it is and says so once; a target given
// to the controller then is flown to.
TEST_F(MoverTest, AFlightWhoseTargetIsDestroyedWaitsForANewOne) {
    for (const bool homing : {true, false}) {
        SCOPED_TRACE(homing);
        engine::Runtime::reset();
        hits.clear();
        EffectProjectileMover* mover = Effect(Vector3(0, 0, 10));
        controller->isHomingMove = homing;
        // One arming frame and 19 flying ones bring the effect to about z 1.9 of 10, clearly in
        // flight when the target goes.
        engine::Runtime::step(20);
        engine::LogCapture log;
        engine::Object::Destroy(target);
        engine::Runtime::step();
        // Taken after the first frame without a target; the next 30 must leave it exactly
        // unchanged.
        const Vector3 waiting = at();
        engine::Runtime::step(30);
        EXPECT_EQ(log.count(engine::LogType::Exception), 0);
        EXPECT_EQ(log.count(engine::LogType::Error), 0);
        EXPECT_EQ(log.count(engine::LogType::Warning), 1);
        EXPECT_EQ(at(), waiting);
        EXPECT_FALSE(mover->collided());

        // The member is replaced as well as the controller's target, because the collision handler
        // reads it at the impact and the old object is destroyed.
        target = GameObject::Create("Next");
        target->transform()->setPosition(Vector3(0, 0, 3));
        controller->target = target;
        engine::Runtime::runFor(5.0f);
        EXPECT_TRUE(mover->collided());
        EXPECT_EQ(hits.size(), 1u);
        // The capture has run since before the destruction, so this also shows that resuming the
        // flight adds no second warning.
        EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    }
}

TEST_F(MoverTest, WithoutAControllerStartSaysSoAndFails) {
    engine::LogCapture log;
    GameObject::Create("Loose")->AddComponent<EffectProjectileMover>();
    // The failure appears in the log as an exception and does not end the test, so the message and
    // the exception can both be checked afterwards.
    engine::Runtime::step(2);
    EXPECT_TRUE(log.contains(engine::LogType::Log, names::kMoverNoController));
    EXPECT_GE(log.count(engine::LogType::Exception), 1);
}

}  // namespace
}  // namespace utilities::testing

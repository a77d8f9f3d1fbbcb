// Rigid bodies in the fixed step, forces, joints, and the trigger and collision messages.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/physics_scene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using testing::MakeBox;
using testing::MakeFloor;

// Writes every contact message it hears as "<object>:<Message>:<other object>".
struct ContactLog : MonoBehaviour {
    // Left null, no text is written, but collisions are still collected. The fixture's listen()
    // points this at its own log.
    std::vector<std::string>* log = nullptr;
    // Copies, so a test can examine a collision after the handler has returned.
    std::vector<Collision> collisions;
    bool throwOnEnter = false;
    void note(const char* what, const Component* other) {
        // A null collider is written as "?" instead of being dereferenced.
        if (log) log->push_back(gameObject()->name() + ":" + what + ":" + (other ? other->gameObject()->name() : "?"));
    }
    void OnTriggerEnter(Collider* other) override { note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        note("CollisionEnter", c.collider.get());
        collisions.push_back(c);
        // Thrown after the message is noted and the collision stored, so both records survive the
        // exception.
        if (throwOnEnter) throw std::runtime_error("boom");
    }
    void OnCollisionStay(const Collision& c) override { note("CollisionStay", c.collider.get()); }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", c.collider.get()); }
};

// Counts exact matches of the whole entry, each comparison adding 0 or 1.
int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (const std::string& e : log) n += e == entry;
    return n;
}

class PhysicsBodiesTest : public engine::testing::EngineTest {
protected:
    // The position is the ball's centre, so a ball of the default radius resting on a floor at y =
    // 0 sits at y = 0.5. Mass, gravity and layer keep their defaults unless the test changes them.
    Rigidbody* makeBall(const std::string& name, Vector3 position, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(position);
        go->AddComponent<SphereCollider>()->setRadius(radius);
        return go->AddComponent<Rigidbody>();
    }
    // Listeners made here share one log, so entries from different objects stand in the order in
    // which the messages arrived.
    ContactLog* listen(GameObject* go) {
        ContactLog* l = go->AddComponent<ContactLog>();
        l->log = &log;
        return l;
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsBodiesTest, ADroppedBodyComesToRestOnTheFloorWithOneCollisionEnter) {
    BoxCollider* floor = MakeFloor();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(Vector3(0.0f, 3.0f, 0.0f));
    crate->AddComponent<BoxCollider>();
    Rigidbody* rb = crate->AddComponent<Rigidbody>();
    ContactLog* crateLog = listen(crate);
    listen(floor->gameObject());
    // Falling 2.5 m takes sqrt(2 * 2.5 / 9.81), about 0.71 s, which leaves over 3 s for the crate
    // to settle.
    Runtime::runFor(4.0f);
    EXPECT_THAT(crate->transform()->position().y, FloatNear(0.5f, 0.02f));
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_EQ(Count(log, "Crate:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count(log, "Floor:CollisionEnter:Crate"), 1);
    EXPECT_EQ(Count(log, "Crate:CollisionExit:Floor"), 0);
    EXPECT_GT(Count(log, "Crate:CollisionStay:Floor"), 10);
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& hit = crateLog->collisions.front();
    // Fell 2.5 m: about 7 m/s at impact, the floor's velocity minus the crate's pointing up.
    EXPECT_THAT(hit.relativeVelocity.y, FloatNear(std::sqrt(2.0f * 9.81f * 2.5f), 0.5f));
    EXPECT_EQ(hit.gameObject(), floor->gameObject());
    // The floor is hit as a plain collider with no body, so this field is null while gameObject()
    // still names it.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    // Seen from the crate, the contact normal points up, away from the floor and towards the
    // object that receives the message.
    EXPECT_THAT(hit.GetContact(0).normal.y, FloatNear(1.0f, 0.01f));
    EXPECT_THAT(hit.GetContact(0).point.y, FloatNear(0.0f, 0.1f));
    // The contact is told from the listener's side: thisCollider belongs to the crate and
    // otherCollider to what it hit.
    EXPECT_EQ(hit.GetContact(0).thisCollider.get(), crate->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.GetContact(0).otherCollider.get(), floor);
    // Valid indices run from 0 to contactCount() - 1, so the count itself is the first one out of
    // range.
    EXPECT_THROW(hit.GetContact(hit.contactCount()), std::out_of_range);
}

TEST_F(PhysicsBodiesTest, EnteringAndLeavingATriggerReportsEnterOnceAndExitOnce) {
    // The zone spans z = 4 to 6. A ball of radius 0.5 overlaps it while its centre is between 3.5
    // and 6.5, which at 5 m/s is from 0.7 s to 1.3 s, or about 30 fixed steps of 0.02 s.
    BoxCollider* zone = MakeBox("Zone", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f));
    zone->setIsTrigger(true);
    listen(zone->gameObject());
    Rigidbody* ball = makeBall("Ball", Vector3(0.0f, 0.0f, 0.0f));
    ball->setUseGravity(false);
    listen(ball->gameObject());
    ball->setVelocity(Vector3(0.0f, 0.0f, 5.0f));
    // In 2.5 s the ball reaches about z = 12.5, well clear of the zone, so the exit has had time
    // to be reported.
    Runtime::runFor(2.5f);
    EXPECT_GT(ball->transform()->position().z, 9.0f);
    EXPECT_EQ(Count(log, "Zone:TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count(log, "Ball:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(log, "Zone:TriggerExit:Ball"), 1);
    EXPECT_EQ(Count(log, "Ball:TriggerExit:Zone"), 1);
    EXPECT_GT(Count(log, "Zone:TriggerStay:Ball"), 5);
    // Passing through a trigger does not slow the body.
    EXPECT_THAT(ball->velocity().z, FloatNear(5.0f, 1e-3f));
    // Enter, then stays, then exit, in that order.
    std::vector<std::string> zoneEvents;
    // rfind with position 0 matches only at the start of the string, making it a prefix test.
    // Stays are dropped because their number depends on the step count, which leaves the enter and
    // the exit to compare in order.
    for (const std::string& e : log)
        if (e.rfind("Zone:", 0) == 0 && e != "Zone:TriggerStay:Ball") zoneEvents.push_back(e);
    EXPECT_THAT(zoneEvents, ElementsAre("Zone:TriggerEnter:Ball", "Zone:TriggerExit:Ball"));
}

TEST_F(PhysicsBodiesTest, TriggersNeedABodyOrAControllerOnOneSide) {
    BoxCollider* zone = MakeBox("Zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f, 2.0f, 4.0f));
    zone->setIsTrigger(true);
    listen(zone->gameObject());
    MakeBox("Rock", Vector3(0.0f, 1.0f, 0.0f), Vector3::one);  // static inside: never reported
    GameObject* player = GameObject::Create("Player");
    // The zone begins at z = -2. From z = -4 the controller is still outside it, so the first
    // steps must leave the log empty although the rock already overlaps the zone.
    player->transform()->setPosition(Vector3(0.0f, 0.0f, -4.0f));
    CharacterController* cc = player->AddComponent<CharacterController>();
    // Lifts the capsule so that the transform marks its feet, which puts it level with the zone's
    // height of 0 to 2.
    cc->setCenter(Vector3(0.0f, 1.0f, 0.0f));
    Runtime::step(5);
    EXPECT_TRUE(log.empty());
    // Brings the controller to z = -1.5, just inside the zone. The steps that follow give the
    // simulation a chance to notice the overlap and send the message.
    cc->Move(Vector3(0.0f, 0.0f, 2.5f));
    Runtime::step(2);
    EXPECT_EQ(Count(log, "Zone:TriggerEnter:Player"), 1);
    EXPECT_EQ(Count(log, "Zone:TriggerEnter:Rock"), 0);
}

TEST_F(PhysicsBodiesTest, ExplosionForcePushesBodiesInRangeOutwardAndNoneOutside) {
    MakeFloor();
    const Vector3 centre(0.0f, 0.0f, 0.0f);
    struct Placed {
        Rigidbody* rb;
        Vector3 start;
    };
    std::vector<Placed> near, far;
    // These lie about 2.1, 3.2 and 4.0 from the centre, inside the blast radius of 6. The far
    // pair, at 9 and 12, stays outside it even counting the ball's own radius.
    for (const Vector3 p : {Vector3(2.0f, 0.5f, 0.0f), Vector3(-3.0f, 0.5f, 1.0f), Vector3(0.0f, 0.5f, 4.0f)})
        near.push_back({makeBall("near", p), p});
    for (const Vector3 p : {Vector3(9.0f, 0.5f, 0.0f), Vector3(0.0f, 0.5f, -12.0f)})
        far.push_back({makeBall("far", p), p});
    Runtime::step(30);  // settle on the floor
    // The start positions are read again after settling, so any small shift on the floor is not
    // taken for an effect of the blast.
    for (Placed& p : near) p.start = p.rb->transform()->position();
    for (Placed& p : far) p.start = p.rb->transform()->position();
    for (Placed& p : near) p.rb->AddExplosionForce(10.0f, centre, 6.0f, 1.0f, ForceMode::Impulse);
    for (Placed& p : far) p.rb->AddExplosionForce(10.0f, centre, 6.0f, 1.0f, ForceMode::Impulse);
    for (Placed& p : near) {
        const Vector3 v = p.rb->velocity();
        Vector3 outward = p.start - centre;
        // Flattened so that the upwards modifier cannot help this check pass. Only the horizontal
        // push away from the centre counts, and the lift is checked on its own below.
        outward.y = 0.0f;
        EXPECT_GT(Vector3::Dot(v, outward.normalized()), 0.5f) << p.start;
        EXPECT_GT(v.y, 0.0f) << "lifted by the upwards modifier";
    }
    for (Placed& p : far) EXPECT_LT(p.rb->velocity().magnitude(), 1e-3f) << p.start;
    // Nearer bodies get more.
    EXPECT_GT(near[0].rb->velocity().magnitude(), near[2].rb->velocity().magnitude());
    // Stepping on shows that the far bodies received no force that would act only in a later step.
    Runtime::step(10);
    for (Placed& p : far) EXPECT_LT(Vector3::Distance(p.rb->transform()->position(), p.start), 1e-3f);
}

TEST_F(PhysicsBodiesTest, ForceModesChangeVelocityAsTheEngineDoes) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one fixed step (0.02 s) of a 2 kg body pushed by 10
    };
    // For a 2 kg body pushed by 10 the results are 0.1, 0.2, 5 and 10. Force and Impulse divide by
    // the mass, while Force and Acceleration also multiply by the step time.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        // Starts each case from a fresh scene, so the ball has to be created and configured again
        // every time round.
        Runtime::reset();
        Rigidbody* rb = makeBall("Ball", Vector3::zero);
        rb->setUseGravity(false);
        rb->setMass(2.0f);
        Runtime::step();  // one frame: at least one fixed step puts the body in the simulation
        // Clears whatever speed the first frame left, so the reading below comes from AddForce
        // alone.
        rb->setVelocity(Vector3::zero);
        rb->AddForce(Vector3(10.0f, 0.0f, 0.0f), c.mode);
        Time::setTimeScale(1.0f);
        // A frame exactly one fixed step long makes the force act once. Two steps would turn the
        // 0.1 expected for Force into 0.2.
        Runtime::stepFrame(Time::fixedDeltaTime());
        EXPECT_THAT(rb->velocity().x, FloatNear(c.expected, 1e-3f)) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsBodiesTest, GravityConstraintsDragAndKinematicBodies) {
    // The balls stand 5 apart along x, so they cannot touch and each shows its own setting.
    Rigidbody* falling = makeBall("Falling", Vector3(0.0f, 10.0f, 0.0f));
    Rigidbody* floating = makeBall("Floating", Vector3(5.0f, 10.0f, 0.0f));
    floating->setUseGravity(false);
    // Gravity stays on for this one, so it is the frozen Y axis that has to hold it up.
    Rigidbody* pinned = makeBall("Pinned", Vector3(10.0f, 10.0f, 0.0f));
    pinned->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Rigidbody* held = makeBall("Held", Vector3(15.0f, 10.0f, 0.0f));
    held->setIsKinematic(true);
    Rigidbody* braked = makeBall("Braked", Vector3(20.0f, 10.0f, 0.0f));
    braked->setUseGravity(false);
    braked->setDrag(5.0f);
    braked->setVelocity(Vector3(0.0f, 0.0f, 10.0f));
    Runtime::runFor(1.0f);
    // Free fall covers 4.9 m in one second. Adding it up in 0.02 s steps can differ from the
    // formula by about 0.1 m, which the tolerance allows for.
    EXPECT_THAT(falling->transform()->position().y, FloatNear(10.0f - 0.5f * 9.81f, 0.2f));
    EXPECT_EQ(floating->transform()->position(), Vector3(5.0f, 10.0f, 0.0f));
    EXPECT_THAT(pinned->transform()->position().y, FloatNear(10.0f, 1e-4f));
    EXPECT_EQ(held->transform()->position(), Vector3(15.0f, 10.0f, 0.0f));
    // Each step keeps 1 - 5 * 0.02 of the speed: 10 * 0.9^50.
    EXPECT_THAT(braked->velocity().z, FloatNear(10.0f * std::pow(0.9f, 50.0f), 0.01f));
    // Reversing gravity in mid-fall must act on bodies already moving. One second at 5 upwards
    // should add about 5 to the vertical speed, so a gain above 4 leaves some margin.
    Physics::setGravity(Vector3(0.0f, 5.0f, 0.0f));
    const float before = falling->velocity().y;
    Runtime::runFor(1.0f);
    EXPECT_GT(falling->velocity().y, before + 4.0f);
}

TEST_F(PhysicsBodiesTest, NothingMovesOrReportsAtTimeScaleZero) {
    BoxCollider* floor = MakeFloor();
    listen(floor->gameObject());
    // With radius 0.5 the ball starts 0.05 deep in the floor. A contact is there from the
    // beginning, and stopped time is all that keeps it from being pushed out and reported.
    Rigidbody* ball = makeBall("Ball", Vector3(0.0f, 0.45f, 0.0f));
    Time::setTimeScale(0.0f);
    Runtime::runFor(1.0f);
    EXPECT_EQ(ball->transform()->position(), Vector3(0.0f, 0.45f, 0.0f));
    EXPECT_TRUE(log.empty());
    // Restarting time must deliver the enter message that was held back, and deliver it once.
    Time::setTimeScale(1.0f);
    Runtime::step(2);
    EXPECT_EQ(Count(log, "Floor:CollisionEnter:Ball"), 1);
}

TEST_F(PhysicsBodiesTest, IgnoredPairsAndLayersPassThrough) {
    BoxCollider* floor = MakeFloor();
    Rigidbody* ghost = makeBall("Ghost", Vector3(0.0f, 2.0f, 0.0f));
    Rigidbody* pebble = makeBall("Pebble", Vector3(3.0f, 2.0f, 0.0f));
    pebble->gameObject()->setLayer(12);
    // The control: a ball with no exemption must still land, which shows that the other two fall
    // because of the ignore calls and not through a missing floor.
    Rigidbody* solid = makeBall("Solid", Vector3(-3.0f, 2.0f, 0.0f));
    // Exempts one pair of colliders, whereas the layer call below exempts every pairing of layers
    // 0 and 12. The pebble falls through because the floor is on layer 0.
    Physics::IgnoreCollision(ghost->GetComponent<SphereCollider>(), floor);
    Physics::IgnoreLayerCollision(0, 12);
    Runtime::runFor(1.5f);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_LT(pebble->transform()->position().y, -1.0f);
    EXPECT_THAT(solid->transform()->position().y, FloatNear(0.5f, 0.05f));
    // Asked with the arguments swapped, since an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ghost->GetComponent<SphereCollider>()));
    // A body asleep on the floor wakes and falls once the pair is ignored.
    Runtime::runFor(2.0f);
    // Confirms the ball really is asleep, otherwise the fall below would not show that ignoring a
    // pair wakes it.
    EXPECT_TRUE(solid->IsSleeping());
    Physics::IgnoreCollision(solid->GetComponent<SphereCollider>(), floor);
    Runtime::runFor(1.0f);
    EXPECT_LT(solid->transform()->position().y, -1.0f);
}

TEST_F(PhysicsBodiesTest, AHandlerThatThrowsIsLoggedAndTheStepGoesOn) {
    BoxCollider* floor = MakeFloor();
    ContactLog* thrower = listen(floor->gameObject());
    thrower->throwOnEnter = true;
    // The ball starts 0.1 above its resting height and lands after about 0.14 s, inside the frames
    // stepped below.
    Rigidbody* ball = makeBall("Ball", Vector3(0.0f, 0.6f, 0.0f));
    listen(ball->gameObject());
    // Must exist before stepping so that it sees the exception logged during the step.
    LogCapture capture;
    Runtime::step(10);
    EXPECT_EQ(capture.count(LogType::Exception), 1);
    // The floor's handler throws, yet the ball's own message for the same contact must arrive and
    // the ball must still come to rest.
    EXPECT_EQ(Count(log, "Ball:CollisionEnter:Floor"), 1);
    EXPECT_THAT(ball->transform()->position().y, FloatNear(0.5f, 0.05f));
}

TEST_F(PhysicsBodiesTest, KinematicMovePositionPushesDynamicBodies) {
    MakeFloor();
    GameObject* pusher = GameObject::Create("Pusher");
    pusher->transform()->setPosition(Vector3(0.0f, 0.5f, 0.0f));
    pusher->AddComponent<BoxCollider>();
    Rigidbody* paddle = pusher->AddComponent<Rigidbody>();
    paddle->setIsKinematic(true);
    // The paddle's front face starts at z = 0.5 and the ball's near side at 1.0, so the paddle
    // meets it after about 0.25 s.
    Rigidbody* ball = makeBall("Ball", Vector3(0.0f, 0.5f, 1.5f));
    struct Driver : MonoBehaviour {
        Rigidbody* rb = nullptr;
        void FixedUpdate() override {
            // Asks for 2 units per second, or 0.04 in a fixed step of 0.02 s, which gives z = 4
            // after 2 s. This relies on deltaTime being the fixed step inside FixedUpdate.
            rb->MovePosition(rb->position() + Vector3(0.0f, 0.0f, 2.0f * Time::deltaTime()));
        }
    };
    // The body must be assigned before the first step, because FixedUpdate uses the pointer
    // without checking it.
    pusher->AddComponent<Driver>()->rb = paddle;
    Runtime::runFor(2.0f);
    EXPECT_THAT(pusher->transform()->position().z, FloatNear(4.0f, 0.05f));
    // The paddle's front face ends at z = 4.5, so the ball's centre has to be beyond it if it was
    // pushed and not passed through.
    EXPECT_GT(ball->transform()->position().z, 4.5f);
}

TEST_F(PhysicsBodiesTest, JointsHoldBodiesTogether) {
    // A spring from a fixed point (a kinematic anchor) holds a body below it near maxDistance.
    GameObject* hook = GameObject::Create("Hook");
    hook->transform()->setPosition(Vector3(0.0f, 10.0f, 0.0f));
    SpringJoint* spring = hook->AddComponent<SpringJoint>();
    // No body was added by hand. Adding the joint is expected to bring one along, and the
    // assertion guards the calls that follow.
    Rigidbody* hookBody = hook->GetComponent<Rigidbody>();
    ASSERT_NE(hookBody, nullptr);
    hookBody->setIsKinematic(true);
    Rigidbody* weight = makeBall("Weight", Vector3(0.0f, 9.0f, 0.0f), 0.2f);
    spring->setSpring(200.0f);
    spring->setDamper(20.0f);
    spring->setMaxDistance(1.0f);
    spring->setAutoConfigureConnectedAnchor(false);
    // With automatic placement off, the spring attaches to the weight's own centre, so its length
    // can be read from the two transforms.
    spring->setConnectedAnchor(Vector3::zero);
    spring->setConnectedBody(weight);
    Runtime::runFor(5.0f);
    // At rest the spring carries the weight: stretch = m g / k.
    EXPECT_THAT(weight->transform()->position().y, FloatNear(10.0f - 1.0f - 9.81f / 200.0f, 0.05f));

    // A fixed joint carries a second body along with the first.
    Rigidbody* carrier = makeBall("Carrier", Vector3(20.0f, 10.0f, 0.0f));
    carrier->setUseGravity(false);
    // Cargo keeps its gravity and would drop about 4.9 m in the second simulated below if the
    // joint did not hold it.
    Rigidbody* cargo = makeBall("Cargo", Vector3(20.0f, 9.0f, 0.0f));
    FixedJoint* weld = carrier->gameObject()->AddComponent<FixedJoint>();
    weld->setConnectedBody(cargo);
    carrier->setIsKinematic(true);
    // A character joint hangs a limb from a fixed shoulder: it swings but stays attached.
    Rigidbody* shoulder = makeBall("Shoulder", Vector3(40.0f, 10.0f, 0.0f), 0.2f);
    shoulder->setIsKinematic(true);
    Rigidbody* arm = makeBall("Arm", Vector3(40.5f, 10.0f, 0.0f), 0.2f);
    CharacterJoint* elbow = arm->gameObject()->AddComponent<CharacterJoint>();
    // In the arm's local space this point falls at x = 40, the shoulder's centre. The arm
    // therefore swings about the shoulder at a constant distance of 0.5.
    elbow->setAnchor(Vector3(-0.5f, 0.0f, 0.0f));
    elbow->setConnectedBody(shoulder);
    Runtime::runFor(1.0f);
    EXPECT_THAT(cargo->transform()->position().y, FloatNear(9.0f, 0.05f));
    EXPECT_THAT(Vector3::Distance(arm->transform()->position(), shoulder->transform()->position()), FloatNear(0.5f, 0.05f));
    // The arm starts level with the shoulder at y = 10, so being lower shows that the joint leaves
    // it free to turn.
    EXPECT_LT(arm->transform()->position().y, 9.9f) << "it swings down under gravity";
}

}  // namespace
}  // namespace engine

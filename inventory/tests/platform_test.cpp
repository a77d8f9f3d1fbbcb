// Moving platforms and the two switches: waypoint order, the path types, the position modes,
// GoTo, the pushes and lifts of a player, and switching.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "framework/motion/fp_Gameplay.h"
#include "inventory/interactables/fp_MessageSwitch.h"
#include "inventory/interactables/fp_MovingPlatform.h"
#include "inventory/interactables/fp_PlatformSwitch.h"
#include "inventory/tests/LevelFixture.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the messages a message switch sends it.
class Door : public engine::MonoBehaviour {
public:
    // Publishes the method under the text a switch carries in its Message field. A name that isn't
    // published here can't be sent.
    static void Describe(engine::reflection::ClassBuilder<Door, engine::MonoBehaviour>& c) {
        c.method("Open", &Door::Open);
    }
    void Open() { ++opened; }
    int opened = 0;
};

class PlatformTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::reflection::Register<fp_MovingPlatform, fp_PlatformSwitch, fp_MessageSwitch, Door>();
        engine::AudioLog::Clear();
    }
    // A 4 x 1 x 4 platform over waypoints at these points, named Waypoint0, Waypoint1, ...
    // Each waypoint is turned by `yaw`.
    fp_MovingPlatform* MakePlatform(const std::vector<Vector3>& points, int pathType, int mode = 5, float speed = 0.5f,
                                    float yaw = 0.0f) {
        // Each call replaces path, so after several platforms it refers to the markers of the
        // latest one. The earlier platforms and their markers stay in the scene.
        path = GameObject::Create("Path");
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* w = GameObject::Create("Waypoint" + std::to_string(i));
            w->transform()->SetParent(path->transform());
            w->transform()->setPosition(points[i]);
            w->transform()->setRotation(engine::Quaternion::Euler(0, yaw, 0));
        }
        // Starts far from the waypoints used in the tests, so a platform later found on its path
        // was put there by its own start and not by this call.
        GameObject* go = Box("Lift", Vector3(50, 0, 50), Vector3(4, 1, 4));
        // Inactive until the body, the audio source and the path settings are in place. A platform
        // that wakes without its parts switches itself off. The step at the end runs Start, so the
        // platform has had one frame before a test sees it.
        go->SetActive(false);
        go->AddComponent<engine::Rigidbody>();
        go->AddComponent<engine::AudioSource>();
        auto* platform = go->AddComponent<fp_MovingPlatform>();
        platform->PathWaypoints = path;
        platform->PathType = pathType;
        platform->MoveInterpolationMode = mode;
        platform->MoveSpeed = speed;
        go->SetActive(true);
        Steps(1);
        return platform;
    }
    // The waypoints the platform heads for, each time it changes, over `frames` frames.
    static std::vector<int> Visits(fp_MovingPlatform* platform, int frames) {
        // Begins with the current target and adds one only when it differs from the last. Targets
        // of 1, 1, 2, 2, 1 over the frames give 1, 2, 1; a change there and back within one frame
        // isn't seen.
        std::vector<int> visits{platform->NextWaypoint};
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            if (platform->NextWaypoint != visits.back()) visits.push_back(platform->NextWaypoint);
        }
        return visits;
    }
    GameObject* path = nullptr;
};

// The names are compared character by character without regard to case, so Waypoint10 comes before
// Waypoint2. Level makers who number past nine need leading zeros to get the order they expect.
TEST_F(PlatformTest, WaypointsAreTheActiveChildrenInCaseInsensitiveNameOrderAndAllAreHidden) {
    path = GameObject::Create("Path");
    std::vector<GameObject*> marks;
    for (const char* name : {"Waypoint10", "Waypoint2", "waypoint1", "Waypoint0"}) {
        GameObject* w = Box(name, Vector3(static_cast<float>(marks.size()), 0, 0), Vector3::one);
        w->AddComponent<engine::MeshRenderer>();
        w->transform()->SetParent(path->transform());
        marks.push_back(w);
    }
    // Waypoint0 is inactive and so left out of the path, yet the loop below still expects its
    // renderer and collider to be off like those of the others.
    marks[3]->SetActive(false);
    GameObject* go = Box("Lift", Vector3::zero, Vector3::one);
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::AudioSource>();
    auto* platform = go->AddComponent<fp_MovingPlatform>();
    platform->PathWaypoints = path;
    go->SetActive(true);
    Steps(1);
    std::vector<std::string> names;
    for (auto& w : platform->Waypoints) names.push_back(w->name());
    EXPECT_EQ(names, (std::vector<std::string>{"waypoint1", "Waypoint10", "Waypoint2"}));
    EXPECT_EQ(go->layer(), 28);
    for (GameObject* w : marks) {
        EXPECT_FALSE(w->GetComponent<engine::MeshRenderer>()->enabled()) << w->name();
        EXPECT_FALSE(w->GetComponent<engine::Collider>()->enabled()) << w->name();
    }
    EXPECT_EQ(platform->MoveAutoStartTarget, 2);  // clamped to the last waypoint
}

// At 0.5 a step, a leg of 2 units takes 4 steps. Ping-pong changes target ten times in 40 steps.
// The loop has a closing leg of 4 units, or 8 steps, from the last waypoint back to the first, so
// its targets change five times in 30 steps.
TEST_F(PlatformTest, PingPongTurnsAtTheEndsAndLoopWrapsAround) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(Visits(MakePlatform(points, fp_MovingPlatform::PingPong), 40),
              (std::vector<int>{1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1}));
    EXPECT_EQ(Visits(MakePlatform(points, fp_MovingPlatform::Loop), 30), (std::vector<int>{1, 2, 0, 1, 2, 0}));
}

TEST_F(PlatformTest, ConstantSpeedMovesExactlyMoveSpeedPerPhysicsStep) {
    fp_MovingPlatform* platform = MakePlatform({{0, 0, 0}, {10, 0, 0}}, fp_MovingPlatform::PingPong, 5, 0.1f);
    // Taken after the platform has started, so being placed on the path isn't counted as movement.
    // Five steps at 0.1 make 0.5: MoveSpeed is a distance per physics step, not per second.
    const float x0 = platform->transform()->position().x;
    Steps(5);
    EXPECT_NEAR(platform->transform()->position().x - x0, 0.5f, 1e-5f);
    EXPECT_NEAR(platform->Speed, 0.1f, 1e-5f);
}

TEST_F(PlatformTest, APlatformWithoutItsBodyOrAudioSourceSaysSoAndStaysOff) {
    // Opened before the component is added, so the error is caught whether it is logged on waking
    // or at Start. The box has an audio source but no rigidbody.
    engine::LogCapture log;
    GameObject* go = Box("Lift", Vector3::zero, Vector3::one);
    go->AddComponent<engine::AudioSource>();
    auto* platform = go->AddComponent<fp_MovingPlatform>();
    Steps(1);
    EXPECT_FALSE(platform->enabled());
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

// A single waypoint still places the platform, which is found at x = 3 and not where it was built.
// There is no second point to head for, so it stays there.
TEST_F(PlatformTest, WithFewerThanTwoWaypointsItNeverMoves) {
    fp_MovingPlatform* platform = MakePlatform({{3, 0, 0}}, fp_MovingPlatform::Loop);
    Steps(20);
    EXPECT_EQ(platform->transform()->position(), Vector3(3, 0, 0));
    EXPECT_FALSE(platform->Moving);
}

// Sent to its other end, a lift with nowhere to go keeps its place and its turn in every
// rotation mode that follows the path.
TEST_F(PlatformTest, ALiftWithoutTwoWaypointsApartNeitherMovesNorTurnsWhenSent) {
    // One path has a single point, the other two points in the same place. Both leave no direction
    // to travel in, which a rotation mode that looks along the path can't use.
    const std::vector<std::vector<Vector3>> paths{{{3, 0, 0}}, {{3, 0, 0}, {3, 0, 0}}};
    for (const auto& points : paths) {
        for (int rotation : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(points.size()) + " waypoints, rotation mode " + std::to_string(rotation));
            engine::LogCapture log;
            // The waypoints are turned by 90 degrees, so the lift starts at that angle. With an
            // angle of 0, a lift that wrongly fell back to no rotation would look the same as one
            // that kept its turn.
            fp_MovingPlatform* lift = MakePlatform(points, fp_MovingPlatform::Target, 5, 0.5f, 90.0f);
            lift->RotationInterpolationMode = rotation;
            lift->GoTo(1);
            Steps(20);
            EXPECT_EQ(lift->transform()->position(), Vector3(3, 0, 0));
            EXPECT_NEAR(lift->transform()->eulerAngles().y, 90.0f, 1e-3f);
            EXPECT_EQ(log.count(engine::LogType::Error), 0);
        }
    }
}

TEST_F(PlatformTest, ADestroyedWaypointMarkerStopsThePlatformWithOneError) {
    fp_MovingPlatform* platform = MakePlatform({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, fp_MovingPlatform::Loop, 5, 0.1f);
    Steps(5);
    engine::LogCapture log;
    // This is the waypoint the platform is heading for: after a few steps at 0.1 it has covered
    // less than 1 of the 10 units to it. The step after this lets the destruction take effect
    // before the position is noted.
    engine::Object::Destroy(path->transform()->GetChild(1)->gameObject());
    Steps(1);
    const Vector3 at = platform->transform()->position();
    Steps(30);
    // One error over all 31 frames: the platform must stop after reporting the loss, since trying
    // again every frame would log each time.
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_EQ(log.count(engine::LogType::Exception), 0);
    EXPECT_EQ(platform->transform()->position(), at);
    EXPECT_FALSE(platform->Moving);
}

// Works through the refusals one at a time. Each is followed or preceded by a call that succeeds,
// or by a wait that rules out the other reasons.
TEST_F(PlatformTest, GoToWrapsItsIndexAndIsRefusedOutsideTargetModeDuringTheCooldownOrOffTheMaster) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    fp_MovingPlatform* loop = MakePlatform(points, fp_MovingPlatform::Loop);
    loop->GoTo(2);
    EXPECT_EQ(loop->TargetedWaypoint(), 0);

    fp_MovingPlatform* lift = MakePlatform(points, fp_MovingPlatform::Target);
    // An index below 0 means the last waypoint, here 2. The 30 steps that follow allow 15 units of
    // travel, far more than the 4 needed.
    lift->GoTo(-1);
    EXPECT_EQ(lift->TargetedWaypoint(), 2);
    Steps(30);
    EXPECT_EQ(lift->transform()->position(), Vector3(4, 0, 0));
    EXPECT_FALSE(lift->Moving);
    lift->GoTo(7);  // beyond the last: waypoint 0
    // An index past the end goes to the first waypoint and isn't taken modulo the count, which
    // would give 1 for 7 of 3. The direction is still Forward because 7 lies ahead of the current
    // 2, though 0 lies behind it.
    EXPECT_EQ(lift->TargetedWaypoint(), 0);
    EXPECT_EQ(lift->PathDirection, fp_MovingPlatform::Forward);  // from the index asked for
    Steps(30);
    EXPECT_EQ(lift->transform()->position(), Vector3(0, 0, 0));

    lift->MoveCooldown = 5.0f;  // arrivals at 0 from now on hold it
    lift->GoTo(1);
    Steps(30);
    // Accepted although the lift has just arrived at 1: the cooldown holds it after arriving at 0,
    // not at the other waypoints. The next call, made after it is back at 0, is the one refused.
    lift->GoTo(0);
    Steps(30);
    lift->GoTo(1);
    EXPECT_EQ(lift->TargetedWaypoint(), 0);
    // Lets the cooldown run out, so the next refusal can only come from not being the master. The
    // same call made as master then passes.
    engine::Runtime::runFor(5.0f);
    fp_Gameplay::IsMultiplayer = true;
    fp_Gameplay::setIsMaster(false);
    lift->GoTo(1);
    EXPECT_EQ(lift->TargetedWaypoint(), 0);
    fp_Gameplay::setIsMaster(true);
    lift->GoTo(1);
    EXPECT_EQ(lift->TargetedWaypoint(), 1);
}

// Follows a full trip: a player steps on, the lift goes to the top, waits for MoveReturnDelay and
// comes back by itself. Once it is home, an object on another layer doesn't set it off again.
TEST_F(PlatformTest, ALiftAtRestStartsWhenAPlayerStepsOnAndReturnsAfterItsDelay) {
    fp_MovingPlatform* lift = MakePlatform({{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}, fp_MovingPlatform::Target);
    lift->MoveReturnDelay = 1.0f;
    EXPECT_EQ(lift->MoveAutoStartTarget, 2);  // 1000 clamped to the last waypoint
    MakePlayer(Vector3(0, 0.5f, 0));
    lift->OnTriggerEnter(body);
    EXPECT_EQ(lift->TargetedWaypoint(), 2);
    // Moving turns true only in a step, not in the trigger call, so without this one the loop
    // below could end before it began. Its limit of 100 frames is ample for 4 units at 0.5 a step.
    Steps(1);
    for (int i = 0; i < 100 && lift->Moving; ++i) Steps(1);
    EXPECT_EQ(lift->transform()->position(), Vector3(0, 4, 0));
    Steps(1);  // the arrival schedules the return
    // The return is due 1 s after it was scheduled: at 0.9 s the target is still the top, and at
    // 1.1 s it has changed to waypoint 0.
    engine::Runtime::runFor(0.9f);
    EXPECT_EQ(lift->TargetedWaypoint(), 2);
    engine::Runtime::runFor(0.2f);  // the return to waypoint 0
    EXPECT_EQ(lift->TargetedWaypoint(), 0);
    Steps(40);
    EXPECT_EQ(lift->transform()->position(), Vector3(0, 0, 0));
    GameObject* stranger = Box("Crate", Vector3(0, 0.5f, 0), Vector3::one);  // not a player's layer
    lift->OnTriggerEnter(stranger->GetComponent<engine::Collider>());
    EXPECT_EQ(lift->TargetedWaypoint(), 0);
}

TEST_F(PlatformTest, APlayerBesideIsPushedAwayLevelOneOnTopIsNot) {
    fp_MovingPlatform* platform = MakePlatform({{0, 0, 0}, {20, 0, 0}}, fp_MovingPlatform::PingPong, 5, 0.1f);
    // The push depends on the platform's speed, so it has to be under way before the player
    // touches it.
    Steps(3);
    // The platform is 4 wide, so 3 from its centre is one unit clear of its side, and at -0.5 the
    // player is well below its top at 0.5.
    MakePlayer(Vector3(platform->transform()->position().x + 3, -0.5f, 0.5f));
    platform->OnTriggerEnter(body);
    ASSERT_EQ(standIn->Pushes.size(), 1u);
    const Vector3 push = standIn->Pushes[0];
    EXPECT_EQ(push.y, 0.0f);
    EXPECT_GT(push.x, 0.0f);  // away from the platform
    // The last factor is the length of a unit vector, which is 1, so the expected push is 0.1 * 2
    // = 0.2, twice the platform's speed.
    EXPECT_NEAR(push.magnitude(), 0.1f * 2.0f * Vector3(3, 0, 0.5f).normalized().magnitude(), 0.02f);

    // At 0.6 above the centre the player is over the top face, so the number of pushes must stay
    // at one.
    player->transform()->setPosition(platform->transform()->position() + Vector3(0, 0.6f, 0));
    platform->OnTriggerEnter(body);
    EXPECT_EQ(standIn->Pushes.size(), 1u);
}

TEST_F(PlatformTest, ASwallowedPlayerIsLiftedToJustBelowTheTop) {
    fp_MovingPlatform* platform = MakePlatform({{0, 0, 0}, {0, -5, 0}}, fp_MovingPlatform::PingPong, 5, 0.1f);
    MakePlayer(Vector3(0.5f, -0.4f, 0));  // feet inside, body within the platform's width
    body->setSize(Vector3(1, 0.2f, 1));
    // Read from the collider at this moment, because the platform has already sunk a little from
    // where it started and a fixed 0.5 would be wrong.
    const float top = platform->GetComponent<engine::Collider>()->bounds().max().y;  // it sinks
    // The body is 1 wide at x = 0.5, so it covers 0 to 1, inside the platform's -2 to 2. Only the
    // height changes, to 0.1 below the top.
    platform->OnTriggerStay(body);
    EXPECT_NEAR(player->transform()->position().y, top - 0.1f, 1e-5f);
    EXPECT_NEAR(player->transform()->position().x, 0.5f, 1e-5f);

    // From 1.8 the same body covers 1.3 to 2.3 and reaches past the edge at 2. Such a player isn't
    // taken as swallowed and keeps his height.
    player->transform()->setPosition(Vector3(1.8f, -0.4f, 0));  // sticking out at the side
    platform->OnTriggerStay(body);
    EXPECT_NEAR(player->transform()->position().y, -0.4f, 1e-5f);
}

// The lift takes well under 30 steps for its 4 units, so it is at rest before each new press. The
// second press therefore fails because of the switch's own cooldown, not because of the lift.
TEST_F(PlatformTest, APlatformSwitchSendsTheLiftToItsOtherEndAfterTheCooldown) {
    fp_MovingPlatform* lift = MakePlatform({{0, 0, 0}, {0, 4, 0}}, fp_MovingPlatform::Target);
    MakePlayer(Vector3(10, 0, 0));
    GameObject* go = Box("Switch", Vector3(5, 1, 0), Vector3(0.2f, 0.2f, 0.2f));
    auto* button = go->AddComponent<fp_PlatformSwitch>();
    button->TargetPlatform = lift;
    button->Cooldown = 2.0f;
    button->SwitchSounds = {engine::AudioClip::Create("Click", 0.1f)};
    Steps(1);

    EXPECT_TRUE(button->TryInteract(hub));
    EXPECT_EQ(lift->TargetedWaypoint(), 1);
    Steps(30);
    EXPECT_EQ(lift->transform()->position(), Vector3(0, 4, 0));
    EXPECT_FALSE(button->TryInteract(hub));  // within the cooldown: nothing, not even a click
    EXPECT_EQ(engine::AudioLog::ForClip("Click").size(), 1u);
    engine::Runtime::runFor(2.0f);
    EXPECT_TRUE(button->TryInteract(hub));
    // The switch isn't told where to send the lift: it picks the end the lift isn't at, so after 1
    // comes 0.
    EXPECT_EQ(lift->TargetedWaypoint(), 0);
    Steps(30);
    EXPECT_EQ(lift->transform()->position(), Vector3(0, 0, 0));

    // Without its audio source it warns and still calls the platform.
    engine::Object::DestroyImmediate(go->GetComponent<engine::AudioSource>());
    // Opened after the audio source is gone, so the one warning counted comes from this press. The
    // wait clears the cooldown first, or the press would be refused before reaching the sound.
    engine::LogCapture log;
    engine::Runtime::runFor(2.0f);
    EXPECT_TRUE(button->TryInteract(hub));
    EXPECT_EQ(lift->TargetedWaypoint(), 1);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

TEST_F(PlatformTest, AMessageSwitchSendsEveryTimeButNotForAnObjectThePlayerCarries) {
    MakePlayer(Vector3::zero);
    GameObject* door = GameObject::Create("Door");
    Door* target = door->AddComponent<Door>();
    GameObject* go = Box("Switch", Vector3(5, 1, 0), Vector3::one);
    auto* lever = go->AddComponent<fp_MessageSwitch>();
    lever->Target = door;
    lever->Message = "Open";
    lever->InteractType = fp_Interactable::Trigger;
    Steps(1);
    // Two calls in a row with no time between both get through: unlike the platform switch, this
    // one has no cooldown by default.
    EXPECT_TRUE(lever->TryInteract(hub));
    EXPECT_TRUE(lever->TryInteract(hub));
    EXPECT_EQ(target->opened, 2);

    // A crate tagged as the player, below the player's root, carried by the player.
    GameObject* crate = Box("Crate", Vector3(0, 1, 1), Vector3::one);
    // With the player's tag and a place below the player's root, the crate looks like part of the
    // player to the trigger. Only the fact that the player is using it tells it apart.
    crate->setTag(player->tag());
    crate->transform()->SetParent(player->transform());
    auto* carried = crate->AddComponent<fp_MessageSwitch>();
    // Using holds an interactable, which is why the crate needs such a component of its own. What
    // that switch would send plays no part here.
    standIn->Using = carried;
    lever->OnTriggerEnter(crate->GetComponent<engine::Collider>());
    EXPECT_EQ(target->opened, 2);
    // Nothing about the crate changes except that it is no longer carried, and now the same
    // contact opens the door. That shows the refusal before came from Using and not from the tag,
    // the layer or the parent.
    standIn->Using = nullptr;
    lever->OnTriggerEnter(crate->GetComponent<engine::Collider>());
    EXPECT_EQ(target->opened, 3);
    lever->Message = "NoSuchMethod";  // nothing publishes it: nothing happens
    // The player's own collider is used, a contact that is otherwise accepted, so the unchanged
    // count is due to the unknown message alone.
    lever->OnTriggerEnter(body);
    EXPECT_EQ(target->opened, 3);
}

}  // namespace
}  // namespace fp::testing

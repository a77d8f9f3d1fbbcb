// The player's noise (movement every half second within a radius growing with speed, and every
// attack heard within 20 m) and the presence sensor's count deciding whether an object is a live
// target.

#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/NoiseSensors.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonController.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Moves the character controller at `velocity` every frame without leaving `home`, so that the
// controller reports that speed where the listeners stand.
class Walker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Walker, engine::MonoBehaviour>& c) {}
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // Steps back by one frame's travel so that Move ends at the origin. At 7 m/s it is placed
        // at z = -0.117 and moved to 0: the controller reports 7 m/s while the distances to the
        // listeners stay fixed.
        transform()->setPosition(Vector3::zero - velocity * dt);
        GetComponent<engine::CharacterController>()->Move(velocity * dt);
    }
    Vector3 velocity;
};

class NoiseTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        player = engine::GameObject::Create("player");
        // Kept inactive while components are added, so that each wakes with the others already in
        // place.
        player->SetActive(false);
        hub = player->AddComponent<fp::fp_FirstPersonEventHandler>();
        player->AddComponent<engine::CharacterController>();
        controller = player->AddComponent<fp::fp_FirstPersonController>();
        controller->setEnabled(false);  // the walker moves it
        walker = player->AddComponent<Walker>();
        player->AddComponent<PlayerNoiseEmitter>();
        player->SetActive(true);
    }
    // Position, team and weight are set while the object is inactive, so the component wakes with
    // them. A weight of -1 stands for a dead member.
    static FakePerception* Listener(Vector3 at, int team = 1, float weight = 1.0f) {
        engine::GameObject* go = engine::GameObject::Create("listener");
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* p = go->AddComponent<FakePerception>();
        p->team = team;
        p->targetWeight = weight;
        go->SetActive(true);
        return p;
    }

    engine::GameObject* player = nullptr;
    fp::fp_FirstPersonEventHandler* hub = nullptr;
    fp::fp_FirstPersonController* controller = nullptr;
    Walker* walker = nullptr;
};

TEST_F(NoiseTest, MovementAlertsWithinARadiusGrowingWithSpeedEveryHalfSecond) {
    struct Case {
        float speed, heardAt, unheardAt;
    };
    // The pairs bracket the radius: about 6 m at 1.5 m/s and 12 m at 7 m/s. At 0.4 m/s and at rest
    // nothing is heard even 1 m away; heardAt 0 means that no near listener is made.
    for (const Case c : {Case{1.5f, 5.9f, 6.1f}, Case{7.0f, 11.9f, 12.1f}, Case{0.4f, 0.0f, 1.0f},
                         Case{0.0f, 0.0f, 1.0f}}) {
        walker->velocity = Vector3(0, 0, c.speed);
        // The new velocity only shows in the controller after a frame. The check that follows
        // confirms it, since the radii below depend on that speed.
        engine::Runtime::step();
        EXPECT_NEAR(controller->Velocity().magnitude(), c.speed, 1e-3f);
        FakePerception* near = c.heardAt > 0.0f ? Listener(Vector3(c.heardAt, 0, 0)) : nullptr;
        FakePerception* far = Listener(Vector3(-c.unheardAt, 0, 0));
        // Two seconds hold four alerts at one every 0.5 s.
        engine::Runtime::runFor(2.0f);
        if (near) {
            EXPECT_EQ(near->heard.size(), 4u) << c.speed << " m/s, every 0.5 s";
        }
        EXPECT_TRUE(far->heard.empty()) << c.speed << " m/s at " << c.unheardAt << " m";
        // Removed at once so that listeners of one speed do not stay in the scene for the next.
        if (near) engine::Object::DestroyImmediate(near->gameObject());
        engine::Object::DestroyImmediate(far->gameObject());
    }
}

TEST_F(NoiseTest, StartingAnAttackIsHeardWithin20MetresByEveryRecordDeadAndAlliedIncluded) {
    // Listeners at 19.9 m and 20.1 m bracket the radius. The dead one and the one on another team
    // are well inside, showing that neither weight nor team filters an attack.
    FakePerception* enemy = Listener(Vector3(19.9f, 0, 0), 1);
    FakePerception* dead = Listener(Vector3(0, 0, 5), 1, -1.0f);
    FakePerception* ally = Listener(Vector3(-10, 0, 0), 2);
    FakePerception* far = Listener(Vector3(0, 0, -20.1f), 1);
    ASSERT_TRUE(hub->Attack->TryStart());
    // Checked without a step in between: the alert goes out during TryStart itself.
    for (FakePerception* p : {enemy, dead, ally}) EXPECT_EQ(p->heard, std::vector<Vector3>{Vector3::zero});
    EXPECT_TRUE(far->heard.empty());

    player->GetComponent<PlayerNoiseEmitter>()->setEnabled(false);
    hub->Attack->TryStop();
    engine::Runtime::runFor(1.0f);
    ASSERT_TRUE(hub->Attack->TryStart());
    // Still the one alert from the first attack, although a second attack started and a full
    // second passed.
    EXPECT_EQ(enemy->heard.size(), 1u) << "a disabled emitter no longer listens";
}

TEST_F(NoiseTest, APresenceSensorMakesItsObjectATargetOnlyWhileWatchedMembersAreNear) {
    // The observer: it stands far outside the sensor's 5 m and has the objective's team as its
    // enemy, so its candidate list shows whether the objective counts as a target.
    FakePerception* soldier = Listener(Vector3(50, 0, 0), 2);
    soldier->enemyTeams = {3};
    engine::GameObject* objective = engine::GameObject::Create("objective");
    objective->SetActive(false);
    auto* self = objective->AddComponent<AgentPerception>();
    self->team = 3;
    auto* sensor = objective->AddComponent<PresenceSensor>();
    sensor->WatchedTeams = {1};
    objective->SetActive(true);

    // Exactly at the radius, which is not near enough; at 4.9 m below the member is counted.
    FakePerception* member = Listener(Vector3(5, 0, 0), 1);
    // The number of list refreshes so far, so that later checks measure only what a scan causes.
    const int lists = soldier->enemyLists;
    sensor->Scan();
    // Nobody near is stored as -1, not 0, and the objective's weight takes the same value.
    EXPECT_EQ(sensor->Count, -1);
    EXPECT_FLOAT_EQ(self->targetWeight, -1.0f) << "nobody within 5 m: not a target";
    EXPECT_EQ(soldier->enemyLists, lists) << "and no refresh";

    member->transform()->setPosition(Vector3(4.9f, 0, 0));
    sensor->Scan();
    EXPECT_FLOAT_EQ(self->targetWeight, 1.0f);
    // The change makes the observer rebuild its list once, and the objective then appears there as
    // the only candidate.
    EXPECT_EQ(soldier->enemyLists, lists + 1);
    ASSERT_EQ(soldier->candidates.size(), 1u);
    EXPECT_EQ(soldier->candidates[0].Id, self->registryId);

    Listener(Vector3(0, 0, 3), 1);
    Listener(Vector3(0, 0, 2), 2);  // not watched
    engine::Runtime::runFor(2.1f);  // the sensor's own timer
    EXPECT_FLOAT_EQ(self->targetWeight, 3.0f);

    engine::GameObject* post = engine::GameObject::Create("post");
    post->SetActive(false);
    // Far from the first group, so none of those listeners can fall within this sensor's 5 m.
    post->transform()->setPosition(Vector3(100, 0, 0));
    auto* postSelf = post->AddComponent<AgentPerception>();
    postSelf->team = 4;
    auto* postSensor = post->AddComponent<PresenceSensor>();
    post->SetActive(true);
    EXPECT_EQ(postSensor->WatchedTeams, std::vector<int>{4}) << "empty: the own team";
    // Stands 2 m from the post on the same team. The post is on that team too and at distance
    // zero, yet the count must be 1.
    Listener(Vector3(102, 0, 0), 4);
    postSensor->Scan();
    EXPECT_EQ(postSensor->Count, 1) << "itself not counted";

    // The gizmo: a green sphere of the radius while the count is positive, or always when asked.
    struct Case {
        bool draw, always, positive;
        std::size_t spheres;
    };
    // Drawing needs DrawGizmo in every case: the first row has the other two conditions met and
    // still gives no sphere.
    for (const Case c : {Case{false, true, true, 0}, Case{true, false, true, 1}, Case{true, false, false, 0},
                         Case{true, true, false, 1}}) {
        postSensor->DrawGizmo = c.draw;
        postSensor->AlwaysDrawGizmo = c.always;
        // Set by hand rather than by a scan, so the drawing rule is tested apart from the
        // counting.
        postSensor->Count = c.positive ? 1 : -1;
        engine::DebugDrawLog::Clear();
        engine::Gizmos::DrawGizmosPass();
        const auto spheres = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoWireSphere);
        // Ends the test on a mismatch, before spheres[0] could be read from an empty list.
        ASSERT_EQ(spheres.size(), c.spheres) << c.draw << c.always << c.positive;
        if (c.spheres) {
            EXPECT_EQ(spheres[0].from, Vector3(100, 0, 0));
            EXPECT_FLOAT_EQ(spheres[0].radius, 5.0f);
            EXPECT_EQ(spheres[0].color, engine::Color::green);
        }
    }
}

}  // namespace
}  // namespace ai::testing

// Timing and transform utilities and the small effect components.

#include <gtest/gtest.h>

#include <set>

#include "effects/packs/SceneTexts.h"
#include "effects/packs/SmallComponents.h"
#include "effects/packs/TimingUtilities.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// Checks small timing, transform, texture, light and trigger components by building a few objects
// per test, advancing the clock with Frames and reading the resulting state. Several components
// act when their object is switched on or off, so those tests toggle SetActive and look at once,
// without a frame in between. The class declared here records the time of each OnEnable, which
// lets the restart test see when its target was switched on again.
class EnableCounter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EnableCounter, engine::MonoBehaviour>&) {}
    std::vector<float> at;
    void OnEnable() override { at.push_back(engine::Time::time()); }
};

TEST_F(PackTest, DeactivateAfterDelayCountsFromTheFirstUpdate) {
    GameObject* go = GameObject::Create("Flash");
    go->AddComponent<DeactivateAfterDelay>();
    Frames(1, 0.25f);  // the first update schedules the switch-off
    // Eleven frames bring the time since scheduling to 2.75 s, still short of the delay. The
    // twelfth reaches 3 s and switches the object off.
    Frames(11, 0.25f);
    EXPECT_TRUE(go->activeSelf());
    Frames(1, 0.25f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PackTest, PeriodicRestartRestartsAtZeroFiveAndTenSeconds) {
    GameObject* target = GameObject::Create("Burst");
    auto* counter = target->AddComponent<EnableCounter>();
    // Adding the component to an active object already calls OnEnable, so that entry is dropped
    // and only the restarts are counted.
    counter->at.clear();
    GameObject* go = GameObject::Create("Restarter");
    auto* r = go->AddComponent<PeriodicRestart>();
    r->target = engine::Ref<GameObject>(target);
    // A frame of zero length lets the component start without moving the clock, so the time read
    // next is the base for all three restarts.
    Frames(1, 0.0f);
    const float start = engine::Time::time();
    Frames(105, 0.1f);
    ASSERT_EQ(counter->at.size(), 3u);
    // The 10.5 s run covers the restarts at 0, 5 and 10 s. A restart can only fall on a frame, so
    // the tolerance is slightly more than one 0.1 s step.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counter->at[i] - start, 5.0f * i, 0.11f) << i;
}

TEST_F(PackTest, TransformResetAndTimedRotationReturnToTheFirstPose) {
    GameObject* go = GameObject::Create("Pooled");
    // The object stays inactive until its position and speed are set, so both components first
    // wake with the pose (1, 2, 3) that is expected back later.
    go->SetActive(false);
    go->transform()->setPosition(Vector3(1, 2, 3));
    go->AddComponent<TransformReset>();
    auto* turn = go->AddComponent<TimedRotation>();
    turn->rotationSpeed = Vector3(0, 0, 90);
    go->SetActive(true);
    Frames(30, 0.05f);  // 1.5 s: turns for the first second only
    // One second at 90 degrees a second gives 90. Turning for the whole 1.5 s would give 135.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 0.01f);
    go->transform()->setPosition(Vector3(9, 9, 9));
    go->transform()->setLocalScale(Vector3(2, 2, 2));
    go->SetActive(false);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
    go->SetActive(true);
    // No frame has run since the object was switched on again, so the new turn has not yet moved
    // it and the restored rotation can be read.
    EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::identity), 0.0f, 1e-3f);
}

TEST_F(PackTest, TheScrollerJumpsToExactlyZeroPastOne) {
    GameObject* go = GameObject::Create("Scroll");
    go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial());
    auto* s = go->AddComponent<TextureOffsetScroller>();
    // At 1.2 a second each 0.25 s frame adds 0.3, giving 0.3, 0.6, 0.9 and then 1.2. Passing 1
    // sets the value to 0 and does not carry over the remaining 0.2.
    s->Speed = 1.2f;
    Frames(1, 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.25f);
        seen.push_back(s->value());
    }
    EXPECT_NEAR(seen[2], 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(seen[3], 0.0f);
    s->Reverse = true;
    Frames(1, 0.25f);
    // In reverse the step from 0 would lead to -0.3, and the value jumps to exactly 1 rather than
    // 0.7.
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(PackTest, AFourByTwoAtlasReachesAllEightTiles) {
    GameObject* go = GameObject::Create("Decal");
    go->SetActive(false);
    engine::Mesh* quad = engine::Mesh::Create("Quad");
    quad->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)});
    go->AddComponent<engine::MeshFilter>()->setMesh(quad);
    go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial());
    auto* frame = go->AddComponent<RandomAtlasFrame>();
    frame->TilesX = 4;
    frame->TilesY = 2;
    std::set<int> tiles;
    // Each activation picks a tile at random. With equal odds, the chance of missing a given tile
    // in 200 draws is (7/8)^200, about 3e-12.
    for (int i = 0; i < 200; ++i) {
        go->SetActive(true);
        tiles.insert(frame->lastTile());
        // Vertex 3 is the quad's top right corner, so its uv is the upper right end of the tile.
        // Tile 6 is column 2, row 1, which gives (3/4, 2/2); row 0 is the lower half of the
        // texture.
        const engine::Vector2 uv = quad->uv()[3];
        EXPECT_FLOAT_EQ(uv.x, (1.0f + frame->lastTile() % 4) / 4.0f);
        EXPECT_FLOAT_EQ(uv.y, (1.0f + frame->lastTile() / 4) / 2.0f);
        go->SetActive(false);
    }
    EXPECT_EQ(tiles, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PackTest, ABlinkerWithIntervalZeroTogglesEveryFrame) {
    GameObject* go = GameObject::Create("Blink");
    auto* light = go->AddComponent<engine::Light>();
    go->AddComponent<LightBlinker>()->Interval = 0.0f;
    std::vector<bool> states;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.02f);
        states.push_back(light->enabled());
    }
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PackTest, ViewportYawIsZeroAtTheCentreAndTheAmountAtTheRightEdge) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    // An orthographic size of 1 with aspect 1 shows x from -1 to 1. The panel at x = 0 is
    // therefore in the centre of the view, and at x = 1 it is on the right edge.
    camera->setOrthographic(true);
    camera->setOrthographicSize(1.0f);
    camera->setAspect(1.0f);
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->setPosition(Vector3(0, 0, 5));
    auto* yaw = panel->AddComponent<ViewportYaw>();
    Frames(1, 0.02f);
    EXPECT_NEAR(panel->transform()->localEulerAngles().y, 0.0f, 1e-3f);
    panel->transform()->setPosition(Vector3(1, 0, 5));
    Frames(1, 0.02f);
    EXPECT_NEAR(panel->transform()->localEulerAngles().y, yaw->YawAmount, 1e-3f);
    panel->SetActive(false);
    EXPECT_EQ(panel->transform()->localRotation(), Quaternion::identity);
}

TEST_F(PackTest, ThePlayerTriggerSwitchIgnoresOthersAndSwitchesOnceForThePlayer) {
    GameObject* go = GameObject::Create("Switch");
    auto* sw = go->AddComponent<PlayerTriggerSwitch>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(GameObject::Create("Part"));
        // The first three objects start off and the last two on, the reverse of the state expected
        // at the end, so each of the five has to change.
        objects.back()->SetActive(i >= 3);
    }
    sw->Object1 = engine::Ref<GameObject>(objects[0]);
    sw->Object2 = engine::Ref<GameObject>(objects[1]);
    sw->Object3 = engine::Ref<GameObject>(objects[2]);
    sw->Object4 = engine::Ref<GameObject>(objects[3]);
    sw->Object5 = engine::Ref<GameObject>(objects[4]);
    GameObject* crate = GameObject::Create("Crate");
    // The trigger callback is called directly, so neither physics nor overlapping colliders are
    // needed. The untagged crate comes first, while a wrong switch would still show.
    sw->OnTriggerEnter(crate->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(objects[0]->activeSelf());
    GameObject* player = GameObject::Create("Player");
    player->setTag(std::string(SceneTexts::TriggerTag));
    engine::Ref<GameObject> self(go);
    sw->OnTriggerEnter(player->AddComponent<engine::BoxCollider>());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(objects[i]->activeSelf(), i < 3) << i;
    Frames(1, 0.02f);
    EXPECT_FALSE(self);
}

}  // namespace
}  // namespace effects

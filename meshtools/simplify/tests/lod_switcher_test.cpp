/*
 * Drives a LodSwitcher through simulated frames and checks which of its meshes it shows. A level
 * comes from the object's size on screen, measured against descending thresholds, or from a forced
 * level that overrides the size. Tests either step the runtime, so that the switcher's own
 * periodic check applies the level, or call UpdateLevel to apply it at once. Start-up happens in
 * the first step, so meshes and thresholds are assigned before it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

class LodSwitcherTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1000, 1000, false);
        camera = fixtures::MakeMainCamera({0, 0, -10});
        // The four meshes share one geometry but are separate objects, so comparing pointers tells
        // which level is shown.
        for (int i = 0; i < 4; ++i) levels.push_back(fixtures::MakeMesh(fixtures::Cube24(), "level"));
    }

    // A switcher over four level meshes with thresholds 0.6, 0.3, 0.15, started.
    LodSwitcher* MakeSwitcher(GameObject*& go) {
        go = fixtures::MakeMeshObject("switched", levels[0]);
        LodSwitcher* s = go->AddComponent<LodSwitcher>();
        s->meshes.assign(levels.begin(), levels.end());
        // One threshold fewer than meshes: entry i is the size below which level i gives way to
        // level i + 1.
        s->thresholds = std::vector<float>{0.6f, 0.3f, 0.15f};
        engine::Runtime::step();
        return s;
    }

    // Frames until the switcher shows the level (at most 30).
    static int FramesUntil(const LodSwitcher* s, int level) {
        // Each pass steps before it looks, so 1 means the very next frame, even if the level was
        // already showing.
        for (int n = 1; n <= 30; ++n) {
            engine::Runtime::step();
            if (s->CurrentLevel() == level) return n;
        }
        return -1;
    }

    engine::Camera* camera = nullptr;
    std::vector<Mesh*> levels;
};

TEST_F(LodSwitcherTest, ThresholdsChooseTheLevelAndTheCameraGivesTheSize) {
    GameObject* go = nullptr;
    LodSwitcher* s = MakeSwitcher(go);
    struct Case {
        float size;
        int level;
    };
    // A size equal to a threshold keeps the finer level: 0.6 is level 0, while 0.5 lies below 0.6
    // but not below 0.3 and gives level 1. The size -1 marks a culled object and maps to level -1.
    for (const Case& c : {Case{0.6f, 0}, {0.5f, 1}, {0.2f, 2}, {0.1f, 3}, {-1.0f, -1}})
        EXPECT_EQ(s->LevelForScreenSize(c.size), c.level) << c.size;
    // The cube's diagonal (1.73) at 10 units under a 60-degree view 1000 pixels wide: 0.15.
    EXPECT_NEAR(s->ScreenSize(), 0.15f, 1e-6f);
    // At 3 units the size is 1.73 / (2 * 3 * tan 30°) = 0.5. ScreenSize follows the camera at
    // once, but the mesh changes only at the next periodic check.
    camera->transform()->setPosition({0, 0, -3});
    EXPECT_NEAR(s->ScreenSize(), 0.5f, 1e-6f);
    EXPECT_EQ(FramesUntil(s, 1) > 0, true);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), levels[1]);
    // A camera at the bounds centre sees the largest size: level 0, never culled.
    camera->transform()->setPosition(Vector3::zero);
    s->maxDistance = 50;
    s->UpdateLevel();
    EXPECT_EQ(s->CurrentLevel(), 0);
}

TEST_F(LodSwitcherTest, BeyondMaxDistanceTheRendererIsOffUntilTheCameraComesBack) {
    GameObject* go = nullptr;
    LodSwitcher* s = MakeSwitcher(go);
    s->maxDistance = 50;
    camera->transform()->setPosition({0, 0, -60});
    s->UpdateLevel();
    EXPECT_EQ(s->CurrentLevel(), -1);
    EXPECT_FALSE(go->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(s->ScreenSize(), -1.0f);
    // At 40 units the object is within the limit again, and its size of about 0.04 is below the
    // last threshold, 0.15, hence level 3.
    camera->transform()->setPosition({0, 0, -40});
    s->UpdateLevel();
    EXPECT_EQ(s->CurrentLevel(), 3);
    EXPECT_TRUE(go->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(LodSwitcherTest, ForcedLevelsClampAndReleaseAtTheNextCheck) {
    GameObject* go = nullptr;
    LodSwitcher* s = MakeSwitcher(go);
    EXPECT_EQ(s->CurrentLevel(), 2);  // 0.15 is not below 0.15
    s->SetForcedLevel(7);
    EXPECT_EQ(s->forcedLevel, 3);
    // The forced level waits for a periodic check, and where the current interval stands is not
    // known here, so anything from 1 to 10 frames is right. The wait ends on a check, which is why
    // the later counts can be exactly 10.
    const int n = FramesUntil(s, 3);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 10);
    EXPECT_EQ(s->updateInterval, 10);
    s->SetForcedLevel(-5);
    EXPECT_EQ(s->forcedLevel, 0);
    EXPECT_EQ(FramesUntil(s, 0), 10);  // every tenth frame
    s->ClearForcedLevel();
    EXPECT_EQ(FramesUntil(s, 2), 10);
}

TEST_F(LodSwitcherTest, SkinnedMeshesAreCheckedEveryFrame) {
    GameObject* go = GameObject::Create("skinned");
    go->AddComponent<engine::SkinnedMeshRenderer>()->setSharedMesh(levels[0]);
    LodSwitcher* s = go->AddComponent<LodSwitcher>();
    s->meshes.assign(levels.begin(), levels.begin() + 2);
    s->thresholds = std::vector<float>{0.3f};
    engine::Runtime::step();
    // Start-up sets the interval to 1 for a skinned renderer, against 10 in the test above, so a
    // forced level shows after a single step.
    EXPECT_EQ(s->updateInterval, 1);
    s->SetForcedLevel(1);
    EXPECT_EQ(FramesUntil(s, 1), 1);
    EXPECT_EQ(go->GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh(), levels[1]);
}

TEST_F(LodSwitcherTest, LevelMeshesAndThresholdsGrowAsTheyAreSet) {
    GameObject* go = nullptr;
    LodSwitcher* s = MakeSwitcher(go);
    EXPECT_EQ(s->GetLevelMesh(4), nullptr);
    EXPECT_EQ(s->GetLevelMesh(-1), nullptr);
    EXPECT_EQ(s->GetLevelMesh(3), levels[3]);

    // Swapping the mesh of the level shown takes effect at once.
    Mesh* replacement = fixtures::MakeMesh(fixtures::Grid(2), "replacement");
    s->SetLevelMesh(replacement, s->CurrentLevel());
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), replacement);

    LodSwitcher* empty = GameObject::Create("empty")->AddComponent<LodSwitcher>();
    // Level 3 uses entry 2, as level 0 has no threshold of its own; the entries before it are
    // filled with 0.6 and 0.3.
    empty->SetLevelThreshold(3, 0.1f);
    EXPECT_EQ(*empty->thresholds, (std::vector<float>{0.6f, 0.3f, 0.1f}));
    // Level 5 needs six mesh slots and so five thresholds; the two added ones are 0.
    empty->SetLevelMesh(replacement, 5);
    EXPECT_EQ(empty->meshes.size(), 6u);
    EXPECT_EQ(*empty->thresholds, (std::vector<float>{0.6f, 0.3f, 0.1f, 0.0f, 0.0f}));
}

TEST_F(LodSwitcherTest, StartUpWarnsAndDisablesABadConfiguration) {
    // The capture has to exist before the step, because the warnings are logged during start-up.
    engine::LogCapture log;
    LodSwitcher* none = GameObject::Create("nothing")->AddComponent<LodSwitcher>();
    GameObject* go = fixtures::MakeMeshObject("miscounted", levels[0]);
    LodSwitcher* miscounted = go->AddComponent<LodSwitcher>();
    miscounted->meshes.assign(levels.begin(), levels.end());
    miscounted->thresholds = std::vector<float>{0.5f};
    engine::Runtime::step();
    EXPECT_FALSE(none->enabled());
    EXPECT_FALSE(miscounted->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, std::string(texts::kLodNoLevels) + "nothing"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, std::string(texts::kLodThresholdCount) + "miscounted" +
                                                           texts::kLodThresholdCountExpected + "3"));
}

TEST_F(LodSwitcherTest, CameraPositionForLevelStandsAtTheThresholdDistance) {
    GameObject* go = nullptr;
    LodSwitcher* s = MakeSwitcher(go);
    const Vector3 at = s->CameraPositionForLevel(1);  // size 0.6: 2.5 units back from the centre
    EXPECT_NEAR(at.z, -2.5f, 1e-3f);
    // At exactly 2.5 units the size is 0.6, which still counts as level 0. At 2.6 units it is 1.5
    // / 2.6 = 0.577, rounded to 23/40 = 0.575, and level 1 begins.
    camera->transform()->setPosition(at + Vector3{0, 0, -0.1f});  // sizes round to 1/40
    s->UpdateLevel();
    EXPECT_EQ(s->CurrentLevel(), 1);
    // There is no level 9, so the camera's present position comes back.
    EXPECT_EQ(s->CameraPositionForLevel(9), camera->transform()->position());
}

}  // namespace
}  // namespace meshtools

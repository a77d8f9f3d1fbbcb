/*
 * Exercises the level-of-detail builders, both the coroutine versions and the blocking ones.
 * Coroutines are started on a listener component, workers are waited for, and the engine loop is
 * then stepped until the expected messages have arrived. Results are read from three places: the
 * messages heard, the LodSwitcher or LODGroup left on the objects, and the captured log, whose
 * summary lines reveal source vertex counts and the quality of each pass. Errors inside a
 * coroutine surface as logged exceptions, while the blocking builders throw them to the caller.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsError.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/extensions/GameObjectExtensions.h"
#include "meshtools/extensions/MeshExtensions.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "meshtools/simplify/SimplifyArguments.h"
#include "meshtools/simplify/SimplifyWorkers.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {

// Hears the builders' messages and runs their routines.
class LodListener : public engine::MonoBehaviour {
public:
    // Binds each handler to a string name, which is what lets a message sent by name reach it.
    static void Describe(engine::reflection::ClassBuilder<LodListener, engine::MonoBehaviour>& c) {
        c.method("OnLod1Built", &LodListener::OnLod1Built);
        c.method("OnLod2Built", &LodListener::OnLod2Built);
        c.method("OnLodsBuilt", &LodListener::OnLodsBuilt);
    }
    void OnLod1Built(engine::GameObject* target) { heard.push_back("1:" + target->name()); }
    void OnLod2Built(engine::GameObject* target) { heard.push_back("2:" + target->name()); }
    void OnLodsBuilt(engine::GameObject* target) { heard.push_back("done:" + target->name()); }
    // One entry per message, made of a prefix for its kind and the target's name, so a single
    // comparison checks number, order and target together.
    std::vector<std::string> heard;
};

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Mesh;

using fixtures::SummaryLines;
using fixtures::SummaryQualities;

// "vertices a -> b" of a summary line.
std::pair<int, int> VertexCounts(const std::string& line) {
    // For "vertices 90 -> 40", the first number is read just past the label, and std::stoi stops
    // at the blank after 90. The arrow is searched from there on, so an earlier one in the line
    // cannot match, and the offset of 4 relies on the arrow text being four characters long.
    const std::size_t at = line.find(texts::kSummaryVertices) + std::string(texts::kSummaryVertices).size();
    const int before = std::stoi(line.substr(at));
    const int after = std::stoi(line.substr(line.find(texts::kSummaryArrow, at) + 4));
    return {before, after};
}

class LodBuildersTest : public engine::testing::EngineTest {
protected:
    // The base set-up has to run before any object is created. The target is placed under the
    // parent because that is where the listener sits: messages about target are heard one level
    // up.
    void SetUp() override {
        EngineTest::SetUp();
        fixtures::MakeMainCamera({0, 0, -10});
        parent = GameObject::Create("parent");
        listener = parent->AddComponent<LodListener>();
        sphere = fixtures::MakeMesh(fixtures::Sphere(12, 16), "sphere");
        target = fixtures::MakeMeshObject("target", sphere);
        target->transform()->SetParent(parent->transform());
    }

    // Steps the loop, letting each worker finish before a poll can look, until the listener
    // heard `count` messages or a few seconds passed.
    void RunRoutine(std::size_t count) {
        // At most 40 rounds of 0.1 seconds, so a routine that never reports ends in failed
        // expectations after about 4 seconds of loop time instead of hanging.
        for (int i = 0; i < 40 && listener->heard.size() < count; ++i) {
            SimplifyWorkers::WaitForWorkers();
            engine::Runtime::runFor(0.1f);
        }
    }

    GameObject* parent = nullptr;
    GameObject* target = nullptr;
    LodListener* listener = nullptr;
    Mesh* sphere = nullptr;
};

TEST_F(LodBuildersTest, BuildLodsAsyncInstallsEveryLevelFromThePreviousOne) {
    LogCapture log;
    // A switcher already pinned to level 0 is put in place first, to prove that the build reuses
    // this component and lifts the pin, leaving forcedLevel at -1.
    LodSwitcher* forced = target->AddComponent<LodSwitcher>();
    forced->meshes = {sphere};
    // There is one threshold fewer than there are levels, so a single mesh goes with an empty
    // list, and the three meshes built below go with two.
    forced->thresholds = std::vector<float>{};
    forced->SetForcedLevel(0);
    engine::Runtime::step();
    listener->StartCoroutine(GameObjectExtensions::BuildLodsAsync(target, {0.5f, 0.25f}, {0.5f, 1.0f}, false, 1.0f));
    // Three messages are due: one for each of the two levels and a closing one.
    RunRoutine(3);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"1:target", "2:target", "done:target"}));
    LodSwitcher* s = target->GetComponent<LodSwitcher>();
    EXPECT_EQ(s, forced);
    EXPECT_EQ(s->forcedLevel, -1);
    ASSERT_EQ(s->meshes.size(), 3u);
    // Level 0 is the source mesh itself, not a copy of it.
    EXPECT_EQ(s->meshes[0].get(), sphere);
    EXPECT_EQ(*s->thresholds, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_TRUE(s->enabled());
    const auto lines = SummaryLines(log);
    ASSERT_EQ(lines.size(), 2u);
    // Each level logs one summary line whose first number is the vertex count it started from,
    // which shows what mesh was fed into it.
    EXPECT_EQ(VertexCounts(lines[0]).first, sphere->vertexCount());
    EXPECT_EQ(VertexCounts(lines[1]).first, s->meshes[1]->vertexCount());  // level 2 from level 1
    EXPECT_EQ(log.count(LogType::Exception), 0);
}

TEST_F(LodBuildersTest, BuildLodsAsyncWithoutQualitiesOrParent) {
    // With no qualities there is no level message, only the closing one, and the switcher still
    // gets level 0.
    listener->StartCoroutine(GameObjectExtensions::BuildLodsAsync(target, {}, {}, false, 1.0f));
    RunRoutine(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"done:target"}));
    ASSERT_EQ(target->GetComponent<LodSwitcher>()->meshes.size(), 1u);

    // At the scene root the target itself hears the messages.
    LogCapture log;
    GameObject* root = fixtures::MakeMeshObject("root", fixtures::MakeMesh(fixtures::Sphere(8, 10)));
    LodListener* own = root->AddComponent<LodListener>();
    own->StartCoroutine(GameObjectExtensions::BuildLodsAsync(root, {0.5f}, {1.0f}, false, 1.0f));
    // RunRoutine watches the fixture's listener, so this routine needs a loop of its own that
    // watches the one on root.
    for (int i = 0; i < 40 && own->heard.size() < 2; ++i) {
        SimplifyWorkers::WaitForWorkers();
        engine::Runtime::runFor(0.1f);
    }
    EXPECT_EQ(own->heard, (std::vector<std::string>{"1:root", "done:root"}));
    EXPECT_EQ(root->GetComponent<LodSwitcher>()->meshes.size(), 2u);
    EXPECT_EQ(log.count(LogType::Exception), 0);
}

TEST_F(LodBuildersTest, BuildLodsAsyncFailuresInstallNothing) {
    LogCapture log;
    // A quality of 0 is refused, so the valid range starts above it.
    listener->StartCoroutine(GameObjectExtensions::BuildLodsAsync(target, {0.5f}, {0.0f}, false, 1.0f));
    GameObject* bare = GameObject::Create("bare");
    bare->transform()->SetParent(parent->transform());
    listener->StartCoroutine(GameObjectExtensions::BuildLodsAsync(bare, {0.5f}, {1.0f}, false, 1.0f));
    // No message ever comes, so this runs through all 40 rounds; only then does an empty list show
    // that neither routine reported anything.
    RunRoutine(1);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(target->GetComponent<LodSwitcher>(), nullptr);
    // A coroutine cannot throw to the code that started it, so both errors are looked for in the
    // log.
    EXPECT_TRUE(log.contains(LogType::Exception, texts::kQualityError));
    EXPECT_TRUE(log.contains(LogType::Exception, std::string(texts::kNoMeshLongStart) + "bare" + texts::kNoMeshLongEnd));
}

TEST_F(LodBuildersTest, SimplifyAsyncPrefersTheSkinnedMeshAndHandsOverSubmeshOffsets) {
    LogCapture log;
    Mesh* skinMesh = fixtures::MakeMesh(fixtures::Grid(6), "skin");
    // The target now carries a filter with sphere as well as a skinned renderer. The starting
    // vertex count in the summary tells which of the two was simplified.
    target->AddComponent<engine::SkinnedMeshRenderer>()->setSharedMesh(skinMesh);
    // The callback holds a reference to this local, so the routine has to finish before the test
    // returns. It stays null if the callback is never called.
    Mesh* result = nullptr;
    listener->StartCoroutine(
        GameObjectExtensions::SimplifyAsync(target, false, [&](Mesh* m) { result = m; }, 1.0f, 1.0f));
    SimplifyWorkers::WaitForWorkers();
    engine::Runtime::runFor(0.3f);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(SummaryLines(log).size(), 1u);
    EXPECT_EQ(VertexCounts(SummaryLines(log)[0]).first, skinMesh->vertexCount());

    // Three submeshes go over as offsets [0, a, a + b]: at a tiny quality nothing collapses and
    // the offsets come back as they went.
    Mesh* three = Mesh::Create("three");
    const auto grid = fixtures::Grid(2);
    three->SetVertices(grid.vertices);
    three->setSubMeshCount(3);
    // Grid(2) has 2 x 2 cells of two triangles, 24 indices in all, cut into runs of 6, 12 and 6.
    // The runs start at 0, 6 and 18, which are the offsets expected back.
    three->SetTriangles(std::span<const int>(grid.triangles).subspan(0, 6), 0);
    three->SetTriangles(std::span<const int>(grid.triangles).subspan(6, 12), 1);
    three->SetTriangles(std::span<const int>(grid.triangles).subspan(18, 6), 2);
    auto args = MeshExtensions::StartSimplifyWorker(three, 1e-6f, 0.0f);
    // The arguments object also carries the worker's results, so it may be read only after the
    // worker has finished.
    SimplifyWorkers::WaitForWorkers();
    EXPECT_EQ(args->Get<std::vector<int>>(texts::kKeySubmeshOffsets), (std::vector<int>{0, 6, 18}));
    EXPECT_FALSE(three->normals().empty());  // recalculated on the source itself
}

TEST_F(LodBuildersTest, BuildLodsReleasesAForcedSwitcherAndKeepsTheThresholds) {
    LodSwitcher* s = target->AddComponent<LodSwitcher>();
    // The old levels, thresholds and pinned level are all there to be replaced. What is kept at
    // the end are the thresholds passed to BuildLods, 0.4 and 0.1, not the 0.5 and 0.2 set here.
    s->meshes = {sphere, sphere, sphere};
    s->thresholds = std::vector<float>{0.5f, 0.2f};
    s->SetForcedLevel(2);
    const auto meshes = GameObjectExtensions::BuildLods(target, {0.4f, 0.1f}, {0.5f, 1.0f}, 0, 1, 1, 1, 1, 1, 1);
    ASSERT_TRUE(meshes);
    EXPECT_EQ(meshes->size(), 3u);
    EXPECT_EQ(s->forcedLevel, -1);
    EXPECT_EQ(s->meshes.size(), 3u);
    // The returned list includes the source in slot 0, so two qualities give three meshes.
    EXPECT_EQ((*meshes)[0], sphere);
    EXPECT_EQ(*s->thresholds, (std::vector<float>{0.4f, 0.1f}));
}

TEST_F(LodBuildersTest, BuildLodObjectsReusesItsObjectsAndShowsLevelZero) {
    GameObjectExtensions::BuildLodObjects(target, {0.3f}, {1.0f}, 1, 1, 1, 1, 1, 1, 1);
    // The second, identical call must find the objects made by the first: two children remain,
    // where a plain rebuild would leave four.
    GameObjectExtensions::BuildLodObjects(target, {0.3f}, {1.0f}, 1, 1, 1, 1, 1, 1, 1);
    ASSERT_EQ(target->transform()->childCount(), 2);
    GameObject* level0 = target->transform()->GetChild(0)->gameObject();
    GameObject* level1 = target->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(level0->name(), std::string("target") + texts::kLevelSeparator + "0");
    EXPECT_TRUE(level0->activeSelf());
    EXPECT_FALSE(level1->activeSelf());
    // The level 0 child draws the mesh now, so the target's own renderer has to be off or both
    // would be drawn in the same place.
    EXPECT_FALSE(target->GetComponent<engine::MeshRenderer>()->enabled());
    const LodSwitcher* s = target->GetComponent<LodSwitcher>();
    ASSERT_EQ(s->levelObjects.size(), 2u);
    EXPECT_EQ(s->levelObjects[1].get(), level1);
    // This switcher works by showing and hiding objects, so it holds level objects and no meshes.
    EXPECT_TRUE(s->meshes.empty());
}

TEST_F(LodBuildersTest, BuildLodGroupSimplifiesEachLevelInStepsFromTheLast) {
    LogCapture log;
    GameObject* second = fixtures::MakeMeshObject("second", fixtures::MakeMesh(fixtures::Grid(6)));
    second->transform()->SetParent(target->transform());
    const auto all = GameObjectExtensions::BuildLodGroup(target, {0.6f, 0.3f}, {0.5f, 1.0f}, 0, 2, 1, 1, 1, 1, 1);
    EXPECT_EQ(all.size(), 6u);  // two sources and two meshes per level
    // Each level covers the distance from the previous quality in two steps, for both meshes in
    // turn. Level 1 goes from 0 to 0.5 through 0.25 and 0.5; level 2 goes from 0.5 to 1 through
    // 0.75 and 1. That makes 2 levels x 2 meshes x 2 steps = 8 entries.
    EXPECT_EQ(SummaryQualities(log),
              (std::vector<std::string>{"0.25", "0.5", "0.25", "0.5", "0.75", "1", "0.75", "1"}));
    // The original is hidden and the group root is created beside it, under the same parent.
    EXPECT_FALSE(target->activeSelf());
    GameObject* root = GameObjectExtensions::FindChildByName(parent, std::string("target") + texts::kGroupRootSuffix);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform()->childCount(), 3);
    const auto lods = root->GetComponent<engine::LODGroup>()->GetLODs();
    ASSERT_EQ(lods.size(), 3u);
    EXPECT_FLOAT_EQ(lods[0].screenRelativeTransitionHeight, 0.6f);
    EXPECT_FLOAT_EQ(lods[1].screenRelativeTransitionHeight, 0.3f);
    // Two thresholds serve three levels, so the last level is given 0 as its transition height.
    EXPECT_FLOAT_EQ(lods[2].screenRelativeTransitionHeight, 0.0f);
    // Every level object group holds one renderer for each source mesh, here those of target and
    // second.
    EXPECT_EQ(lods[1].renderers.size(), 2u);

    // One threshold for two qualities is refused; this builder needs lists of equal length.
    EXPECT_THROW(GameObjectExtensions::BuildLodGroup(target, {0.6f}, {0.5f, 1.0f}, 0, 1, 1, 1, 1, 1, 1), MeshToolsError);
}

TEST_F(LodBuildersTest, SimplifyInPlaceAndDefaultLodsStepThroughTheirQualities) {
    LogCapture log;
    Mesh* result = GameObjectExtensions::SimplifyInPlace(target, 0, 3, 0.9f, 1, 1, 1, 1, 1);
    EXPECT_EQ(target->GetComponent<engine::MeshFilter>()->sharedMesh(), result);
    // Three equal steps lead up to 0.9, and the filter ends up with the mesh that the call
    // returned.
    EXPECT_EQ(SummaryQualities(log), (std::vector<std::string>{"0.3", "0.6", "0.9"}));

    // Cleared so that the next comparison sees only the passes of BuildDefaultLods.
    log.clear();
    GameObject* root = GameObject::Create("root");
    GameObject* child = fixtures::MakeMeshObject("child", fixtures::MakeMesh(fixtures::Sphere(8, 10)));
    child->transform()->SetParent(root->transform());
    // The root has no mesh, so the levels are installed on the child: three simplified ones plus
    // the source make four meshes.
    GameObjectExtensions::BuildDefaultLods(root, 2.0f);
    EXPECT_EQ(SummaryQualities(log), (std::vector<std::string>{"1.3", "2", "3"}));
    EXPECT_EQ(child->GetComponent<LodSwitcher>()->meshes.size(), 4u);
}

TEST_F(LodBuildersTest, BuildersRefuseBadInput) {
    GameObject* bare = GameObject::Create("bare");
    // The call is stored as a function so that it runs, and throws, inside the try block below and
    // not while the table is being built.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // NaN has its own rows because every ordering comparison with it is false, so a test such as
    // "quality <= 0" alone would let it through. The object bare has neither mesh nor renderer,
    // and the message it provokes depends on the builder.
    const Case cases[] = {
        {"no mesh", [&] { GameObjectExtensions::BuildLods(bare, {}, {1.0f}, 0, 1, 1, 1, 1, 1, 1); },
         std::string(texts::kNoMeshLongStart) + "bare" + texts::kNoMeshLongEnd},
        {"bad quality", [&] { GameObjectExtensions::BuildLods(target, {0.5f}, {-1.0f}, 0, 1, 1, 1, 1, 1, 1); },
         texts::kQualityError},
        {"NaN quality",
         [&] { GameObjectExtensions::BuildLods(target, {0.5f}, {std::nanf("")}, 0, 1, 1, 1, 1, 1, 1); },
         texts::kQualityError},
        {"infinite quality",
         [&] { GameObjectExtensions::BuildLods(target, {0.5f}, {INFINITY}, 0, 1, 1, 1, 1, 1, 1); },
         texts::kQualityError},
        {"NaN in place", [&] { GameObjectExtensions::SimplifyInPlace(target, 0, 1, std::nanf(""), 1, 1, 1, 1, 1); },
         texts::kQualityError},
        {"no renderer", [&] { GameObjectExtensions::BuildLodObjects(bare, {}, {1.0f}, 0, 1, 1, 1, 1, 1, 1); },
         texts::kNoRendererError},
        {"length mismatch", [&] { GameObjectExtensions::BuildLodGroup(target, {}, {1.0f}, 0, 1, 1, 1, 1, 1, 1); },
         texts::kLengthMismatchError},
        {"in place without mesh", [&] { GameObjectExtensions::SimplifyInPlace(bare, 0, 1, 1, 1, 1, 1, 1, 1); },
         texts::kNoMeshShort},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Non-fatal, so the remaining cases still run. An exception of another type is not
            // caught here and fails the whole test.
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const MeshToolsError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    // Refused calls must leave no trace: the quality is rejected before a switcher is added to
    // target.
    EXPECT_EQ(target->GetComponent<LodSwitcher>(), nullptr);
}

}  // namespace
}  // namespace meshtools

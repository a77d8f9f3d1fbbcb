// The object pool: growth up to the cap and recycling, preloaded pools, ignored prefabs,
// delayed despawn through the timer, objects the pool did not hand out, and the pool disabled.

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "framework/time/fp_Timer.h"
#include "framework/utility/fp_PoolManager.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Vector3;

class PoolTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefab = GameObject::Create("Bullet");
        pool = GameObject::Create("Pool")->AddComponent<fp_PoolManager>();
    }
    GameObject* SpawnAt(float x, GameObject* what = nullptr) {
        return dynamic_cast<GameObject*>(
            fp_Utility::Instantiate(what ? what : prefab, Vector3(x, 0.0f, 0.0f), Quaternion::identity));
    }
    std::size_t Count(const std::string& name) const {
        return pool->AvailableObjects[name].size() + pool->SpawnedObjects[name].size();
    }
    GameObject* prefab = nullptr;
    fp_PoolManager* pool = nullptr;
};

TEST_F(PoolTest, GrowsToTheCapThenRecyclesTheOldest) {
    ASSERT_EQ(fp_PoolManager::Instance(), pool);
    GameObject* first = SpawnAt(0.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Bullet");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), pool->transform());  // spawned copies stay under the pool
    for (int i = 1; i < 25; ++i) SpawnAt(static_cast<float>(i));
    EXPECT_EQ(Count("Bullet"), 25u);

    GameObject* again = SpawnAt(99.0f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform()->position(), Vector3(99.0f, 0.0f, 0.0f));
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(Count("Bullet"), 25u);
    EXPECT_EQ(pool->transform()->childCount(), 25);
    EXPECT_EQ(pool->SpawnedObjects["Bullet"].back().get(), first);
}

TEST_F(PoolTest, PreloadedPoolsNeverGrow) {
    pool->CustomPrefabs.push_back({prefab, 3});
    Runtime::step();  // Start preloads
    EXPECT_EQ(pool->AvailableObjects["Bullet"].size(), 3u);
    for (const auto& copy : pool->AvailableObjects["Bullet"]) EXPECT_FALSE(copy->activeSelf());
    GameObject* first = SpawnAt(1.0f);
    SpawnAt(2.0f);
    SpawnAt(3.0f);
    EXPECT_EQ(SpawnAt(4.0f), first);
    EXPECT_EQ(Count("Bullet"), 3u);
    EXPECT_EQ(pool->transform()->childCount(), 3);
}

TEST_F(PoolTest, SpawnWithNothingToHandOutEnds) {
    pool->CustomPrefabs.push_back({prefab, 0});
    Runtime::step();
    GameObject* copy = SpawnAt(1.0f);  // cannot grow, nothing to recycle: a plain copy
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
    EXPECT_EQ(Count("Bullet"), 0u);

    // Copies destroyed by other code are dropped when met.
    GameObject* rock = GameObject::Create("Rock");
    pool->MaxAmount = 2;
    GameObject* a = SpawnAt(0.0f, rock);
    GameObject* b = SpawnAt(0.0f, rock);
    engine::Object::DestroyImmediate(a);
    engine::Object::DestroyImmediate(b);
    pool->MaxAmount = 0;
    GameObject* c = SpawnAt(5.0f, rock);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "Rock(Clone)");
    EXPECT_EQ(Count("Rock"), 0u);
}

TEST_F(PoolTest, IgnoredPrefabsAreNotPooled) {
    pool->IgnoredPrefabs.emplace_back(prefab);
    GameObject* copy = SpawnAt(1.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
    EXPECT_EQ(pool->AvailableObjects.count("Bullet"), 0u);
    // Its engine copies are recognised and destroyed on despawn, not pooled.
    engine::Ref<GameObject> ref(copy);
    fp_Utility::Destroy(copy);
    Runtime::step();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(pool->AvailableObjects.count("Bullet(Clone)"), 0u);
}

TEST_F(PoolTest, DespawnAfterADelayGoesThroughTheTimer) {
    GameObject* copy = SpawnAt(1.0f);
    GameObject* elsewhere = GameObject::Create("elsewhere");
    copy->transform()->SetParent(elsewhere->transform());
    const float start = engine::Time::time();
    fp_Utility::Destroy(copy, 2.0f);
    while (engine::Time::time() < start + 1.9f) Runtime::step();
    EXPECT_TRUE(copy->activeSelf());
    while (engine::Time::time() < start + 2.1f) Runtime::step();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), pool->transform());
    EXPECT_EQ(pool->AvailableObjects["Bullet"].size(), 1u);
    EXPECT_TRUE(pool->SpawnedObjects["Bullet"].empty());
    EXPECT_EQ(SpawnAt(3.0f), copy);  // and is handed out again
}

TEST_F(PoolTest, ObjectsThePoolDidNotHandOutAreStillRemoved) {
    // No pool under its name: the object itself joins a new pool, no extra copy is made.
    GameObject* crate = GameObject::Create("Crate");
    fp_Utility::Destroy(crate);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(crate->transform()->parent(), pool->transform());
    ASSERT_EQ(pool->AvailableObjects["Crate"].size(), 1u);
    EXPECT_EQ(pool->AvailableObjects["Crate"][0].get(), crate);
    EXPECT_EQ(SpawnAt(2.0f, crate), crate);

    // A pool exists but never handed this one out: adopted while the pool may grow...
    SpawnAt(0.0f);
    GameObject* stray = GameObject::Create("Bullet");
    fp_Utility::Destroy(stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(Count("Bullet"), 2u);
    fp_Utility::Destroy(stray);  // already pooled: nothing more
    EXPECT_EQ(Count("Bullet"), 2u);

    // ...and destroyed once it may not.
    pool->MaxAmount = 2;
    engine::Ref<GameObject> extra(GameObject::Create("Bullet"));
    fp_Utility::Destroy(extra.get());
    Runtime::step();
    EXPECT_EQ(extra.get(), nullptr);
    EXPECT_EQ(Count("Bullet"), 2u);

    // Without PoolOnDestroy an object of no pool is destroyed.
    pool->PoolOnDestroy = false;
    engine::Ref<GameObject> rubble(GameObject::Create("Rubble"));
    fp_Utility::Destroy(rubble.get());
    Runtime::step();
    EXPECT_EQ(rubble.get(), nullptr);
    EXPECT_EQ(pool->AvailableObjects.count("Rubble"), 0u);
}

TEST_F(PoolTest, ThePoolsOwnObjectAndItsAncestorsAreDestroyedNotPooled) {
    // The pool's own object: gone at the end of the frame, not deactivated into itself.
    engine::Ref<GameObject> own(pool->gameObject());
    fp_Utility::Destroy(own.get());
    EXPECT_TRUE(own->activeSelf());
    Runtime::step();
    EXPECT_EQ(own.get(), nullptr);
    EXPECT_EQ(fp_PoolManager::Instance(), nullptr);

    // A level root above a new pool goes the same way, after its delay.
    GameObject* level = GameObject::Create("Level");
    auto* nested = GameObject::Create("Pool")->AddComponent<fp_PoolManager>();
    nested->transform()->SetParent(level->transform());
    engine::Ref<GameObject> root(level);
    fp_Utility::Destroy(level, 0.5f);
    EXPECT_TRUE(nested->isActiveAndEnabled());
    Runtime::runFor(1.0f);
    EXPECT_EQ(root.get(), nullptr);
}

TEST_F(PoolTest, ADestroyWithATimeThatIsNotFiniteIsRefused) {
    GameObject* copy = SpawnAt(1.0f);
    engine::LogCapture log;
    fp_Utility::Destroy(copy, std::numeric_limits<float>::quiet_NaN());
    fp_Utility::Destroy(copy, std::numeric_limits<float>::infinity());
    ASSERT_EQ(log.count(engine::LogType::Error), 2);
    EXPECT_NE(log.entries()[0].message.find("ADestroyWithATimeThatIsNotFiniteIsRefused"), std::string::npos)
        << log.entries()[0].message;
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(fp_Timer::GetStats().Active, 0);  // nothing left pending

    // The pool's own answer refuses such a delay too, whoever sends it.
    pool->Despawn(copy, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.count(engine::LogType::Error), 3);
    EXPECT_EQ(fp_Timer::GetStats().Active, 0);
    fp_Utility::Destroy(copy, 0.0f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolTest, ADisabledPoolLeavesCreationAndRemovalToTheEngine) {
    pool->setEnabled(false);
    GameObject* copy = SpawnAt(1.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_TRUE(pool->AvailableObjects.empty());
    engine::Ref<GameObject> ref(copy);
    fp_Utility::Destroy(copy);
    Runtime::step();
    EXPECT_EQ(ref.get(), nullptr);

    pool->setEnabled(true);
    EXPECT_EQ(SpawnAt(1.0f)->name(), "Bullet");
    // Without any pool manager the engine creates, too.
    engine::Object::DestroyImmediate(pool->gameObject());
    EXPECT_EQ(fp_PoolManager::Instance(), nullptr);
    EXPECT_EQ(SpawnAt(1.0f)->name(), "Bullet(Clone)");
    engine::LogCapture log;
    EXPECT_EQ(fp_Utility::Instantiate(nullptr), nullptr);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace fp

// The round-robin pool, the scope overlay on the zoom activity and the stamina budget on running.

#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "utilities/UtilityNames.h"
#include "utilities/characters/PoolMember.h"
#include "utilities/characters/RoundRobinPool.h"
#include "utilities/characters/ScopeZoom.h"
#include "utilities/characters/SprintStamina.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Runtime;

// Builds prefabs and pools for the tests. The pool is reached through static calls, while the
// tests also look into the instance's pools and nextIndex to check the clones and the place in the
// cycle.
class PoolTest : public engine::testing::EngineTest {
protected:
    static GameObject* MakePrefab(const std::string& name) {
        return engine::Prefab::Create(name, [](GameObject& root) {
            root.AddComponent<PoolMember>();
            GameObject* child = engine::Prefab::CreateChild(root, "Hidden Part");
            child->AddComponent<PoolMember>();
            // An inactive child with its own member shows that clones are marked all the way down.
            // A search limited to active objects would miss it, hence the true passed to
            // GetComponentsInChildren below.
            child->SetActive(false);
        });
    }
    // The lists are filled after the component has been added, so the pool must not read them
    // before its first frame. Prefabs and counts belong together by index.
    RoundRobinPool* MakePool(std::vector<GameObject*> prefabs, std::vector<int> counts) {
        auto* pool = GameObject::Create("Pool")->AddComponent<RoundRobinPool>();
        for (GameObject* p : prefabs) pool->prefabs.emplace_back(p);
        pool->counts = std::move(counts);
        return pool;
    }
};

TEST_F(PoolTest, ClonesComeInAFixedCycleThatAFurtherPreloadExtends) {
    GameObject* prefab = MakePrefab("Bullet");
    RoundRobinPool* pool = MakePool({prefab}, {3});
    EXPECT_FALSE(RoundRobinPool::IsReady());
    Runtime::step(1);
    ASSERT_TRUE(RoundRobinPool::IsReady());
    // A reference to the pool's own list, not a copy, so it also shows the clones that the later
    // Preload adds.
    const auto& clones = pool->pools.at(prefab->GetInstanceID());
    ASSERT_EQ(clones.size(), 3u);
    for (const auto& clone : clones)
        for (PoolMember* member : clone->GetComponentsInChildren<PoolMember>(true)) EXPECT_TRUE(member->pooled);

    std::vector<GameObject*> handed;
    for (int i = 0; i < 4; ++i) handed.push_back(RoundRobinPool::Spawn(prefab, false));
    // Three clones serve four spawns. The fourth hands out the first clone again, although nobody
    // gave it back.
    EXPECT_EQ(handed, (std::vector<GameObject*>{clones[0].get(), clones[1].get(), clones[2].get(), clones[0].get()}));

    RoundRobinPool::Preload(prefab, 2);
    ASSERT_EQ(clones.size(), 5u);
    handed.clear();
    for (int i = 0; i < 5; ++i) handed.push_back(RoundRobinPool::Spawn(prefab, false));
    // The cycle stood at index 1 after four spawns and goes on from there: 1, 2, 3, 4, then 0.
    // Growing the list neither restarts the cycle nor moves the existing clones.
    EXPECT_EQ(handed, (std::vector<GameObject*>{clones[1].get(), clones[2].get(), clones[3].get(), clones[4].get(),
                                                clones[0].get()}));
}

TEST_F(PoolTest, SpawnActivatesOnlyWhenAskedAndUnloadDestroysTheClones) {
    GameObject* prefab = MakePrefab("Shell");
    RoundRobinPool* pool = MakePool({prefab}, {2});
    Runtime::step(1);
    GameObject* first = RoundRobinPool::Spawn(prefab, false);
    first->SetActive(false);
    // With two clones, this spawn gives the second, which is still active, and the next gives the
    // first, which was switched off by hand. Passing false leaves both as they are.
    EXPECT_EQ(RoundRobinPool::Spawn(prefab, false)->activeSelf(), true);
    EXPECT_FALSE(RoundRobinPool::Spawn(prefab, false)->activeSelf());  // the first again, as it was
    first->SetActive(false);
    // The cycle is at the second clone here, so it takes two activating spawns to reach the first.
    RoundRobinPool::Spawn(prefab, true);
    RoundRobinPool::Spawn(prefab, true);
    EXPECT_TRUE(first->activeSelf());

    // The reference turns false once its object is destroyed, whereas the raw pointer could not be
    // tested after that.
    engine::Ref<GameObject> kept(first);
    RoundRobinPool::Unload(prefab);
    // Destruction takes effect at the end of a frame, so one has to pass before the checks.
    Runtime::step(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(pool->pools.empty());
    EXPECT_TRUE(pool->nextIndex.empty());
}

TEST_F(PoolTest, PrefabsWithoutClonesOrNotPreloadedAreNamedAndGiveNull) {
    engine::LogCapture log;
    GameObject* empty = MakePrefab("Empty");
    GameObject* uncounted = MakePrefab("Uncounted");
    GameObject* stranger = MakePrefab("Stranger");
    // Three ways to have no clones: a count of 0, a prefab with no count at its index, and one the
    // pool was never given.
    MakePool({empty, uncounted}, {0});
    Runtime::step(1);
    EXPECT_TRUE(RoundRobinPool::IsReady());
    EXPECT_TRUE(log.contains(LogType::Error, std::string(names::kPoolNoCount) + "Uncounted"));
    for (GameObject* prefab : {empty, uncounted, stranger}) {
        SCOPED_TRACE(prefab->name());
        // Clearing for each prefab makes the single error below belong to this one Spawn.
        log.clear();
        EXPECT_EQ(RoundRobinPool::Spawn(prefab, true), nullptr);
        ASSERT_EQ(log.count(LogType::Error), 1);
        // The message carries the instance ID after the name, which tells prefabs of the same name
        // apart.
        EXPECT_NE(log.messages(LogType::Error)[0].find(prefab->name() + " (" + std::to_string(prefab->GetInstanceID())),
                  std::string::npos);
    }
    log.clear();
    RoundRobinPool::Unload(stranger);
    EXPECT_TRUE(log.contains(LogType::Warning, std::string(names::kPoolUnloadUnknown) + "Stranger"));
}

TEST_F(PoolTest, ASecondPoolReplacesTheFirstAfterAWarning) {
    engine::LogCapture log;
    MakePool({}, {});
    RoundRobinPool* second = MakePool({}, {});
    // No frame has run yet, so the warning and the replacement happen while the second component
    // is being added.
    EXPECT_TRUE(log.contains(LogType::Warning, names::kPoolReplaced));
    EXPECT_EQ(RoundRobinPool::Instance(), second);
}

// --- Scope zoom and sprint stamina ------------------------------------------------------------

// Turns on while exhausted; any behaviour would do.
class ExhaustionBlur : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ExhaustionBlur, engine::MonoBehaviour>&) {}
};

// A stop condition of Run that can refuse.
class RunHolder : public engine::MonoBehaviour {
public:
    // The handler finds this condition by its registered name once the component is passed to
    // Register. While allow is false, the Run activity cannot be stopped.
    static void Describe(engine::reflection::ClassBuilder<RunHolder, engine::MonoBehaviour>& c) {
        c.method("AllowStop_Run", &RunHolder::AllowStop_Run);
    }
    bool AllowStop_Run() { return allow; }
    bool allow = true;
};

class PlayerHelpersTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = GameObject::Create("Player");
        hub = player->AddComponent<fp::fp_PlayerEventHandler>();
        // Gives the event handler one frame before a test or a derived fixture uses its
        // activities.
        Runtime::step(1);
    }
    GameObject* player = nullptr;
    fp::fp_PlayerEventHandler* hub = nullptr;
};

TEST_F(PlayerHelpersTest, TheScopeOverlayFollowsZoomAndTheWeaponCameraKeepsTheZoomedView) {
    GameObject* eye = GameObject::Create("WeaponCamera");
    eye->transform()->SetParent(player->transform());
    auto* camera = eye->AddComponent<engine::Camera>();
    GameObject* middle = GameObject::Create("Holder");
    // An object lies between the scope and the camera, so the scope has to search its ancestors
    // and not just its parent, for the camera as well as for the player's handler.
    middle->transform()->SetParent(eye->transform());
    GameObject* scopeObject = GameObject::Create("Scope");
    scopeObject->transform()->SetParent(middle->transform());
    // While the object is inactive the component does not wake, so its fields can be filled first.
    // Switching it on further down wakes it with everything set, and the handler is found at once.
    scopeObject->SetActive(false);
    auto* scope = scopeObject->AddComponent<ScopeZoom>();
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->SetActive(false);
    scope->overlay = overlay;
    scope->zoomFieldOfView = 15.0f;
    scope->zoomInSound = engine::AudioClip::Create("zoom in", 0.2f);
    scope->zoomOutSound = engine::AudioClip::Create("zoom out", 0.2f);
    scope->audioSource = scopeObject->AddComponent<engine::AudioSource>();
    scopeObject->SetActive(true);
    ASSERT_EQ(scope->hub.get(), hub);
    Runtime::step(2);
    EXPECT_FALSE(overlay->activeSelf());
    // Not aiming at the start is no change, so it must not play the zoom-out sound.
    EXPECT_EQ(engine::AudioLog::count(), 0);

    // The second round shows that the overlay and both sounds work again after a full cycle. The
    // camera is already at 15 by then, so only the first round proves that the view gets set.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::AudioLog::Clear();
        ASSERT_TRUE(hub->Zoom->TryStart());
        Runtime::step(3);
        EXPECT_TRUE(scope->aiming);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 15.0f);
        // Three frames pass while zoomed but the sound plays once, as it belongs to the change and
        // not to the state.
        EXPECT_EQ(engine::AudioLog::ForClip("zoom in").size(), 1u);

        hub->Zoom->Stop();
        Runtime::step(3);
        EXPECT_FALSE(scope->aiming);
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 15.0f);  // never put back
        EXPECT_EQ(engine::AudioLog::ForClip("zoom out").size(), 1u);
    }
}

class StaminaTest : public PlayerHelpersTest {
protected:
    void SetUp() override {
        PlayerHelpersTest::SetUp();
        GameObject* effect = GameObject::Create("Effect");
        blur = effect->AddComponent<ExhaustionBlur>();
        // Starts switched off, so an enabled blur can only come from the stamina component.
        blur->setEnabled(false);
        GameObject* sound = GameObject::Create("Breath");
        sound->AddComponent<engine::AudioSource>();
        // The host is not a child of the player, so the component cannot reach the event handler
        // through its parents.
        GameObject* host = GameObject::Create("Stamina");
        stamina = host->AddComponent<SprintStamina>();
        stamina->exhaustionEffect = effect;
        stamina->soundSource = sound;
        stamina->exhaustedSound = engine::AudioClip::Create("gasp", 1.0f);
        Runtime::step(1);
    }
    // Counts all gasps logged so far in the test; a second depletion shows as 2.
    int Gasps() const { return static_cast<int>(engine::AudioLog::ForClip("gasp").size()); }

    ExhaustionBlur* blur = nullptr;
    SprintStamina* stamina = nullptr;
};

TEST_F(StaminaTest, TenSecondsOfRunningEmptyTheBudgetAndTwoSecondsOfRestAllowARun) {
    ASSERT_TRUE(hub->Run->TryStart());
    const float start = engine::Time::time();
    while (hub->Run->Active() && engine::Time::time() - start < 11.0f) Runtime::step(1);
    const float ran = engine::Time::time() - start;
    // Nothing here stops the run, so it was the empty budget that ended it. A full budget lasts 10
    // seconds, which is one unit per second.
    EXPECT_NEAR(ran, 10.0f, 0.05f);
    EXPECT_NEAR(stamina->stamina, 0.0f, 0.02f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(Gasps(), 1);

    // The start condition is asked: no run below two seconds of stamina.
    Runtime::runFor(0.9f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_FALSE(hub->Run->TryStart());
    Runtime::runFor(0.2f);
    EXPECT_FALSE(blur->enabled());  // on for one second
    EXPECT_FALSE(hub->Run->TryStart());
    Runtime::runFor(0.8f);
    EXPECT_FALSE(hub->Run->TryStart());
    // The rests add up to 0.9 + 0.2 + 0.8 + 0.15 = 2.05 seconds. The attempts after 0.9, 1.1 and
    // 1.9 seconds were refused, and this one is just past the two needed.
    Runtime::runFor(0.15f);
    EXPECT_TRUE(hub->Run->TryStart());
}

TEST_F(StaminaTest, ARefusedStopShowsTheExhaustionOncePerDepletion) {
    auto* holder = GameObject::Create("Holder")->AddComponent<RunHolder>();
    holder->allow = false;
    hub->Register(holder);
    ASSERT_TRUE(hub->Run->TryStart());
    // The budget is empty after 10 seconds, and the refused stop keeps the run going for 3 more.
    // In that time the stamina must stay at 0 and the effect must not start again.
    Runtime::runFor(13.0f);
    EXPECT_TRUE(hub->Run->Active());
    EXPECT_FLOAT_EQ(stamina->stamina, 0.0f);
    EXPECT_EQ(Gasps(), 1);
    EXPECT_FALSE(blur->enabled());  // its one second is over

    // A rest refills; the next depletion shows again.
    holder->allow = true;
    hub->Run->Stop();
    Runtime::runFor(3.0f);
    // The stop had to be allowed for the rest to begin. Three seconds of rest give about 3 units,
    // above the 2 needed to start and used up again within the 3.5 seconds of running.
    holder->allow = false;
    ASSERT_TRUE(hub->Run->TryStart());
    Runtime::runFor(3.5f);
    EXPECT_EQ(Gasps(), 2);
}

}  // namespace
}  // namespace utilities::testing

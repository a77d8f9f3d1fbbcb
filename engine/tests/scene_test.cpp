// Scenes: single and additive loads at the end of the frame, over frames, unloads, and the
// scene-loaded notices.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Shared by Recorder and Loader. SetUp clears it, and tests clear it again to look at a single
// load.
std::vector<std::string> journal;

class Recorder : public MonoBehaviour {
public:
    void Start() override { journal.push_back(name() + ".Start"); }
    void OnDestroy() override { journal.push_back(name() + ".OnDestroy"); }
    void OnLevelWasLoaded(int level) override {
        journal.push_back(name() + ".OnLevelWasLoaded " + std::to_string(level));
    }
};

// Asks for a load from its Update and records, in LateUpdate, which objects exist then.
class Loader : public MonoBehaviour {
public:
    std::string target;
    void Update() override {
        // The request is noted in asked before target is cleared; the other way round, LateUpdate
        // would record nothing. Clearing target makes this a single request instead of one per
        // frame.
        if (!target.empty()) SceneManager::LoadScene(target);
        asked = !target.empty();
        target.clear();
    }
    void LateUpdate() override {
        // LateUpdate follows Update in the same frame, so this entry shows whether the load
        // already took effect in the middle of the frame.
        if (asked)
            journal.push_back(std::string("late: menu ") + (GameObject::Find("MenuThing") ? "yes" : "no") + ", level " +
                              (GameObject::Find("LevelThing") ? "yes" : "no"));
        asked = false;
    }
    bool asked = false;
};

class SceneTest : public testing::EngineTest {
protected:
    // Registration order gives the build indexes the tests use: Menu is 0, Level1 is 1 and Level2
    // is 2. The builders create their objects when a scene is loaded, not here.
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        SceneManager::RegisterScene("Menu", [] { GameObject::Create<Recorder>("MenuThing"); });
        SceneManager::RegisterScene("Level1", [] {
            GameObject::Create<Recorder>("LevelThing");
            GameObject::Create("LevelProp");
        });
        SceneManager::RegisterScene("Level2", [] { GameObject::Create<Recorder>("Level2Thing"); });
    }

    static std::vector<std::string> RootNames(const Scene& scene) {
        std::vector<std::string> names;
        for (GameObject* go : scene.GetRootGameObjects()) names.push_back(go->name());
        return names;
    }
};

TEST_F(SceneTest, BuildListGivesIndexesInRegistrationOrder) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    // Registering a known name again returns its existing index, 1, rather than adding a fourth
    // entry.
    EXPECT_EQ(SceneManager::RegisterScene("Level1", [] {}), 1);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(2), "Level2");
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(3), "");
    // Before any load: one untitled scene holds what is created.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
}

TEST_F(SceneTest, SingleLoadKeepsOnlyDontDestroyOnLoadObjectsAndNotifiesThem) {
    SceneManager::LoadScene("Menu");
    // LoadScene only queues the load; the scene exists once this step has ended.
    Runtime::step();
    GameObject* kept = GameObject::Create<Recorder>("Kept");
    Object::DontDestroyOnLoad(kept);
    // A Ref, so that the test can ask after the load whether the object is gone.
    Ref<GameObject> menuThing = GameObject::Find("MenuThing");
    ASSERT_TRUE(menuThing);
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().AddListener([&](Scene scene, LoadSceneMode mode) {
        loaded.push_back(scene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    // Lets the pending Start calls run before the journal is cleared, so that the entries checked
    // below come from the load alone.
    Runtime::step(2);
    journal.clear();

    SceneManager::LoadScene(1);
    Runtime::step();
    EXPECT_FALSE(menuThing);
    ASSERT_TRUE(kept != nullptr && GameObject::Find("Kept") == kept);
    // The old scene's objects go first, then the kept object is told, then the new ones. No Start
    // entry appears yet, and LevelProp is silent because it has no Recorder.
    EXPECT_THAT(journal,
                ElementsAre("MenuThing.OnDestroy", "Kept.OnLevelWasLoaded 1", "LevelThing.OnLevelWasLoaded 1"));
    EXPECT_THAT(loaded, ElementsAre("Level1 single"));
    const Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name(), "Level1");
    EXPECT_EQ(active.buildIndex(), 1);
    // The kept object lives in a scene named "DontDestroyOnLoad", which this count leaves out.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_THAT(RootNames(active), ElementsAre("LevelThing", "LevelProp"));
    EXPECT_EQ(SceneManager::GetSceneOf(kept).name(), "DontDestroyOnLoad");
    // The new objects start in the next frame.
    journal.clear();
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("LevelThing.Start"));
}

TEST_F(SceneTest, ALoadAskedForInAFrameTakesEffectAtItsEndAndRestartsTheLevelClock) {
    SceneManager::LoadScene("Menu");
    Runtime::step();
    // The component sits on an object of the scene it asks to replace, so its own object goes away
    // when the load takes effect.
    GameObject::Find("MenuThing")->AddComponent<Loader>()->target = "Level1";
    Runtime::step(30);
    EXPECT_THAT(journal, ::testing::Contains("late: menu yes, level no"));
    EXPECT_TRUE(GameObject::Find("LevelThing"));
    EXPECT_FALSE(GameObject::Find("MenuThing"));
    // The first of the 30 frames ends with the load, which sets the clock to zero; the other 29
    // add 1/60 second each.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 29.0f / 60.0f, 1e-4f);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheLoadedScenesAndUnloadTakesOneDown) {
    SceneManager::LoadScene("Menu");
    Runtime::step();
    SceneManager::LoadScene("Level2", LoadSceneMode::Additive);
    Runtime::step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Level2");
    const Scene level2 = SceneManager::GetSceneByName("Level2");
    EXPECT_THAT(RootNames(level2), ElementsAre("Level2Thing"));
    EXPECT_THAT(RootNames(SceneManager::GetSceneByBuildIndex(0)), ElementsAre("MenuThing"));
    EXPECT_TRUE(GameObject::Find("MenuThing"));
    // Objects created now go to the active scene.
    GameObject::Create("Late");
    // Late joins Menu and not Level2, since an additive load leaves the active scene as it was.
    EXPECT_THAT(RootNames(SceneManager::GetActiveScene()), ElementsAre("MenuThing", "Late"));

    // Makes the scene about to be unloaded the active one, so the test also covers the fallback to
    // Menu.
    EXPECT_TRUE(SceneManager::SetActiveScene(level2));
    EXPECT_EQ(SceneManager::GetActiveScene(), level2);
    auto unload = SceneManager::UnloadSceneAsync(level2);
    ASSERT_TRUE(unload);
    Runtime::step();
    EXPECT_TRUE(unload->isDone());
    // The handle outlives its scene: it reports not loaded and lists no roots instead of failing.
    EXPECT_FALSE(level2.isLoaded());
    EXPECT_TRUE(level2.GetRootGameObjects().empty());
    EXPECT_FALSE(GameObject::Find("Level2Thing"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    LogCapture log;
    // Three refusals, each logged as one error: the only scene left, a scene no longer loaded, and
    // a handle to an unloaded scene.
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Menu")) << "the last loaded scene stays";
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Level2"));
    EXPECT_FALSE(SceneManager::SetActiveScene(level2));
    EXPECT_EQ(log.count(LogType::Error), 3);
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFramesAndActivatesOnlyWhenAllowed) {
    // Loading covers the first 0.9 of the progress, so with two frames each adds 0.45; the rest
    // comes with activation.
    SceneManager::setAsyncLoadFrames(2);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Level1");
    ASSERT_TRUE(op);
    op->setAllowSceneActivation(false);
    bool completed = false;
    // Stores isDone() rather than a plain true, which checks that the operation already counts as
    // done when its listener runs.
    op->AddCompletedListener([&](AsyncOperation& o) { completed = o.isDone(); });
    EXPECT_EQ(op->progress(), 0.0f);
    Runtime::step();
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    Runtime::step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // However many frames pass, a load that may not activate stays at 0.9, and its scene cannot be
    // found by name.
    Runtime::step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Level1").IsValid());
    EXPECT_FALSE(GameObject::Find("LevelThing"));

    op->setAllowSceneActivation(true);
    Runtime::step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level1");
    EXPECT_TRUE(GameObject::Find("LevelThing"));
}

TEST_F(SceneTest, RequestsRunInOrderBehindAWaitingLoad) {
    // With no loading frames, only the activation flag can hold the first load back.
    SceneManager::setAsyncLoadFrames(0);
    auto first = SceneManager::LoadSceneAsync("Level1");
    first->setAllowSceneActivation(false);
    SceneManager::LoadScene("Level2");
    Runtime::step(3);
    EXPECT_FALSE(GameObject::Find("Level2Thing")) << "a later load waits for the one before it";
    first->setAllowSceneActivation(true);
    Runtime::step();
    // One step finishes both requests: Level1 activates, then the waiting single load replaces it
    // with Level2.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level2");
    EXPECT_FALSE(GameObject::Find("LevelThing"));
}

TEST_F(SceneTest, ScenesOutsideTheBuildAreReportedAndLoadNothing) {
    SceneManager::LoadScene("Menu");
    Runtime::step();
    // Starts after Menu has loaded, so the count of four covers just the bad requests below: by
    // name and by index, direct and async.
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    // A refused request must not stay queued either, so a frame runs before Menu is checked again.
    Runtime::step();
    EXPECT_EQ(log.count(LogType::Error), 4);
    EXPECT_TRUE(log.contains(LogType::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(GameObject::Find("MenuThing"));
    // One scene is loaded, so position 1 is just past the end and throws, while an unknown name
    // gives an invalid handle.
    EXPECT_THROW(SceneManager::GetSceneAt(1), std::out_of_range);
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere").IsValid());
}

TEST_F(SceneTest, SceneLoadedListenersCanBeRemovedAndDieWithTheirObject) {
    int calls = 0;
    int tied = 0;
    const int id = SceneManager::sceneLoaded().AddListener([&](Scene, LoadSceneMode) { ++calls; });
    GameObject* owner = GameObject::Create("Owner");
    // Passing an owner ties the listener to that object, so it needs no id to be removed.
    SceneManager::sceneLoaded().AddListener([&](Scene, LoadSceneMode) { ++tied; }, owner);
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    Runtime::step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tied, 1);
    // The two listeners end in different ways, one by its id and the other through the death of
    // its owner. The next load must then reach neither, and the list must end up empty.
    EXPECT_TRUE(SceneManager::sceneLoaded().RemoveListener(id));
    Object::DestroyImmediate(owner);
    SceneManager::LoadScene("Level1", LoadSceneMode::Additive);
    Runtime::step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tied, 1);
    EXPECT_EQ(SceneManager::sceneLoaded().listenerCount(), 0);
    // A reset forgets the build list and the listeners.
    Runtime::reset();
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
    // After a reset one scene remains, as before any load, so the count is 1 and not 0.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Looks from its own Awake for an object that the scene builder creates after it, so it succeeds
// only if waking waits until the builder is done.
struct FindsSibling : MonoBehaviour {
    bool found = false;
    void Awake() override { found = GameObject::Find("Later") != nullptr; }
};

using SceneWakeTest = testing::EngineTest;

TEST_F(SceneWakeTest, SceneObjectsWakeTogetherAfterTheSceneIsBuilt) {
    SceneManager::RegisterScene("Woods", [] {
        // The order matters: Early must come before Later, or the search would succeed even if
        // objects woke as they were created.
        GameObject::Create<FindsSibling>("Early");
        GameObject::Create("Later");
    });
    SceneManager::LoadScene("Woods");
    Runtime::step();
    GameObject* early = GameObject::Find("Early");
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->GetComponent<FindsSibling>()->found);
}

}  // namespace
}  // namespace engine

// Life order of components: Awake, OnEnable, Start, the per-frame calls, OnDisable, OnDestroy.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Shared by the recorders of a test, so its order shows how messages of different components
// interleave. It outlives a single test and must be emptied before the next.
std::vector<std::string> journal;

// Writes each message it gets into the journal as "<tag>.<Message>".
class Recorder : public MonoBehaviour {
public:
    // Read at the moment a message is written. A label set after AddComponent on an active object
    // comes too late for Awake and OnEnable, which are logged as "r".
    std::string label = "r";
    bool destroySelfInAwake = false;
    int updates = 0;

    void Awake() override {
        note("Awake");
        // The flag has to be set before Awake runs, so the component must be added to an inactive
        // object. The call is the last statement because OnDestroy runs inside it and the
        // component is gone afterwards.
        if (destroySelfInAwake) DestroyImmediate(this);
    }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override {
        // Counted apart from the journal, so the number survives a journal.clear() in the middle
        // of a test.
        ++updates;
        note("Update");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* message) { journal.push_back(label + "." + message); }
};

class LifecycleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable"));
    // Two frames give one Start and two Updates, with Start in the same frame as the first Update.
    Runtime::step(2);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"));
}

TEST_F(LifecycleTest, ObjectActivatedLaterWakesOnlyThen) {
    GameObject* go = GameObject::Create("A");
    // Inactive before the component is added, so AddComponent returns a component that has not
    // been woken, and three frames leave the journal empty.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    Runtime::step(3);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable"));
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update"));
    // Start is once per life: deactivating and reactivating does not repeat it or Awake.
    journal.clear();
    go->SetActive(false);
    go->SetActive(true);
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("r.OnDisable", "r.OnEnable", "r.Update"));
    // One update before the journal was cleared and one after it.
    EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButIsNotEnabledOrStarted) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled while the object is still inactive, so that its activation is the first chance to
    // wake. Awake depends on the object being active, OnEnable and Start also on the behaviour
    // being enabled.
    r->setEnabled(false);
    go->SetActive(true);
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("r.Awake"));
    r->setEnabled(true);
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update"));
}

TEST_F(LifecycleTest, DestroyImmediateInAwakeSkipsEnableAndUpdateButSiblingsRunOn) {
    GameObject* go = GameObject::Create("A");
    // Keeps both recorders asleep until their labels and the destroy flag are set.
    go->SetActive(false);
    auto* first = go->AddComponent<Recorder>();
    first->label = "first";
    first->destroySelfInAwake = true;
    auto* second = go->AddComponent<Recorder>();
    second->label = "second";
    // Both components wake inside this call, one after the other: the first is awake and destroyed
    // before the second gets its Awake. Removing a component in the middle of this pass must not
    // make the pass skip its neighbour.
    go->SetActive(true);
    Runtime::step();
    // It was awake, so it is told it is destroyed; it is never enabled.
    EXPECT_THAT(journal, ElementsAre("first.Awake", "first.OnDestroy", "second.Awake", "second.OnEnable",
                                     "second.Start", "second.Update"));
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, AddComponentAnswersNullWhenTheComponentDestroyedItself) {
    // A type of its own is needed here because on an active object Awake runs before the caller
    // could set Recorder's destroySelfInAwake.
    struct SelfDestroying : MonoBehaviour {
        void Awake() override { DestroyImmediate(this); }
    };
    GameObject* go = GameObject::Create("A");
    EXPECT_EQ(go->AddComponent<SelfDestroying>(), nullptr);
    EXPECT_EQ(go->GetComponent<SelfDestroying>(), nullptr);
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>()->label = "p";
    child->AddComponent<Recorder>()->label = "c";
    // Uses up Start, so that the next frame holds nothing but Update and the teardown messages.
    Runtime::step();
    journal.clear();

    // The raw pointers dangle once the frame ends; the Refs can still be asked whether their
    // objects live.
    Ref<GameObject> parentRef(parent), childRef(child);
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "Destroy waits for the end of the frame";
    Runtime::step();
    // The frame's Update still ran, then everything was disabled before anything was destroyed.
    EXPECT_THAT(journal,
                ElementsAre("p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(LifecycleTest, RefToDestroyedObjectReadsNullAndThrowsWhenFollowed) {
    GameObject* go = GameObject::Create("A");
    Ref<Recorder> recorder(go->AddComponent<Recorder>());
    Ref<Transform> transform(go->transform());
    Object::DestroyImmediate(go);
    EXPECT_TRUE(recorder == nullptr);
    EXPECT_FALSE(transform);
    EXPECT_EQ(recorder.get(), nullptr);
    // Testing or reading the Ref gives null quietly, while following it with -> throws instead of
    // touching freed memory.
    EXPECT_THROW(recorder->updates++, NullReferenceException);
    // A later object in the same slot is not mistaken for the old one.
    GameObject::Create("B")->AddComponent<Recorder>();
    EXPECT_FALSE(recorder);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 2.0f);
    // Just short of the two-second delay, so the object must still be there.
    Runtime::runFor(1.9f);
    EXPECT_TRUE(ref);
    // With a scale of zero, the next five seconds add nothing to the countdown, which stays near
    // 1.9.
    Time::setTimeScale(0.0f);
    Runtime::runFor(5.0f);  // no game time passes
    EXPECT_TRUE(ref);
    Time::setTimeScale(1.0f);
    // 1.9 + 0.15 = 2.05 seconds of game time, just past the delay. Had the paused seconds counted,
    // the object would have been gone at the check before.
    Runtime::runFor(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingATransformIsRefused) {
    LogCapture log;
    GameObject* go = GameObject::Create("A");
    Object::Destroy(go->transform());
    // Destroy normally acts at the end of the frame, so one frame has to pass before the
    // transform's survival proves anything.
    Runtime::step();
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(LifecycleTest, ExceptionInAMessageIsLoggedAndTheLoopGoesOn) {
    // Added ahead of the recorder on the same object, so an exception that cut the frame short
    // would show as missing updates there.
    struct Throwing : MonoBehaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Throwing>();
    auto* r = go->AddComponent<Recorder>();
    Runtime::step(2);
    // One exception per frame: the behaviour that threw is neither removed nor disabled, and is
    // called again in the second frame.
    EXPECT_EQ(log.count(LogType::Exception), 2);
    EXPECT_TRUE(log.contains(LogType::Exception, "boom"));
    EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Drops the Awake and OnEnable that AddComponent has just caused.
    journal.clear();
    // The object's own flag stays set, but its state in the hierarchy also depends on its parents.
    // OnDisable is sent within this call; no frame is stepped before the journal is checked.
    go->transform()->SetParent(parent->transform());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("r.OnDisable"));
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : MonoBehaviour {
        void Update() override {
            // The null check limits this to one recorder; without it the second frame would add
            // another, and its Awake and OnEnable would spoil the expected journal.
            if (!spawned) spawned = gameObject()->AddComponent<Recorder>();
        }
        Recorder* spawned = nullptr;
    };
    GameObject* go = GameObject::Create("A");
    auto* spawner = go->AddComponent<Spawner>();
    // The recorder wakes inside the spawner's Update, but this frame gives it neither Start nor
    // Update, even though the frame is still running.
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable"));
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update"));
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(LifecycleTest, ApplicationQuitReachesActiveBehavioursAtTheEndOfTheFrame) {
    struct QuitListener : MonoBehaviour {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto* listener = GameObject::Create("A")->AddComponent<QuitListener>();
    // The call only records the request: no listener has heard of it when it returns.
    Application::Quit();
    EXPECT_EQ(listener->quits, 0);
    Runtime::step();
    // A second frame shows that the request is used up once delivered and the message is not
    // repeated.
    Runtime::step();
    EXPECT_EQ(listener->quits, 1);
    EXPECT_EQ(Application::quitCount(), 1);
}

}  // namespace
}  // namespace engine

// UnityEvent: persistent and run-time listeners, and listeners changing the list while it runs.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/UnityEvent.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Receiver methods and lambdas both append here, so one list shows the order across the two kinds
// of listener. It outlives each test, which is why SetUp clears it.
std::vector<std::string> calls;

class Receiver : public MonoBehaviour {
public:
    // Persistent listeners are added by method name, and the strings registered here are the names
    // the tests pass to AddPersistentListener.
    static void Describe(reflection::ClassBuilder<Receiver, MonoBehaviour>& c) {
        c.method("Hit", &Receiver::Hit);
        c.method("Add", &Receiver::Add);
        c.method("Say", &Receiver::Say);
    }
    // Each entry starts with the object's name, which lets the instantiation test tell a call on
    // the clone from one on the prefab.
    void Hit() { calls.push_back(name() + ".Hit"); }
    void Add(int n) { calls.push_back(name() + ".Add " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back(name() + ".Say " + s); }
};

class IntEvent : public UnityEvent<int> {};

class UIEvents : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    Receiver* MakeReceiver(const char* name) { return GameObject::Create(name)->AddComponent<Receiver>(); }
};

TEST_F(UIEvents, PersistentListenersRunFirstWithTheirArgumentsThenRunTimeOnes) {
    Receiver* r = MakeReceiver("r");
    IntEvent e;
    ASSERT_TRUE(e.AddPersistentListener(r, "Add"));  // the event's argument
    ASSERT_TRUE(e.AddPersistentListener(r, "Hit"));  // none
    // The argument stored with the listener replaces the event's own: Invoke(7) gives "r.Say
    // fixed", not a 7.
    ASSERT_TRUE(e.AddPersistentListener(r, "Say", reflection::Value(std::string("fixed"))));
    e.AddListener(IntEvent::Action::Lambda([](int n) { calls.push_back("lambda " + std::to_string(n)); }));
    e.Invoke(7);
    EXPECT_THAT(calls, ElementsAre("r.Add 7", "r.Hit", "r.Say fixed", "lambda 7"));
    EXPECT_EQ(e.GetPersistentEventCount(), 3);
    EXPECT_EQ(e.GetPersistentMethodName(2), "Say");
    EXPECT_EQ(e.GetPersistentTarget(0), r);
    EXPECT_EQ(e.runtimeListenerCount(), 1);

    calls.clear();
    // Off silences entry 0 but does not remove it, so the persistent count is still 3 at the end
    // of the test.
    e.SetPersistentListenerState(0, UnityEventCallState::Off);
    e.RemoveAllListeners();
    e.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("r.Hit", "r.Say fixed")) << "removing all leaves the persistent ones";

    // An unknown method name, a fixed argument of the wrong type and a null target are each
    // refused with one logged error and no new entry.
    LogCapture log;
    EXPECT_FALSE(e.AddPersistentListener(r, "Missing"));
    EXPECT_FALSE(e.AddPersistentListener(r, "Add", reflection::Value(std::string("not an int"))));
    EXPECT_FALSE(e.AddPersistentListener(nullptr, "Hit"));
    EXPECT_EQ(log.count(LogType::Error), 3);
    EXPECT_EQ(e.GetPersistentEventCount(), 3);
}

TEST_F(UIEvents, ListenersRemovedOrAddedDuringAnInvocationChangeOnlyTheNextOne) {
    UnityEvent<> e;
    // The actions are declared before they are assigned because the lambdas capture them by
    // reference. A by-value capture of self would copy it before its assignment, and
    // RemoveListener would not be given the action that was added.
    UnityEvent<>::Action self, other, added;
    self = UnityEvent<>::Action::Lambda([&] {
        calls.push_back("self");
        e.RemoveListener(self);  // its own removal, while it runs
    });
    other = UnityEvent<>::Action::Lambda([&] { calls.push_back("other"); });
    added = UnityEvent<>::Action::Lambda([&] { calls.push_back("added"); });
    auto remover = UnityEvent<>::Action::Lambda([&] {
        calls.push_back("remover");
        // The removed listener has not run yet at this point and still runs in this invocation,
        // while the added one waits for the next. The two expected lists below show both effects.
        e.RemoveListener(other);
        e.AddListener(added);
    });
    e.AddListener(self);
    e.AddListener(remover);
    e.AddListener(other);
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("self", "remover", "other"));
    calls.clear();
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("remover", "added"));
}

TEST_F(UIEvents, RemovingRemovesEveryCopyAndDestroyedTargetsAreSkipped) {
    Receiver* r = MakeReceiver("r");
    UnityEvent<> e;
    // The same action added twice makes two entries, and one RemoveListener call takes out both,
    // which brings the count from 3 to 1.
    auto hit = UnityEvent<>::Action::Method(r, &Receiver::Hit);
    e.AddListener(hit);
    e.AddListener(hit);
    // Passing r ties the lambda to it: the body never uses r, yet it stops being called once r is
    // destroyed.
    e.AddListener(UnityEvent<>::Action::Lambda(r, [] { calls.push_back("tied to r"); }));
    EXPECT_EQ(e.runtimeListenerCount(), 3);
    e.RemoveListener(hit);
    EXPECT_EQ(e.runtimeListenerCount(), 1);
    e.AddPersistentListener(r, "Hit");
    // At this point one run-time listener and one persistent listener remain, both bound to r. The
    // event itself lives on, so Invoke has to pass over them, and the persistent target reads as
    // null.
    Object::DestroyImmediate(r->gameObject());
    e.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(e.GetPersistentTarget(0), nullptr);
}

TEST_F(UIEvents, InstantiatedCopiesCallTheCopiesOfTheirTargets) {
    GameObject* prefab = GameObject::Create("Prefab");
    Receiver* r = prefab->AddComponent<Receiver>();
    Button* b = prefab->AddComponent<Button>();
    b->onClick().AddPersistentListener(r, "Hit");
    // The same method is added once by name and once as a bound action; both forms must be
    // redirected to the clone's Receiver, hence two equal entries.
    b->onClick().AddPersistentListener(UnityEvent<>::Action::Method(r, &Receiver::Hit));
    b->onClick().AddListener(UnityEvent<>::Action::Lambda([] { calls.push_back("run-time"); }));
    GameObject* copy = Object::Instantiate(prefab);
    copy->GetComponent<Button>()->onClick().Invoke();
    EXPECT_THAT(calls, ElementsAre("Prefab(Clone).Hit", "Prefab(Clone).Hit")) << "run-time listeners stay behind";
    calls.clear();
    // Invoking the original afterwards shows that copying neither redirected its listeners nor
    // took away its run-time one.
    b->onClick().Invoke();
    EXPECT_THAT(calls, ElementsAre("Prefab.Hit", "Prefab.Hit", "run-time"));
}

}  // namespace
}  // namespace engine

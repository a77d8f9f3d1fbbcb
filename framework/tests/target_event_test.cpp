// The target event registry: delivery to a target and up its hierarchy, the active-state
// rules, several signatures under one name, unregistering, and the faults it must not have.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/utility/fp_Exceptions.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Object;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Opt = fp_TargetSendOptions;

// Exercises the target event registry with a receiver that writes each call to its own log. Tests
// register delegates of a Body under a target object and a name, send through the fp_TargetEvent
// or fp_TargetEventReturn form with the matching signature, and compare the log or the returned
// value. The registry is one shared table, split into maps by kind, meaning the number of
// arguments and whether a value is returned; within a map, entries are found by the target's
// instance id and then by name. A few tests look into those maps to confirm that nothing stays
// behind.
class Body : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Body, engine::MonoBehaviour>& c) {
        // The parameter names given here are what the registry's dump prints in a method's
        // signature, as in "float strength".
        c.method("OnShake", &Body::OnShake).parameterNames({"strength"});
        c.method("OnForce", &Body::OnForce).parameterNames({"force"});
        c.method("OnPing", &Body::OnPing);
        c.method("Count", &Body::Count);
        c.method("OnObject", &Body::OnObject);
        c.method("Fail", &Body::Fail);
        c.method("Unplug", &Body::Unplug);
    }
    // The number is cut to an int to keep the text short, so 2.0 is logged as "b.shake 2".
    void OnShake(float f) { log.push_back(name() + ".shake " + std::to_string(static_cast<int>(f))); }
    void OnForce(Vector3 v) { log.push_back(name() + ".force " + std::to_string(static_cast<int>(v.z))); }
    void OnPing() { log.push_back(name() + ".ping"); }
    int Count() { return count; }
    void OnObject(Object* o) { log.push_back(o ? "object" : "null"); }
    // Throws a type that the sender's test can recognise, to show that the exception arrives
    // unchanged.
    void Fail() { throw InvalidCastException("raised by the receiver"); }
    // Removes the registrations of its own transform from inside a call. The cast selects the
    // overload that treats the argument as a target; a component argument would select the one
    // that removes callbacks by their owner.
    void Unplug() { fp_TargetEvent<>::Unregister(static_cast<Object*>(transform())); }

    // Bound to this object and a named method, unlike a lambda, which the registry refuses. Two
    // delegates built this way for the same body and method compare equal, which is what lets a
    // test unregister with a freshly made one.
    engine::Delegate<void(float)> shake() { return engine::Delegate<void(float)>::Method(this, &Body::OnShake); }
    engine::Delegate<void(Vector3)> force() { return engine::Delegate<void(Vector3)>::Method(this, &Body::OnForce); }
    engine::Delegate<void()> ping() { return engine::Delegate<void()>::Method(this, &Body::OnPing); }
    engine::Delegate<int()> counter() { return engine::Delegate<int()>::Method(this, &Body::Count); }

    std::vector<std::string> log;
    int count = 0;
};

class TargetEventTest : public engine::testing::EngineTest {
protected:
    Body* MakeBody(const char* name, Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        return go->AddComponent<Body>();
    }
};

TEST_F(TargetEventTest, ActiveStateRulesOfTheTargets) {
    struct Case {
        const char* label;
        bool disableBehaviour, deactivateObject;
        enum Target { Behaviour, GameObject, TransformOf } target;
        bool ignoreActive, delivered;
    };
    // A behaviour needs to be enabled and its object active, a game object needs to be active, and
    // a transform counts as active in any case. IgnoreActiveState lifts the first two conditions.
    const std::vector<Case> cases = {
        {"enabled behaviour", false, false, Case::Behaviour, false, true},
        {"disabled behaviour", true, false, Case::Behaviour, false, false},
        {"disabled behaviour, active state ignored", true, false, Case::Behaviour, true, true},
        {"behaviour on an inactive object", false, true, Case::Behaviour, false, false},
        {"inactive game object", false, true, Case::GameObject, false, false},
        {"inactive game object, active state ignored", false, true, Case::GameObject, true, true},
        {"transform of an inactive object", false, true, Case::TransformOf, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Body* body = MakeBody("b");
        Object* target = c.target == Case::Behaviour    ? static_cast<Object*>(body)
                         : c.target == Case::GameObject ? static_cast<Object*>(body->gameObject())
                                                        : static_cast<Object*>(body->transform());
        // Registered while everything is still active; the state is changed afterwards, so the
        // rows test the check made on sending.
        fp_TargetEvent<>::Register(target, "Ping", body->ping());
        if (c.disableBehaviour) body->setEnabled(false);
        if (c.deactivateObject) body->gameObject()->SetActive(false);
        fp_TargetEvent<>::Send(target, "Ping", c.ignoreActive ? Opt::IgnoreActiveState : Opt::ReceiverOptional);
        EXPECT_EQ(body->log.size(), c.delivered ? 1u : 0u);
    }
}

TEST_F(TargetEventTest, SeveralSignaturesUnderOneNameAreKeptApart) {
    Body* body = MakeBody("b");
    Transform* t = body->transform();
    fp_TargetEvent<float>::Register(t, "Hit", body->shake());
    // "Hit" is already taken by the float signature in the one-argument map, so this one is stored
    // under "Hit~".
    fp_TargetEvent<Vector3>::Register(t, "Hit", body->force());
    fp_TargetEvent<float>::Send(t, "Hit", 2.0f);
    fp_TargetEvent<Vector3>::Send(t, "Hit", Vector3(0, 0, 5));
    EXPECT_THAT(body->log, ElementsAre("b.shake 2", "b.force 5"));
    LogCapture log;
    // The lookup meets the float entry, then the Vector3 entry, and finally the free name "Hit~~".
    // That last name tried is the one the error quotes.
    fp_TargetEvent<int>::Send(t, "Hit", 1, Opt::ReceiverRequired);
    ASSERT_EQ(log.count(LogType::Error), 1);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("'Hit~~'"));
    EXPECT_THAT(fp_TargetEventStore::Dump(), HasSubstr("\"Hit~\""));
}

TEST_F(TargetEventTest, DuplicatesRunTwiceAndValueSendsAnswerTheLastCallback) {
    Body* a = MakeBody("a");
    Body* b = MakeBody("b", a->transform());
    Transform* t = a->transform();
    fp_TargetEvent<>::Register(t, "Ping", a->ping());
    fp_TargetEvent<>::Register(t, "Ping", a->ping());
    fp_TargetEvent<>::Send(t, "Ping");
    EXPECT_EQ(a->log.size(), 2u);
    // Takes away one of the two equal callbacks, so the next send adds a single entry: 2 + 1 = 3.
    fp_TargetEvent<>::Unregister(t, "Ping", a->ping());
    fp_TargetEvent<>::Send(t, "Ping");
    EXPECT_EQ(a->log.size(), 3u);

    a->count = 1;
    b->count = 2;
    fp_TargetEventReturn<int>::Register(t, "Count", a->counter());
    fp_TargetEventReturn<int>::Register(t, "Count", b->counter());
    // Both callbacks sit on the same target; the answer is b's 2 because b was registered last.
    EXPECT_EQ(fp_TargetEventReturn<int>::Send(t, "Count"), 2);
    // Without a receiver the caller gets the default value of the return type, and no message is
    // required of it.
    EXPECT_EQ(fp_TargetEventReturn<int>::Send(t, "Nothing"), 0);
}

TEST_F(TargetEventTest, SendUpwardsClimbsToTheFirstLevelWithAReceiver) {
    Body* root = MakeBody("root");
    Body* middle = MakeBody("middle", root->transform());
    Body* leaf = MakeBody("leaf", middle->transform());
    fp_TargetEvent<>::Register(root->transform(), "Ping", root->ping());
    fp_TargetEvent<>::Register(middle->transform(), "Ping", middle->ping());
    // Gives the leaf an entry in the table without the name "Ping", so the climb must look for the
    // name and not stop at the first known target.
    fp_TargetEvent<>::Register(leaf->transform(), "Other", leaf->ping());
    // Started from a component, the climb goes through the transforms: the leaf has no "Ping", the
    // middle has one, and the root is not reached.
    fp_TargetEvent<>::SendUpwards(leaf, "Ping");
    EXPECT_THAT(middle->log, ElementsAre("middle.ping"));
    EXPECT_TRUE(root->log.empty()) << "only the first chain found runs";
    LogCapture log;
    fp_TargetEvent<>::Send(leaf->transform(), "Ping", Opt::ReceiverRequired);
    EXPECT_EQ(log.count(LogType::Error), 1) << "Send does not climb";
    middle->gameObject()->SetActive(false);  // transforms count as active: the level still answers
    fp_TargetEvent<>::SendUpwards(leaf->transform(), "Ping");
    EXPECT_EQ(middle->log.size(), 2u);
}

TEST_F(TargetEventTest, KindsAreNamespacesOfTheirOwn) {
    Body* body = MakeBody("b");
    fp_TargetEvent<float>::Register(body->transform(), "Q", body->shake());
    // Same target, name and argument type, but the form that returns a value searches another map,
    // so it answers 0 and the handler stays uncalled.
    EXPECT_EQ((fp_TargetEventReturn<float, int>::Send(body->transform(), "Q", 1.0f)), 0);
    EXPECT_TRUE(body->log.empty());
}

TEST_F(TargetEventTest, ArgumentsAreNotTested) {
    Body* body = MakeBody("b");
    fp_TargetEvent<Object*>::Register(body->transform(), "O",
                                      engine::Delegate<void(Object*)>::Method(body, &Body::OnObject));
    // A null argument is passed on as it is. The null checks of the registry concern the target
    // and the callback, so a receiver has to handle null itself.
    fp_TargetEvent<Object*>::Send(body->transform(), "O", nullptr);
    EXPECT_THAT(body->log, ElementsAre("null"));
}

TEST_F(TargetEventTest, UnregisterForms) {
    Body* body = MakeBody("b");
    Transform* t = body->transform();
    fp_TargetEvent<>::Register(t, "Ping", body->ping());
    fp_TargetEvent<float>::Register(t, "Shake", body->shake());
    fp_TargetEventReturn<int>::Register(t, "Count", body->counter());
    // One missing part makes the request ambiguous and it is ignored. Both missing is a request of
    // its own, shown further down.
    fp_TargetEvent<>::Unregister(t, "", body->ping());
    fp_TargetEvent<>::Unregister(t, "Ping", engine::Delegate<void()>());
    fp_TargetEvent<>::Send(t, "Ping");
    EXPECT_EQ(body->log.size(), 1u) << "a missing name or callback removes nothing";
    fp_TargetEvent<>::Unregister(t, "", engine::Delegate<void()>());  // neither: the whole target
    // All maps are searched, because the call was made through the form without arguments but must
    // also remove the float and the value-returning entries.
    for (auto& map : fp_TargetEventStore::Table()) EXPECT_FALSE(map.contains(t->GetInstanceID()));

    fp_TargetEvent<float>::Register(t, "Shake", body->shake());
    fp_TargetEventReturn<int>::Register(t, "Count", body->counter());
    fp_TargetEvent<>::Unregister(static_cast<Object*>(t));
    for (auto& map : fp_TargetEventStore::Table()) EXPECT_FALSE(map.contains(t->GetInstanceID()));
}

TEST_F(TargetEventTest, UnregisterComponentLeavesOtherComponentsCallbacks) {
    Body* a = MakeBody("a");
    // Both bodies sit on one game object and so share the transform used as target, which leaves
    // the callback's owner as the only difference between them.
    Body* b = a->gameObject()->AddComponent<Body>();
    Transform* t = a->transform();
    fp_TargetEvent<>::Register(t, "Ping", a->ping());
    fp_TargetEvent<>::Register(t, "Ping", b->ping());
    fp_TargetEvent<float>::Register(t, "Shake", a->shake());
    fp_TargetEvent<>::Register(a, "Own", a->ping());
    // This overload goes by the component: it removes a's callbacks under other targets, here the
    // transform, and also the entries registered on a itself, here "Own".
    fp_TargetEvent<>::Unregister(static_cast<engine::Component*>(a));
    fp_TargetEvent<>::Send(t, "Ping");
    fp_TargetEvent<float>::Send(t, "Shake", 1.0f);
    fp_TargetEvent<>::Send(a, "Own");
    EXPECT_TRUE(a->log.empty());
    EXPECT_EQ(b->log.size(), 1u);
    // Index 1 is the map for one argument and no return value, where "Shake" was stored.
    const auto& names = fp_TargetEventStore::Table()[1].at(t->GetInstanceID()).names;
    EXPECT_TRUE(names.empty()) << "a's only callback took its name with it; the transform's entry stays";
}

TEST_F(TargetEventTest, RequiredReceiverLogsOnceOptionalNever) {
    Body* body = MakeBody("b");
    LogCapture log;
    EXPECT_EQ(fp_TargetEventReturn<int>::Send(body, "Count", Opt::ReceiverOptional), 0);
    EXPECT_EQ(log.count(), 0);
    // The value is the same default as before; the option changes nothing but the logging.
    EXPECT_EQ(fp_TargetEventReturn<int>::Send(body, "Count", Opt::ReceiverRequired), 0);
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("'Count'"));
}

TEST_F(TargetEventTest, BadRegistrationsAreRefusedWithAWarning) {
    Body* body = MakeBody("b");
    LogCapture log;
    // The four calls fail for different reasons: no target, an empty name, an empty delegate and a
    // lambda. The warnings are read by position below, so their order matters.
    fp_TargetEvent<>::Register(nullptr, "Ping", body->ping());
    fp_TargetEvent<>::Register(body, "", body->ping());
    fp_TargetEvent<>::Register(body, "Ping", engine::Delegate<void()>());
    fp_TargetEvent<>::Register(body, "Ping", engine::Delegate<void()>::Lambda([] {}));
    EXPECT_EQ(log.count(LogType::Warning), 4);
    EXPECT_THAT(log.messages(LogType::Warning)[3], HasSubstr("anonymous"));
    EXPECT_THAT(log.messages(LogType::Warning)[0], HasSubstr("BadRegistrationsAreRefused")) << "names the caller";
    // A refused registration must not leave an empty entry for its target behind either.
    for (auto& map : fp_TargetEventStore::Table()) EXPECT_TRUE(map.empty());
}

TEST_F(TargetEventTest, SingleUnregisterFindsSuffixedNamesAndKeepsTheRestReachable) {
    Body* body = MakeBody("b");
    Transform* t = body->transform();
    fp_TargetEvent<float>::Register(t, "Hit", body->shake());
    fp_TargetEvent<Vector3>::Register(t, "Hit", body->force());
    fp_TargetEvent<>::Register(t, "Hit", body->ping());  // kind 0: a namespace of its own

    // The search has to go past "Hit", which holds the float signature, to find the entry.
    // Stopping at the base name would leave the callback registered.
    fp_TargetEvent<Vector3>::Unregister(t, "Hit", body->force());  // stored under "Hit~"
    fp_TargetEvent<Vector3>::Send(t, "Hit", Vector3(0, 0, 1));
    EXPECT_TRUE(body->log.empty());

    fp_TargetEvent<Vector3>::Register(t, "Hit", body->force());
    // Removes the entry that the suffixed search starts from. The Vector3 callback must still be
    // found afterwards, so a missing base name may not end the lookup.
    fp_TargetEvent<float>::Unregister(t, "Hit", body->shake());  // the base name goes
    fp_TargetEvent<Vector3>::Send(t, "Hit", Vector3(0, 0, 4));
    fp_TargetEvent<>::Send(t, "Hit");
    // The value 4 tells this delivery apart from the send with 1 above, which reached nobody.
    EXPECT_THAT(body->log, ElementsAre("b.force 4", "b.ping"));
}

TEST_F(TargetEventTest, ReceiverErrorsReachTheSender) {
    Body* body = MakeBody("b");
    fp_TargetEvent<>::Register(body, "Fail", engine::Delegate<void()>::Method(body, &Body::Fail));
    // The registry does not catch or wrap what a receiver throws, so callers of Send must expect
    // the receiver's own exceptions.
    EXPECT_THROW(fp_TargetEvent<>::Send(body, "Fail", Opt::ReceiverRequired), InvalidCastException);
}

TEST_F(TargetEventTest, ReceiverChangingTheTableDoesNotDisturbTheChainBeingCalled) {
    Body* a = MakeBody("a");
    Body* b = MakeBody("b");
    Transform* t = a->transform();
    // a's handler removes every registration of the target while the chain runs.
    fp_TargetEvent<>::Register(t, "Ping", engine::Delegate<void()>::Method(a, &Body::Unplug));
    // Registered second, so it runs after a's handler has already emptied the target's entries.
    fp_TargetEvent<>::Register(t, "Ping", b->ping());
    fp_TargetEvent<>::Send(t, "Ping");
    EXPECT_THAT(b->log, ElementsAre("b.ping")) << "the chain found runs to its end";
    fp_TargetEvent<>::Send(t, "Ping");
    EXPECT_EQ(b->log.size(), 1u) << "later sends see the change";
}

TEST_F(TargetEventTest, DestroyedReceiverIsSkipped) {
    Body* a = MakeBody("a");
    Body* b = MakeBody("b");
    // A value other than the default 0, so a call to the destroyed receiver would be visible in
    // the result.
    b->count = 5;
    fp_TargetEventReturn<int>::Register(a->transform(), "Count", b->counter());
    // Destroys the receiver but not the target, so the registration can still be found and the
    // receiver's own state decides.
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(fp_TargetEventReturn<int>::Send(a->transform(), "Count"), 0);
}

TEST_F(TargetEventTest, DumpGroupsByTarget) {
    Body* body = MakeBody("b");
    fp_TargetEvent<float>::Register(body->transform(), "Shake", body->shake());
    fp_TargetEvent<>::Register(body->transform(), "Ping", body->ping());
    // A second equal registration, so that "Ping" is printed as a multicast with its methods on
    // lines of their own, while the single "Shake" fits on one line.
    fp_TargetEvent<>::Register(body->transform(), "Ping", body->ping());
    const std::string dump = fp_TargetEventStore::Dump();
    EXPECT_THAT(dump, HasSubstr("b (Transform):\n"));
    EXPECT_THAT(dump, HasSubstr("\"Shake\" Body: void OnShake(float strength)\n"));
    EXPECT_THAT(dump, HasSubstr("\"Ping\" (multicast)\n      Body: void OnPing()\n"));
    fp_TargetEventStore::Reset();
    // After a reset nothing but the heading remains, which the exact comparison confirms.
    EXPECT_EQ(fp_TargetEventStore::Dump(), "--- Target events ---\n");
}

}  // namespace
}  // namespace fp

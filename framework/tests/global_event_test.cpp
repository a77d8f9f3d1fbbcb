// The global event registry: sends with none to three arguments and with results, the shared
// table's type rule, its errors, and receivers that change the list while it is sent.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_GlobalEvent.h"

namespace fp {
namespace {

using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;
using Mode = fp_GlobalSendMode;

// Receivers in these tests append to the fixture's log, so one comparison shows which of them ran,
// in what order and with which arguments.
class GlobalEventTest : public engine::testing::EngineTest {
protected:
    std::vector<std::string> log;
};

// Each argument count is its own instantiation of the event class. The callback must be built from
// the same type list as the event it is registered with.
TEST_F(GlobalEventTest, SendsReachEveryCallbackWithTheirArguments) {
    auto* go = engine::GameObject::Create("obj");
    fp_GlobalEvent<>::Register("A0", fp_GlobalCallback<>::Lambda([&] { log.push_back("a0"); }));
    fp_GlobalEvent<int>::Register("A1",
                                  fp_GlobalCallback<int>::Lambda([&](int x) { log.push_back(std::to_string(x)); }));
    fp_GlobalEvent<Object*, float>::Register("A2", fp_GlobalCallback<Object*, float>::Lambda([&](Object* o, float f) {
                                                 // The cast drops the decimals that std::to_string
                                                 // would print for a float, so 2.0f is logged as "2".
                                                 log.push_back(o->name() + " " + std::to_string(static_cast<int>(f)));
                                             }));
    fp_GlobalEvent<Transform*, Transform*, float>::Register(
        "A3", fp_GlobalCallback<Transform*, Transform*, float>::Lambda([&](Transform* a, Transform* b, float f) {
            // std::to_string turns each bool into 0 or 1. The same transform is sent twice and 3
            // is above 1, so the entry is "11".
            log.push_back(std::to_string(a == b) + std::to_string(f > 1));
        }));
    fp_GlobalEvent<>::Send("A0");
    fp_GlobalEvent<int>::Send("A1", 7);
    fp_GlobalEvent<Object*, float>::Send("A2", go, 2.0f);
    // ReceiverRequired changes nothing here because A3 has a receiver. It matters only for a name
    // without one.
    fp_GlobalEvent<Transform*, Transform*, float>::Send("A3", go->transform(), go->transform(), 3.0f,
                                                        Mode::ReceiverRequired);
    EXPECT_THAT(log, ElementsAre("a0", "7", "obj 2", "11"));

    fp_GlobalEventReturn<bool>::Register("R0", fp_GlobalCallbackReturn<bool>::Lambda([] { return true; }));
    fp_GlobalEventReturn<int, int>::Register("R1",
                                             fp_GlobalCallbackReturn<int, int>::Lambda([](int x) { return x * 2; }));
    fp_GlobalEventReturn<int, int, int>::Register(
        "R2", fp_GlobalCallbackReturn<int, int, int>::Lambda([](int a, int b) { return a - b; }));
    // The last template argument is the result type and those before it are the parameters, so
    // this callback takes an object, a vector and a rotation and returns an object.
    fp_GlobalEventReturn<Object*, Vector3, Quaternion, Object*>::Register(
        "R3", fp_GlobalCallbackReturn<Object*, Vector3, Quaternion, Object*>::Lambda(
                  [](Object* o, Vector3, Quaternion) -> Object* { return o; }));
    EXPECT_TRUE(fp_GlobalEventReturn<bool>::Send("R0"));
    // The extra parentheses keep the commas of the template list from splitting the macro's
    // arguments.
    EXPECT_EQ((fp_GlobalEventReturn<int, int>::Send("R1", 4)), 8);
    // Subtraction makes the argument order visible: 5 - 3 is 2, while swapped arguments would give
    // -2.
    EXPECT_EQ((fp_GlobalEventReturn<int, int, int>::Send("R2", 5, 3)), 2);
    EXPECT_EQ((fp_GlobalEventReturn<Object*, Vector3, Quaternion, Object*>::Send("R3", go, Vector3::zero,
                                                                                 Quaternion::identity)),
              go);
}

// A send with a result returns a single value. Without receivers it is the type's default, false
// or null, and no error is raised.
TEST_F(GlobalEventTest, ValueSendAnswersTheLastReceiverOrTheDefault) {
    EXPECT_FALSE(fp_GlobalEventReturn<bool>::Send("Unknown"));
    EXPECT_EQ(fp_GlobalEventReturn<Object*>::Send("UnknownObject"), nullptr);
    fp_GlobalEventReturn<bool>::Register("Q", fp_GlobalCallbackReturn<bool>::Lambda([] { return true; }));
    // Both receivers share one name. The first answers true and the second false, so returning the
    // first answer or combining them with "or" would fail the check below.
    fp_GlobalEventReturn<bool>::Register("Q", fp_GlobalCallbackReturn<bool>::Lambda([] { return false; }));
    EXPECT_FALSE(fp_GlobalEventReturn<bool>::Send("Q"));
}

TEST_F(GlobalEventTest, DuplicateRegistrationRunsTwiceAndUnregisterRemovesTheFirstOccurrence) {
    // The callbacks are kept in variables because Unregister has to be given the one that was
    // registered. A newly built lambda matches nothing in the list.
    auto a = fp_GlobalCallback<>::Lambda([&] { log.push_back("a"); });
    auto b = fp_GlobalCallback<>::Lambda([&] { log.push_back("b"); });
    fp_GlobalEvent<>::Register("E", a);
    fp_GlobalEvent<>::Register("E", b);
    fp_GlobalEvent<>::Register("E", a);
    fp_GlobalEvent<>::Send("E");
    EXPECT_THAT(log, ElementsAre("a", "b", "a"));
    log.clear();
    // The list is a, b, a. Removing the first a leaves b, a, whereas removing the last would leave
    // a, b and removing both would leave b alone.
    fp_GlobalEvent<>::Unregister("E", a);
    fp_GlobalEvent<>::Send("E");
    EXPECT_THAT(log, ElementsAre("b", "a"));
    fp_GlobalEvent<>::Unregister("E", fp_GlobalCallback<>::Lambda([] {}));  // not in the list: ignored
}

TEST_F(GlobalEventTest, ErrorsAreRaised) {
    auto none = fp_GlobalCallback<>::Lambda([] {});
    auto one = fp_GlobalCallback<int>::Lambda([](int) {});
    // This first registration ties the name "E" to the signature without arguments. The int
    // versions of Register, Send and Unregister look in the same table and are refused.
    fp_GlobalEvent<>::Register("E", none);
    EXPECT_THROW(fp_GlobalEvent<int>::Register("E", one), InvalidCastException);
    EXPECT_THROW(fp_GlobalEvent<int>::Send("E", 1), InvalidCastException);
    EXPECT_THROW(fp_GlobalEvent<int>::Unregister("E", one), InvalidCastException);
    EXPECT_EQ(fp_GlobalEventStore::Callbacks().size(), 1u) << "nothing stored by the refused register";
    // Unregistering from a name that was never registered is an error, unlike passing an unlisted
    // callback for a known name, which is ignored.
    EXPECT_THROW(fp_GlobalEvent<>::Unregister("Never", none), fp_GlobalEventStore::UnregisterError);
    // An empty name is refused like a null one, by all three operations.
    EXPECT_THROW(fp_GlobalEvent<>::Register("", none), ArgumentNullException);
    EXPECT_THROW(fp_GlobalEvent<>::Send(""), ArgumentNullException);
    EXPECT_THROW(fp_GlobalEvent<>::Unregister("", none), ArgumentNullException);
    // A default-constructed callback has nothing to call, so it is refused although the name and
    // signature fit.
    EXPECT_THROW(fp_GlobalEvent<>::Register("E", fp_GlobalCallback<>()), ArgumentNullException);
    EXPECT_THROW(fp_GlobalEvent<>::Send("Never", Mode::ReceiverRequired), fp_GlobalEventStore::MissingReceiverError);
}

// Object arguments are checked before receivers matter: nobody listens to "Nobody", yet the null
// is still reported.
TEST_F(GlobalEventTest, NullObjectArgumentsAreRefusedEvenWithoutListenersButValuesNever) {
    try {
        fp_GlobalEvent<Object*, float>::Send("Nobody", nullptr, 0.0f);
        // Reached only if the send did not throw.
        FAIL() << "a null object argument is refused";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "arg1");
    }
    auto* go = engine::GameObject::Create("x");
    try {
        // Positions count every argument from 1, not just the objects, so the null in second place
        // is reported as arg2. The 0.0f before it is an ordinary value and passes.
        fp_GlobalEvent<float, Object*>::Send("Nobody", 0.0f, static_cast<Object*>(nullptr));
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "arg2");
    }
    // With a live object and the default mode, a send nobody listens to is quiet.
    EXPECT_NO_THROW((fp_GlobalEvent<Object*, float>::Send("Nobody", go, 0.0f)));
}

// A name that has been registered once stays known after its list has emptied, so ReceiverRequired
// accepts it. Only a name that was never registered raises MissingReceiverError.
TEST_F(GlobalEventTest, RequiredReceiverAfterTheLastUnregisterRaisesNothing) {
    auto cb = fp_GlobalCallback<>::Lambda([] {});
    fp_GlobalEvent<>::Register("E", cb);
    fp_GlobalEvent<>::Unregister("E", cb);
    EXPECT_NO_THROW(fp_GlobalEvent<>::Send("E", Mode::ReceiverRequired));
}

TEST_F(GlobalEventTest, ReceiverMayUnregisterItselfAndRegisterOthersDuringASend) {
    // Declared before the lambda that captures it by reference, because the receiver needs its own
    // callback to unregister itself. It is assigned before the first send runs it.
    fp_GlobalCallback<> self;
    auto later = fp_GlobalCallback<>::Lambda([&] { log.push_back("later"); });
    self = fp_GlobalCallback<>::Lambda([&] {
        log.push_back("self");
        fp_GlobalEvent<>::Unregister("E", self);
        fp_GlobalEvent<>::Register("E", later);
    });
    fp_GlobalEvent<>::Register("E", self);
    fp_GlobalEvent<>::Register("E", fp_GlobalCallback<>::Lambda([&] { log.push_back("next"); }));
    // The send starts with self, next. During it self leaves and later is appended, so the stored
    // list becomes next, later, which only the second send uses.
    fp_GlobalEvent<>::Send("E");
    EXPECT_THAT(log, ElementsAre("self", "next")) << "the send completes on the list it began with";
    log.clear();
    fp_GlobalEvent<>::Send("E");
    EXPECT_THAT(log, ElementsAre("next", "later"));
}

TEST_F(GlobalEventTest, ReceiverErrorPropagatesAndStopsTheRest) {
    // Receivers run in registration order, so the throwing one comes first. Its exception leaves
    // Send unchanged and the second receiver never runs.
    fp_GlobalEvent<>::Register("E", fp_GlobalCallback<>::Lambda([] { throw std::runtime_error("inside"); }));
    fp_GlobalEvent<>::Register("E", fp_GlobalCallback<>::Lambda([&] { log.push_back("after"); }));
    EXPECT_THROW(fp_GlobalEvent<>::Send("E"), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(GlobalEventTest, CallbackOfADestroyedObjectIsSkipped) {
    auto* go = engine::GameObject::Create("gone");
    fp_GlobalEventReturn<int>::Register("Count", fp_GlobalCallbackReturn<int>::Lambda([] { return 3; }));
    // Passing go ties the callback to that object's life. Once the object is destroyed the
    // callback is passed over without being unregistered, so the result is 3 from the other
    // receiver, not 9 from this later one.
    fp_GlobalEventReturn<int>::Register("Count", fp_GlobalCallbackReturn<int>::Lambda(go, [] { return 9; }));
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(fp_GlobalEventReturn<int>::Send("Count"), 3);
}

}  // namespace
}  // namespace fp

// Messages and values bound directly on the event objects.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_Message.h"
#include "framework/events/fp_Value.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using ::testing::ElementsAre;

// Test component whose methods write to its own log, prefixed with its object's name, so a test
// can tell which receiver ran and how often.
class Receiver : public engine::MonoBehaviour {
public:
    // Register is later given these strings, so each must match the name that a test binds.
    static void Describe(engine::reflection::ClassBuilder<Receiver, engine::MonoBehaviour>& c) {
        c.method("Ping", &Receiver::Ping);
        c.method("Hit", &Receiver::Hit);
        c.method("Query", &Receiver::Query);
        c.method("GetHealth", &Receiver::GetHealth);
        c.method("SetHealth", &Receiver::SetHealth);
    }
    void Ping() { log.push_back(name() + ".ping"); }
    // The cast drops the fraction: 3.0f is logged as "hit 3", while to_string on the float itself
    // would give 3.000000.
    void Hit(float amount) { log.push_back(name() + ".hit " + std::to_string(static_cast<int>(amount))); }
    int Query(std::string what) {
        log.push_back(name() + ".query " + what);
        return answer;
    }
    float GetHealth() const { return health; }
    void SetHealth(float value) { health = value; }

    std::vector<std::string> log;
    int answer = 0;
    float health = 0.0f;
};

class MessageValueTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = engine::GameObject::Create("a")->AddComponent<Receiver>();
        b = engine::GameObject::Create("b")->AddComponent<Receiver>();
    }
    Receiver* a = nullptr;
    Receiver* b = nullptr;
};

TEST_F(MessageValueTest, PlainMessageRunsEveryHandlerInBindingOrder) {
    fp_Message<> msg("Stop");
    msg.Send();  // only the default: nothing happens
    msg.Register(a, "Ping", 0);
    msg.Register(b, "Ping", 0);
    msg.Send();
    EXPECT_THAT(a->log, ElementsAre("a.ping"));
    EXPECT_THAT(b->log, ElementsAre("b.ping"));
    msg.Unregister(a);
    msg.Send();
    EXPECT_EQ(a->log.size(), 1u);
    EXPECT_EQ(b->log.size(), 2u);
    // The default and b's handler make 2; a's handler went with its Unregister.
    EXPECT_EQ(msg.Send.count(), 2) << "the default stays";
}

TEST_F(MessageValueTest, MessageWithResultReturnsTheLastAnswer) {
    fp_Message<std::string, int> query("GetItemCount");
    EXPECT_EQ(query.Send("ammo"), 0) << "nobody bound: the default";
    a->answer = 1;
    b->answer = 2;
    query.Register(a, "Query", 0);
    query.Register(b, "Query", 0);
    // Both handlers run, a then b, and the caller gets b's 2, neither a's 1 nor the sum 3.
    EXPECT_EQ(query.Send("ammo"), 2);
    EXPECT_THAT(a->log, ElementsAre("a.query ammo"));
    EXPECT_THAT(b->log, ElementsAre("b.query ammo"));
}

TEST_F(MessageValueTest, TypedMessageTwiceRegisteredRunsTwiceAndUnregistersWhole) {
    fp_Message<float> msg("FallImpact");
    // Opened before the first Register so that the zero count covers the absent name; the later
    // error counts are running totals.
    LogCapture log;
    msg.Register(a, "", 0);  // an absent name: nothing, no report
    EXPECT_EQ(log.count(), 0);
    msg.Register(a, "Hit", 0);
    msg.Register(a, "Hit", 0);
    msg.Send(3.0f);
    EXPECT_THAT(a->log, ElementsAre("a.hit 3", "a.hit 3"));
    msg.Unregister(a);
    // One Unregister takes out both of a's entries. No default is left either, unlike the plain
    // message in the first test, where it still counted.
    EXPECT_TRUE(msg.Send.empty());
    msg.Unregister(a);  // from an empty field: an error naming the event
    EXPECT_EQ(log.count(LogType::Error), 1);
    msg.Register(a, "Ping", 0);  // wrong signature, nothing else bound
    EXPECT_EQ(log.count(LogType::Error), 2);
}

TEST_F(MessageValueTest, ValueAnswersFromItsLatestGetterEvenAfterUnregistering) {
    fp_Value<float> health("Health");
    EXPECT_EQ(health.Get(), 0.0f) << "no getter: the default";
    health.Set(5.0f);  // no setter: nothing
    a->health = 1.0f;
    b->health = 2.0f;
    // The last argument picks the slot: 0 binds the getter, 1 the setter.
    health.Register(a, "GetHealth", 0);
    health.Register(b, "GetHealth", 0);
    health.Register(b, "SetHealth", 1);
    // The second getter replaced the first, so b's 2 is read and a's 1 is not.
    EXPECT_EQ(health.Get(), 2.0f);
    health.Unregister(b);
    EXPECT_EQ(health.Get(), 2.0f) << "a living component keeps answering";
    // The setter also outlives Unregister(b), so the 7 still lands in b's field.
    health.Set(7.0f);
    EXPECT_EQ(b->health, 7.0f);

    LogCapture log;
    health.Register(a, "Ping", 0);  // cannot bind: the getter stays
    EXPECT_EQ(log.count(LogType::Error), 1);
    // Get still reads b, whose field Set changed to 7. A 0 here would mean that the failed bind
    // had put the getter back to the default.
    EXPECT_EQ(health.Get(), 7.0f);
}

TEST_F(MessageValueTest, ValueWithADestroyedGetterAnswersItsDefault) {
    fp_Value<float> health("Health");
    a->health = 4.0f;
    health.Register(a, "GetHealth", 0);
    health.Register(a, "SetHealth", 1);
    engine::Object::DestroyImmediate(a->gameObject());
    // The default comes back, not the 4 the component held when its object was destroyed.
    EXPECT_EQ(health.Get(), 0.0f);
    health.Set(3.0f);  // skipped, no crash
}

}  // namespace
}  // namespace fp

// Messages by name: SendMessage, SendMessageUpwards and BroadcastMessage, with and without an
// argument and a required receiver, and the engine's rules for inactive objects and disabled
// behaviours.

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The receivers append to this list in the order they are called, so a test can check both who was
// reached and when. It outlives a single test and is cleared in SetUp.
std::vector<std::string> heard;

class Ear : public MonoBehaviour {
public:
    // Registers the methods that can be found by name. Greet is registered twice, once without a
    // parameter and once with a string, so the argument of a send picks the overload.
    static void Describe(reflection::ClassBuilder<Ear, MonoBehaviour>& c) {
        c.method("Ping", &Ear::Ping);
        c.method("Damage", &Ear::Damage);
        c.method("Greet", &Ear::Greet);
        c.method("Greet", &Ear::GreetByName);
        c.method("Fail", &Ear::Fail);
        c.method("Silence", &Ear::Silence);
    }
    void Ping() { heard.push_back(name() + ".Ping"); }
    // The amount is cut to an int to keep the expected text short: 4.0 is logged as 4.
    void Damage(float amount) { heard.push_back(name() + ".Damage(" + std::to_string(static_cast<int>(amount)) + ")"); }
    void Greet() { heard.push_back(name() + ".Greet"); }
    void GreetByName(const std::string& who) { heard.push_back(name() + ".Greet(" + who + ")"); }
    void Fail() { throw std::runtime_error("ear failed"); }
    void Silence() {
        // The victim is destroyed before this receiver logs, so it is already gone when the send
        // would reach it.
        if (victim) Object::DestroyImmediate(victim);
        heard.push_back(name() + ".Silence");
    }
    // A plain pointer that does not own its target; while it is null, Silence just logs.
    Component* victim = nullptr;

    // Engine messages reach overrides by name.
    void OnLevelWasLoaded(int level) override {
        heard.push_back(name() + ".OnLevelWasLoaded(" + std::to_string(level) + ")");
    }
    void OnTriggerEnter(Collider* other) override {
        heard.push_back(name() + ".OnTriggerEnter(" + (other ? "collider" : "null") + ")");
    }
    void OnParticleCollision(GameObject* other) override {
        // Unlike OnTriggerEnter above, this reads the object without a null check, so a test must
        // pass a real one.
        heard.push_back(name() + ".OnParticleCollision(" + other->name() + ")");
    }
};

// Handles no message itself.
class Deaf : public MonoBehaviour {};

class MessageTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the list is emptied afterwards, so entries from an
        // earlier test or from the setup itself do not count.
        EngineTest::SetUp();
        heard.clear();
    }
    // Builds an object with one Ear, so each object made here answers once per message. Objects
    // are attached in call order, which the broadcast test relies on for the order of siblings.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Ear>();
        if (parent) go->transform()->SetParent(parent->transform());
        return go;
    }
};

TEST_F(MessageTest, ReceiverRequiredOrNot) {
    LogCapture log;
    GameObject* go = GameObject::Create("quiet");
    go->AddComponent<Deaf>();
    go->SendMessage("Ping");
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "SendMessage Ping has no receiver!"));
    // The counts add up over the life of the capture, so the earlier error has to be cleared
    // before a check for silence.
    log.clear();
    go->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
    go->SendMessage("Damage", 3.0f, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.count(), 0);

    // A default engine-message body does not count as an answer.
    go->SendMessage("OnLevelWasLoaded", 3);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(MessageTest, ReachesDisabledBehavioursButNotInactiveObjects) {
    LogCapture log;
    GameObject* go = Make("a");
    // Disabling the behaviour leaves its object active, and messages still get through.
    // Deactivating the object further down is what stops them.
    go->GetComponent<Ear>()->setEnabled(false);
    go->SendMessage("Ping");
    EXPECT_THAT(heard, ElementsAre("a.Ping"));

    heard.clear();
    go->SetActive(false);
    go->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(log.count(), 0);
    // The same send as above with the default option: nothing is heard either time, but now the
    // lack of a receiver is an error.
    go->SendMessage("Ping");
    EXPECT_EQ(log.count(LogType::Error), 1) << "an inactive object has no receiver";

    // Every behaviour of the object hears it, in order.
    GameObject* two = Make("b");
    // Make has already added one Ear, so this object has two and one send gives two entries.
    two->AddComponent<Ear>();
    two->SendMessage("Ping");
    EXPECT_THAT(heard, ElementsAre("b.Ping", "b.Ping"));
}

TEST_F(MessageTest, ArgumentsMatchExactlyAndMismatchesAreReported) {
    LogCapture log;
    GameObject* go = Make("a");
    go->SendMessage("Damage", 4.0f);
    go->SendMessage("Ping", 99);  // a method without parameters ignores the argument
    go->SendMessage("Greet", std::string("Ann"));
    go->SendMessage("Greet");
    EXPECT_THAT(heard, ElementsAre("a.Damage(4)", "a.Ping", "a.Greet(Ann)", "a.Greet"));
    EXPECT_EQ(log.count(), 0);

    heard.clear();
    // The literal is an int and the method takes a float. No numeric conversion is made, so
    // callers have to write 4.0f.
    go->SendMessage("Damage", 4);
    go->SendMessage("Damage");
    EXPECT_THAT(heard, IsEmpty());
    // Each of the two sends leaves one error. A method found by name but called with the wrong
    // argument still counts as found, so the missing-receiver error stays out.
    ASSERT_EQ(log.count(LogType::Error), 2) << "no 'no receiver' error on top";
    EXPECT_TRUE(log.contains(LogType::Error,
                             "Failed to call function Damage of class Ear: calling it with (int) "
                             "but the function requires (float)."));
    EXPECT_TRUE(log.contains(LogType::Error, "calling it with no argument"));
}

TEST_F(MessageTest, EngineMessagesReachOverrides) {
    // BoxCollider is a Collider for the parameter, though neither publishes a description.
    GameObject* go = Make("a");
    GameObject* other = GameObject::Create("spark");
    BoxCollider* box = other->AddComponent<BoxCollider>();
    go->SendMessage("OnLevelWasLoaded", 3);
    go->SendMessage("OnTriggerEnter", box);
    // A null pointer is accepted for a pointer parameter and reaches the method as null.
    go->SendMessage("OnTriggerEnter", nullptr);
    go->SendMessage("OnParticleCollision", other);
    EXPECT_THAT(heard, ElementsAre("a.OnLevelWasLoaded(3)", "a.OnTriggerEnter(collider)", "a.OnTriggerEnter(null)",
                                   "a.OnParticleCollision(spark)"));
}

TEST_F(MessageTest, UpwardsReachesParentsAndBroadcastReachesActiveChildren) {
    GameObject* root = Make("root");
    GameObject* mid = Make("mid", root);
    GameObject* leaf = Make("leaf", mid);
    GameObject* off = Make("off", root);
    // This object is active itself but sits below an inactive one, which is enough to keep the
    // broadcast from reaching it.
    Make("under-off", off);
    off->SetActive(false);

    leaf->SendMessageUpwards("Damage", 2.0f);
    // The send starts at the object itself and climbs to the root, so the order is the reverse of
    // the broadcast below.
    EXPECT_THAT(heard, ElementsAre("leaf.Damage(2)", "mid.Damage(2)", "root.Damage(2)"));

    heard.clear();
    root->BroadcastMessage("Ping");
    // The parent comes before its child, and the branch under the inactive object is missing.
    EXPECT_THAT(heard, ElementsAre("root.Ping", "mid.Ping", "leaf.Ping"));

    heard.clear();
    // Sent from a component, the message starts at the object that owns it.
    mid->GetComponent<Ear>()->SendMessageUpwards("Ping");
    EXPECT_THAT(heard, ElementsAre("mid.Ping", "root.Ping")) << "children are not reached upwards";

    LogCapture log;
    off->BroadcastMessage("Ping");
    // The starting object is inactive, and its child is inactive with it, so nobody is left to
    // answer and the error names the method that was called.
    EXPECT_TRUE(log.contains(LogType::Error, "BroadcastMessage Ping has no receiver!"));
}

TEST_F(MessageTest, FailingOrDestroyingReceiversDoNotStopTheSend) {
    LogCapture log;
    GameObject* go = Make("a");
    Ear* second = go->AddComponent<Ear>();
    go->SendMessage("Fail");
    // Both Ears on the object throw. The second exception shows that the first did not end the
    // loop, and the check below shows that a receiver that throws still counts as one.
    EXPECT_EQ(log.count(LogType::Exception), 2) << "each receiver's failure is logged, the send goes on";
    EXPECT_EQ(log.count(LogType::Error), 0);

    // GetComponent returns the first Ear, which destroys the later one in the middle of the send.
    // The send must therefore check that a receiver still exists before calling it; a list
    // gathered beforehand would hold a destroyed component.
    go->GetComponent<Ear>()->victim = second;
    go->SendMessage("Silence");
    EXPECT_THAT(heard, ElementsAre("a.Silence")) << "a receiver destroyed during the send is skipped";
}

}  // namespace
}  // namespace engine

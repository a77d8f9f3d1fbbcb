// The platform's message entry: queued, delivered at the next frame's start before Update, in
// order, to the named object's method; an unknown object is warned about; the device generation.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Device.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/NativeMessages.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Sends messages by object name and checks the frame and the order in which the named methods run.
// Listener records each call in the shared list heard, so the place of "Update" among the entries
// shows on which side of it a message arrived. SetUp empties the list, and the tests that use a
// Listener clear it again after a first step, so that only the frames under test are compared.
std::vector<std::string> heard;

class Listener : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<Listener, MonoBehaviour>& c) {
        c.method("Answer", &Listener::Answer);
        c.method("Echo", &Listener::Echo);
    }
    void Update() override { heard.push_back("Update"); }
    void Answer(const std::string& text) { heard.push_back(name() + ".Answer(" + text + ")"); }
    void Echo(const std::string& text) {
        heard.push_back("Echo(" + text + ")");
        // Sent while messages are being delivered, so it has to wait for the next frame. A
        // receiver that keeps sending to itself therefore cannot hold up the current one.
        NativeMessages::Send(name(), "Answer", "again");
    }
};

class NativeMessagesTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard.clear();
    }
};

TEST_F(NativeMessagesTest, DeliveredInOrderAtTheNextFrameStartBeforeUpdate) {
    GameObject::Create("Prompt")->AddComponent<Listener>();
    Runtime::step();
    heard.clear();
    NativeMessages::Send("Prompt", "Answer", "one");
    // An empty text is still a message of its own: it counts as pending and arrives as "Answer()".
    NativeMessages::Send("Prompt", "Answer", "");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(NativeMessages::pendingCount(), 2u);
    Runtime::step();
    EXPECT_THAT(heard, ElementsAre("Prompt.Answer(one)", "Prompt.Answer()", "Update"));
    EXPECT_EQ(NativeMessages::pendingCount(), 0u);
}

TEST_F(NativeMessagesTest, ASendFromAReceiverWaitsAFrameAndAnUnknownObjectIsWarned) {
    GameObject::Create("Prompt")->AddComponent<Listener>();
    Runtime::step();
    heard.clear();
    LogCapture log;
    NativeMessages::Send("Prompt", "Echo", "x");
    NativeMessages::Send("Nobody", "Answer", "lost");
    Runtime::step();
    EXPECT_THAT(heard, ElementsAre("Echo(x)", "Update"));
    EXPECT_TRUE(log.contains(LogType::Warning, "\"Nobody\""));
    heard.clear();
    Runtime::step();
    EXPECT_THAT(heard, ElementsAre("Prompt.Answer(again)", "Update"));
}

TEST_F(NativeMessagesTest, TheResetDropsWaitingMessagesAndTheGenerationGoesBackToUnknown) {
    // No object called Prompt exists in this test. That does not matter, because sending only
    // queues the message and the reset comes before any frame.
    NativeMessages::Send("Prompt", "Answer", "stale");
    Device::setGeneration(39);
    Runtime::reset();
    EXPECT_EQ(NativeMessages::pendingCount(), 0u);
    EXPECT_EQ(Device::generation(), Device::kUnknownGeneration);
}

}  // namespace
}  // namespace engine

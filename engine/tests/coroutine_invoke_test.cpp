// Invoke and InvokeRepeating by method name in game time, CancelInvoke and IsInvoking.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Calls and coroutine steps write to this one list, so a test can check their order. It outlives
// each test and must be cleared in SetUp.
std::vector<std::string> journal;

class Bell : public MonoBehaviour {
public:
    // Invoke finds methods by the names registered here. Takes is registered as well, so that its
    // refusal comes from its parameter and not from an unknown name.
    static void Describe(reflection::ClassBuilder<Bell, MonoBehaviour>& c) {
        c.method("Ring", &Bell::Ring);
        c.method("Chime", &Bell::Chime);
        c.method("Takes", &Bell::Takes);
    }
    std::vector<float> rings;
    void Ring() {
        rings.push_back(Time::time());
        journal.push_back("Ring");
    }
    void Chime() { journal.push_back("Chime"); }
    void Takes(int) {}
    void Update() override {
        if (coroutineOnce) {
            // The flag is cleared before the start, so one request gives one coroutine however
            // many frames follow.
            coroutineOnce = false;
            StartCoroutine(Tick());
        }
    }
    IEnumerator Tick() {
        co_await nullptr;
        journal.push_back("coroutine");
    }
    bool coroutineOnce = false;
};

class InvokeTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
        bell = GameObject::Create("bell")->AddComponent<Bell>();
    }
    Bell* bell = nullptr;
};

TEST_F(InvokeTest, RepeatingCallsFollowGameTime) {
    bell->InvokeRepeating("Ring", 1.0f, 0.5f);
    EXPECT_TRUE(bell->IsInvoking("Ring"));
    // The calls fall at 1.0, 1.5 and 2.0 s, so two seconds hold three of them, the last right at
    // the end.
    Runtime::runFor(2.0f);
    ASSERT_EQ(bell->rings.size(), 3u);
    EXPECT_NEAR(bell->rings[0], 1.0f, 1e-4f);
    EXPECT_NEAR(bell->rings[1], 1.5f, 1e-4f);
    EXPECT_NEAR(bell->rings[2], 2.0f, 1e-4f);

    // Paused game time holds every call back.
    Time::setTimeScale(0.0f);
    Runtime::runFor(3.0f);
    EXPECT_EQ(bell->rings.size(), 3u);
    Time::setTimeScale(1.0f);
    // The paused three seconds are not made up for. Half a second of game time after them brings
    // just one more call.
    Runtime::runFor(0.5f);
    EXPECT_EQ(bell->rings.size(), 4u);
}

TEST_F(InvokeTest, CancelAndIsInvokingByNameOrAll) {
    EXPECT_FALSE(bell->IsInvoking());
    bell->Invoke("Ring", 0.5f);
    bell->Invoke("Chime", 0.5f);
    EXPECT_TRUE(bell->IsInvoking());
    bell->CancelInvoke("Ring");
    EXPECT_FALSE(bell->IsInvoking("Ring"));
    EXPECT_TRUE(bell->IsInvoking("Chime"));
    Runtime::runFor(1.0f);
    EXPECT_THAT(journal, ElementsAre("Chime"));
    EXPECT_FALSE(bell->IsInvoking()) << "a single call is done once it ran";

    bell->InvokeRepeating("Ring", 0.0f, 0.1f);
    bell->Invoke("Chime", 5.0f);
    bell->CancelInvoke();
    EXPECT_FALSE(bell->IsInvoking());
    // Six seconds pass the moment at which the cancelled five-second call would have come. The
    // journal is not cleared in between, so the single Chime is the earlier one.
    Runtime::runFor(6.0f);
    EXPECT_THAT(journal, ElementsAre("Chime"));
}

TEST_F(InvokeTest, RunsAfterCoroutinesSurvivesDeactivationAndEndsWithTheBehaviour) {
    Runtime::step();
    bell->coroutineOnce = true;
    Runtime::step();  // Update starts the coroutine; it waits a frame
    bell->Invoke("Chime", 0.0f);
    // Both are due in this frame: the coroutine's one-frame wait is over and the Invoke has no
    // delay. The journal shows that the coroutine resumes first.
    Runtime::step();
    EXPECT_THAT(journal, ElementsAre("coroutine", "Chime"));

    journal.clear();
    bell->Invoke("Chime", 0.1f);
    bell->setEnabled(false);
    bell->gameObject()->SetActive(false);
    Runtime::runFor(0.2f);
    EXPECT_THAT(journal, ElementsAre("Chime")) << "pending calls survive disabling and deactivation";

    bell->gameObject()->SetActive(true);
    bell->InvokeRepeating("Chime", 0.1f, 0.1f);
    // Destroy comes before the first repeat is due at 0.1 s, so the journal keeps only the Chime
    // from the step before.
    Object::Destroy(bell);
    Runtime::runFor(1.0f);
    EXPECT_THAT(journal, ElementsAre("Chime"));
}

TEST_F(InvokeTest, MethodsThatCannotBeInvokedAreReported) {
    LogCapture log;
    bell->Invoke("Missing", 0.0f);
    bell->Invoke("Takes", 0.0f);  // Invoke calls parameterless methods only
    Runtime::step(3);
    // One error per bad call, even after three frames: a call that cannot be made is dropped and
    // not tried again.
    EXPECT_EQ(log.count(LogType::Error), 2);
    EXPECT_TRUE(log.contains(LogType::Error, "Trying to Invoke method: Bell.Missing couldn't be called."));
    EXPECT_FALSE(bell->IsInvoking());

    // Clearing the capture lets the next count stand for the zero repeat rate alone.
    log.clear();
    bell->InvokeRepeating("Ring", 0.0f, 0.0f);
    EXPECT_EQ(log.count(LogType::Error), 1) << "a repeat rate of zero would ring every frame forever";
    EXPECT_FALSE(bell->IsInvoking());
}

}  // namespace
}  // namespace engine

// The timer's steady state allocates nothing: records come from the pool, the lists keep their
// capacity, and callbacks made once are copied by reference. Counted with a replaced global
// allocator (counting_allocator.cpp) that counts only while a test asks it to.

#include <memory>

#include <gtest/gtest.h>

#include "counting_allocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_Activity.h"
#include "framework/time/fp_Timer.h"

namespace fp {
namespace {

// Reschedules itself through its own handle every run, the common pattern of a component.
class Pulse : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Pulse, engine::MonoBehaviour>& c) {
        c.method("Beat", &Pulse::Beat);
    }
    void Awake() override { beat = fp_Timer::Callback::Method(this, &Pulse::Beat); }
    void Beat() {
        ++beats;
        fp_Timer::In(0.05f, beat, &handle);
    }
    fp_Timer::Callback beat;
    fp_Timer::Handle handle;
    int beats = 0;
};

class TimerAllocationTest : public engine::testing::EngineTest {};

TEST_F(TimerAllocationTest, SteadyStateAllocatesNothing) {
    {  // the counter is live
        testing::SetCountingAllocations(true);
        auto probe = std::make_unique<int>(1);
        testing::SetCountingAllocations(false);
        ASSERT_EQ(testing::CountedAllocations(), 1);
    }
    auto* pulse = engine::GameObject::Create("pulse")->AddComponent<Pulse>();
    pulse->Beat();
    fp_Timer::Handle repeating;
    int ticks = 0;
    fp_Timer::InRepeat(0.02f, fp_Timer::Callback::Lambda([&] { ++ticks; }), 0, &repeating);
    fp_Activity<> reload("Reload");
    reload.setAutoDuration(0.1f);
    const fp_Timer::Callback restart = fp_Timer::Callback::Lambda([&] { reload.TryStart(); });
    fp_Timer::Handle restartHandle;
    fp_Timer::InRepeat(0.25f, restart, 0, &restartHandle);

    engine::Runtime::step(120);  // pool, list capacities and the loop's own buffers settle
    const int beatsBefore = pulse->beats;
    const int ticksBefore = ticks;
    testing::SetCountingAllocations(true);
    engine::Runtime::step(600);
    testing::SetCountingAllocations(false);
    EXPECT_EQ(testing::CountedAllocations(), 0);
    EXPECT_GT(pulse->beats - beatsBefore, 100);
    EXPECT_GT(ticks - ticksBefore, 200);
    EXPECT_TRUE(repeating.Active());
}

}  // namespace
}  // namespace fp

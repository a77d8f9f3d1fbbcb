// The state machine and its runner: the order of a switch, the history, states without a
// machine's interfaces, enabling again, the runner's pass and routine bookkeeping, its queries,
// and the runner made at start-up.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/statemachine/StateMachine.h"
#include "ai/statemachine/StateMachineRunner.h"
#include "ai/statemachine/tests/AgentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by every Logged state, so the order of entries across several states can be checked. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string> calls;

// Enter, exit and initialise, logged under its label.
class Logged : public StateBehaviourBase, public IStateEnter, public IStateExit, public IStateInitialize {
public:
    void Initialize() override { calls.push_back(label + ".Initialize"); }
    void OnEnter() override { calls.push_back(label + ".OnEnter"); }
    void OnExit() override { calls.push_back(label + ".OnExit"); }
    std::string label;
};
// Adds nothing but a type of its own, so a query for Logged can be asked while a state of a
// derived class is current.
class DerivedLogged : public Logged {};

// Only notifications reach it.
class Passive : public StateBehaviourBase {};

// Counts its updates; may switch its machine to `next` in its update.
class Updating : public StateBehaviourBase, public IStateUpdate {
public:
    void OnUpdate() override {
        ++updates;
        // Runs inside the runner's pass. The count is raised first, so the update that switches
        // away is itself counted.
        if (next) GetComponent<StateMachine>()->SetState(next);
    }
    int updates = 0;
    StateBehaviourBase* next = nullptr;
};

// A routine that counts its frames until stopped.
class Routine : public StateBehaviourBase, public IStateRoutine {
public:
    StateMachine* Machine() const override { return GetComponent<StateMachine>(); }
    engine::IEnumerator Run() override {
        // Counted in the body, so it tells a routine begun anew from one that merely went on.
        ++starts;
        // The loop has no way out of its own: once frames stands still, something outside has
        // stopped the routine.
        while (true) {
            ++frames;
            co_await nullptr;
        }
    }
    int starts = 0;
    int frames = 0;
};

class StateMachineTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        calls.clear();
    }
    // The label reaches Logged states and those derived from it. For the other types the
    // assignment is dropped at compile time, as they have no such member, and the label passed is
    // ignored.
    template <class T>
    static T* Add(engine::GameObject* go, const std::string& label) {
        T* s = go->AddComponent<T>();
        if constexpr (std::is_base_of_v<Logged, T>) s->label = label;
        return s;
    }
};

TEST_F(StateMachineTest, ASwitchExitsEntersAndKeepsTheLast50StatesLeft) {
    engine::GameObject* go = Inactive("Agent");
    auto* a = Add<Logged>(go, "A");
    auto* b = Add<DerivedLogged>(go, "B");
    auto* passive = Add<Passive>(go, "P");
    StateMachine* m = Wake(go, static_cast<StateBehaviourBase*>(a));
    // Both states are initialised although only A is current.
    EXPECT_THAT(calls, ElementsAre("A.Initialize", "B.Initialize")) << "no OnEnter for the state current at enable";
    calls.clear();

    m->SetState(b);
    m->SetState(a);
    EXPECT_THAT(calls, ElementsAre("A.OnExit", "B.OnEnter", "B.OnExit", "A.OnEnter"));
    // The history holds the states left, oldest first: A to B records a, B to A records b. The
    // state now current is not in it.
    EXPECT_THAT(m->History(), ElementsAre(a, b));
    calls.clear();
    // Setting the state that is already current is no switch: no exit, no enter and no entry in
    // the history.
    m->SetState(a);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(m->HistoryCount(), 2);

    m->SetState(b);
    EXPECT_TRUE(m->IsInStateOf<Logged>()) << "a derived state is in its base's state";
    EXPECT_TRUE(m->IsInState(engine::reflection::ClassOf<Logged>()));
    EXPECT_FALSE(m->IsInStateOf<Passive>());
    int exits = 0;
    // a and b have an exit and the passive state has none, hence 2, although only b is current.
    m->ForEachState<IStateExit>([&](IStateExit&) { ++exits; });
    EXPECT_EQ(exits, 2) << "states that are not current as well";
    // An empty function has to be accepted; calling it would throw std::bad_function_call.
    m->ForEachState<IStateExit>(std::function<void(IStateExit&)>());

    m->SetState(passive);  // current, never driven
    // Null is a valid argument and leaves the machine with no current state.
    m->SetState(nullptr);
    EXPECT_FALSE(m->IsInStateOf<StateBehaviourBase>()) << "no state: in none";
    EXPECT_FALSE(m->IsInState(engine::reflection::ClassOf<StateBehaviourBase>()));
    // A frame has to pass without a current state to update.
    engine::Runtime::step();

    // Even i sets a, odd i sets b. Five states were left before the loop (a, b, a, b, passive),
    // and its first switch starts from no state, so 60 switches add 59 more: 64.
    for (int i = 0; i < 60; ++i) m->SetState(i % 2 == 0 ? static_cast<StateBehaviourBase*>(a) : b);
    const std::vector<StateBehaviourBase*> history = m->History();
    ASSERT_EQ(history.size(), 50u);
    // 64 states were left in all; the 50 kept end with the one the last switch left.
    EXPECT_EQ(history.back(), a);
    // The 50 kept entries come from i = 10 to 59, and the switch at i = 10 left b.
    EXPECT_EQ(history.front(), b);
    // With no initial state, a reset clears the current state instead of leaving b in place.
    m->InitialState = nullptr;
    m->ResetToInitial();
    EXPECT_EQ(m->CurrentState.get(), nullptr);
}

TEST_F(StateMachineTest, EnablingAgainResumesTheStateWithoutInitialisingOrEntering) {
    engine::GameObject* go = Inactive("Agent");
    // Never current here. It would log a second Initialize if enabling again initialised the
    // states once more.
    Add<Logged>(go, "A");
    auto* routine = Add<Routine>(go, "R");
    StateMachine* m = Wake(go, static_cast<StateBehaviourBase*>(routine));
    StateMachineRunner* runner = StateMachineRunner::Instance();
    engine::Runtime::step(3);
    EXPECT_EQ(routine->starts, 1);
    const int before = routine->frames;
    m->setEnabled(false);
    EXPECT_FALSE(runner->IsRegistered(m));
    EXPECT_FALSE(runner->HasRoutine(routine));
    engine::Runtime::step(3);
    EXPECT_EQ(routine->frames, before) << "stopped at once";
    calls.clear();
    m->setEnabled(true);
    EXPECT_THAT(calls, IsEmpty());
    // No frame has run since the machine was enabled, so the routine starts within that call, and
    // from its beginning.
    EXPECT_EQ(routine->starts, 2);
    EXPECT_TRUE(runner->IsRegistered(m));
}

TEST_F(StateMachineTest, TheRunnersPassUpdatesEveryMachineWhenOneSwitchesMidPass) {
    std::vector<Updating*> first, second;
    std::vector<StateMachine*> machines;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = Inactive("Agent " + std::to_string(i));
        first.push_back(Add<Updating>(go, "U"));
        second.push_back(Add<Updating>(go, "V"));
        machines.push_back(Wake(go, static_cast<StateBehaviourBase*>(first.back())));
    }
    first[1]->next = second[1];  // switches its machine in its update
    engine::Runtime::step();
    // Machines 2 and 3 come after the one that switches, so a pass upset by the switch would show
    // in their counts.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)]->updates, 1) << i;
    EXPECT_TRUE(machines[1]->IsInStateOf<Updating>());
    EXPECT_EQ(machines[1]->CurrentState.get(), second[1]);
    EXPECT_EQ(second[1]->updates, 0) << "switched to after the snapshot: updated from the next frame";
    engine::Runtime::step();
    EXPECT_EQ(second[1]->updates, 1);
    EXPECT_EQ(first[2]->updates, 2);

    machines[3]->setEnabled(false);
    engine::Runtime::step();
    // The two updates are from the first two frames; the third frame passed the machine by.
    EXPECT_EQ(first[3]->updates, 2) << "a disabled machine is not updated";

    StateMachineRunner* runner = StateMachineRunner::Instance();
    // Four machines were registered and disabling one took it off the list.
    EXPECT_EQ(runner->MachineCount(), 3);
    EXPECT_EQ(runner->Find([](StateMachine& m) { return m.gameObject()->name() == "nobody"; }), nullptr);
    EXPECT_EQ(runner->Find([](StateMachine& m) { return m.gameObject()->name() == "Agent 2"; }), machines[2]);
    // Filled beforehand, so the empty result shows that FindAll clears the list even when given no
    // predicate.
    std::vector<StateMachine*> found{machines[0]};
    runner->FindAll(&found, nullptr);
    EXPECT_THAT(found, IsEmpty());
    runner->FindAll(&found, [](StateMachine&) { return true; });
    EXPECT_THAT(found, ElementsAre(machines[0], machines[1], machines[2])) << "in registration order";
    // Without a list to fill, the call must do nothing; the same holds for ForEach without a
    // function below.
    runner->FindAll(nullptr, [](StateMachine&) { return true; });
    int seen = 0;
    runner->ForEach([&](StateMachine&) { ++seen; });
    runner->ForEach(nullptr);
    EXPECT_EQ(seen, 3);
}

TEST_F(StateMachineTest, ARoutineSwitchStopsTheOldRoutineAndLeavesOneEntry) {
    engine::GameObject* go = Inactive("Agent");
    auto* a = Add<Routine>(go, "A");
    auto* b = Add<Routine>(go, "B");
    StateMachine* m = Wake(go, static_cast<StateBehaviourBase*>(a));
    StateMachineRunner* runner = StateMachineRunner::Instance();
    engine::Runtime::step(2);
    m->SetState(b);
    // Read after the switch and before the next frames, so any further frame of the old routine
    // would show.
    const int aFrames = a->frames;
    engine::Runtime::step(2);
    EXPECT_EQ(a->frames, aFrames);
    EXPECT_GT(b->frames, 0);
    EXPECT_EQ(runner->RoutineCount(), 1);
    EXPECT_TRUE(runner->HasRoutine(b));
    EXPECT_FALSE(runner->HasRoutine(a));

    // A routine state that goes away takes its routine with it.
    engine::Object::DestroyImmediate(b);
    EXPECT_EQ(runner->RoutineCount(), 0);
    // The machine's current state is gone by now, and a frame must still run.
    engine::Runtime::step(2);
}

TEST_F(StateMachineTest, AfterAResetOneRunnerExistsBeforeAnyObjectAndDrivesASceneBuiltBeforeTheFirstFrame) {
    engine::Runtime::reset();
    StateMachineRunner* runner = StateMachineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name(), StateMachineRunner::kObjectName);
    // An object in this scene stays when another scene is loaded, so the runner outlives scene
    // changes.
    EXPECT_EQ(runner->gameObject()->sceneHandle(), engine::detail::kDontDestroyOnLoadScene);
    int runners = 0;
    for (engine::GameObject* go : engine::detail::World::get().gameObjects())
        runners += go->GetComponent<StateMachineRunner>() != nullptr;
    EXPECT_EQ(runners, 1);

    // Built as a scene is: every object wakes at the end, before the first frame.
    engine::detail::World::get().beginDeferredWake();
    engine::GameObject* go = engine::GameObject::Create("Agent");
    auto* u = go->AddComponent<Updating>();
    auto* m = go->AddComponent<StateMachine>();
    // Set while waking is held back, so the machine already has its state when it is enabled in
    // endDeferredWake.
    m->CurrentState = m->InitialState = u;
    engine::detail::World::get().endDeferredWake();
    EXPECT_TRUE(runner->IsRegistered(m));
    engine::Runtime::step();
    EXPECT_EQ(u->updates, 1);

    // The ID is kept because the runner pointer must not be used after the reset. Comparing
    // addresses would prove little, since a new object may be given the old one's memory.
    const int firstId = runner->GetInstanceID();
    engine::Runtime::reset();
    ASSERT_NE(StateMachineRunner::Instance(), nullptr);
    EXPECT_NE(StateMachineRunner::Instance()->GetInstanceID(), firstId) << "a new runner after every reset";
}

}  // namespace
}  // namespace ai::testing

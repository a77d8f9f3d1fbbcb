// Trigger volumes and their chains, timed actions, self-destruction, the platform switch, the
// object menu, lifetimes, the random switch and the trigger relays.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GUIText.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/UtilityNames.h"
#include "utilities/scene/TimedTriggerHelpers.h"
#include "utilities/scene/TriggerActivation.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Runs in frames of 0.1 s unless a test sets its own, so the checks on elapsed time keep clear of
// the exact deadline by a margin.
class TriggerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base SetUp so that nothing done there to the frame delta can override
        // it.
        engine::Runtime::setFrameDelta(0.1f);
    }
    // Relies on a Ref reading as null once its object is destroyed. A raw pointer gives no such
    // sign, so objects that a test expects to lose are held through a Ref.
    static bool Alive(const engine::Ref<GameObject>& go) { return go.get() != nullptr; }
};

// The count runs 3, 2, 1 and reaches 0 on the third entry, which fires; the fourth takes it below
// 0 and does nothing. No collider is needed to count as an entry.
TEST_F(TriggerTest, ACountOfThreeFiresOnTheThirdEntryOnly) {
    GameObject* door = GameObject::Create("Door");
    door->SetActive(false);
    auto* trigger = GameObject::Create("Plate")->AddComponent<TriggerActivator>();
    trigger->target = door;
    trigger->triggerCount = 3;
    for (int entry = 1; entry <= 4; ++entry) {
        trigger->OnTriggerEnter(nullptr);
        EXPECT_EQ(door->activeSelf(), entry == 3) << entry;  // a fourth entry does not fire again
        // Put back after each entry, or the door opened by the third would still be active on the
        // fourth and look like a second firing.
        door->SetActive(false);
    }
}

TEST_F(TriggerTest, ATransformTargetIsNoTargetForAnyAction) {
    // With a target that is a Transform and not a GameObject, each action has to end quietly: no
    // effect on the object behind it and no error in the log.
    for (TriggerAction action : {TriggerAction::BroadcastTrigger, TriggerAction::Replace, TriggerAction::Activate,
                                 TriggerAction::Enable, TriggerAction::Animate, TriggerAction::Deactivate}) {
        // Clears the objects of the previous action, so that each one runs in an empty scene with
        // a log of its own.
        engine::Runtime::reset();
        engine::LogCapture log;
        GameObject* thing = GameObject::Create("Thing");
        thing->SetActive(false);
        auto* trigger = GameObject::Create("Plate")->AddComponent<TriggerActivator>();
        trigger->action = action;
        trigger->target = thing->transform();
        // Given so that Replace has its source, leaving the kind of target as the one thing that
        // can hold it back.
        trigger->source = GameObject::Create("Replacement");
        trigger->FireTrigger();
        engine::Runtime::step();
        engine::Ref<GameObject> kept(thing);
        ASSERT_TRUE(Alive(kept)) << static_cast<int>(action);
        EXPECT_FALSE(thing->activeSelf()) << static_cast<int>(action);
        EXPECT_EQ(log.count(engine::LogType::Error) + log.count(engine::LogType::Exception), 0)
            << static_cast<int>(action);
    }
}

TEST_F(TriggerTest, ARepeatingSelfBroadcastFiresOncePerAttemptAndReachesItsChildren) {
    GameObject* root = GameObject::Create("Chain");
    auto* self = root->AddComponent<TriggerActivator>();
    self->action = TriggerAction::BroadcastTrigger;
    self->repeatTrigger = true;
    GameObject* child = GameObject::Create("Link");
    child->transform()->SetParent(root->transform());
    auto* next = child->AddComponent<TriggerActivator>();
    // The child counts the attempts that reach it: the first broadcast takes it from 2 to 1, the
    // second to 0, where it switches the lamp off.
    next->action = TriggerAction::Deactivate;
    next->triggerCount = 2;
    GameObject* lamp = GameObject::Create("Lamp");
    next->target = lamp;

    // The broadcast also comes back to the sender. Counting that as an attempt would leave -1 here
    // instead of 0, and answering it with another broadcast would never end.
    self->FireTrigger();
    EXPECT_EQ(self->triggerCount, 0) << "its own broadcast coming back is not another attempt";
    EXPECT_EQ(next->triggerCount, 1);
    EXPECT_TRUE(lamp->activeSelf());
    // With repeatTrigger set, an attempt past zero still fires, so the count goes on to -1 and the
    // child gets its second attempt.
    self->FireTrigger();
    EXPECT_EQ(self->triggerCount, -1);
    EXPECT_FALSE(lamp->activeSelf()) << "the child fired on its second attempt";
}

TEST_F(TriggerTest, TimedEntriesActDestroySelfDestructAndDetachChildren) {
    GameObject* on = GameObject::Create("On");
    on->SetActive(false);
    GameObject* off = GameObject::Create("Off");
    engine::Ref<GameObject> doomed(GameObject::Create("Doomed"));
    GameObject* holder = GameObject::Create("Timer");
    // Kept inactive until its entries are filled in, so that its clock starts at the activation
    // below, in step with that of the bomb.
    holder->SetActive(false);
    auto* timed = holder->AddComponent<TimedActivator>();
    timed->entries.entries = {{on, TimedAction::Activate, 1.0f}, {off, TimedAction::Deactivate, 1.0f},
                              {doomed, TimedAction::Destroy, 1.0f}};
    GameObject* bomb = GameObject::Create("Bomb");
    bomb->SetActive(false);
    auto* fuse = bomb->AddComponent<DelayedSelfDestruct>();
    fuse->detachChildren = true;
    // Parented to the bomb, the shard would be destroyed together with it unless the fuse detaches
    // it first.
    engine::Ref<GameObject> shard(GameObject::Create("Shard"));
    shard->transform()->SetParent(bomb->transform());
    engine::Ref<GameObject> bombRef(bomb);

    holder->SetActive(true);
    bomb->SetActive(true);
    // The checks fall at 0.85 s and 1.15 s, each 0.15 s from the one-second mark. That is more
    // than a frame of 0.1 s, so rounding to whole frames cannot carry a check across it.
    engine::Runtime::runFor(0.85f);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_TRUE(Alive(doomed));
    EXPECT_TRUE(Alive(bombRef));
    engine::Runtime::runFor(0.3f);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_FALSE(Alive(doomed));
    EXPECT_FALSE(Alive(bombRef));
    ASSERT_TRUE(Alive(shard)) << "detached before its parent went";
    EXPECT_EQ(shard->transform()->parent(), nullptr);
}

// The test runtime counts as the mobile group, so content meant for Standalone ends up hidden and
// content meant for Mobile shown.
TEST_F(TriggerTest, PlatformContentShowsOnlyOnTheMobileGroup) {
    for (PlatformGroup group : {PlatformGroup::Standalone, PlatformGroup::Mobile}) {
        engine::Runtime::reset();
        GameObject* box = GameObject::Create("Switch");
        box->SetActive(false);
        auto* platform = box->AddComponent<PlatformContentSwitch>();
        platform->showOnlyOn = group;
        platform->childrenOfThisObject = true;
        GameObject* listed = GameObject::Create("Listed");
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(box->transform());
        // A behaviour is switched through its enabled flag, while the listed objects and the
        // children are switched through their active state.
        auto* behaviour = GameObject::Create("Script")->AddComponent<TriggerActivator>();
        platform->content = {listed, nullptr};  // an empty slot is passed over
        platform->behavioursToToggle = {behaviour};
        // The switch does its work on being enabled: the results are read straight away, without a
        // frame in between, so its settings must be complete by now.
        box->SetActive(true);
        const bool shown = group == PlatformGroup::Mobile;
        EXPECT_EQ(listed->activeSelf(), shown);
        EXPECT_EQ(child->activeSelf(), shown);
        EXPECT_EQ(behaviour->enabled(), shown);
    }
}

TEST_F(TriggerTest, TheMenuCyclesItsObjectsAndLabelsTheActiveOne) {
    GameObject* menuObject = GameObject::Create("Menu");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<ActivatorMenu>();
    auto* label = GameObject::Create("Label")->AddComponent<engine::GUIText>();
    menu->label = label;
    for (const char* name : {"Red", "Green", "Blue"}) menu->objects.emplace_back(GameObject::Create(name));
    // Enabling only writes the first object's name into the label. The other objects stay active
    // until the first NextObject call.
    menuObject->SetActive(true);
    EXPECT_EQ(label->text(), "Red");
    EXPECT_TRUE(menu->objects[1]->activeSelf()) << "enabling changes no object";
    // The index goes 0, 1, 2 and back to 0, and each call leaves one object active.
    for (int i = 0; i < 3; ++i) menu->NextObject();
    EXPECT_EQ(menu->activeIndex(), 0);
    // Holds the text written on enabling followed by one for each of the three calls, so a label
    // written twice or skipped would show up here.
    EXPECT_EQ(label->shownTexts(), (std::vector<std::string>{"Red", "Green", "Blue", "Red"}));
    EXPECT_TRUE(menu->objects[0]->activeSelf());
    EXPECT_FALSE(menu->objects[1]->activeSelf());
    EXPECT_FALSE(menu->objects[2]->activeSelf());
}

TEST_F(TriggerTest, LifetimesEndOnTheFirstUpdatePastThemAndDeactivationIsNotReset) {
    engine::Ref<GameObject> destroyed(GameObject::Create("Spark"));
    destroyed->AddComponent<TimedDestroy>();
    GameObject* hidden = GameObject::Create("Flash");
    hidden->AddComponent<TimedDeactivate>();
    // Both components keep their preset lifetime. They must survive this run and be gone within
    // the two frames after it.
    engine::Runtime::runFor(5.05f);
    EXPECT_TRUE(Alive(destroyed));
    EXPECT_TRUE(hidden->activeSelf());
    engine::Runtime::step(2);
    EXPECT_FALSE(Alive(destroyed));
    EXPECT_FALSE(hidden->activeSelf());
    // Reactivating gives no new lifetime: the kept age is already past the limit, so the next
    // update hides the object again. Code that reuses such an object cannot count on a full
    // period.
    hidden->SetActive(true);
    engine::Runtime::step();
    EXPECT_FALSE(hidden->activeSelf()) << "its age is kept";
}

TEST_F(TriggerTest, TheRandomSwitchTurnsOffThenOnAndKeepsItsPeriodsAndItsStateWhenDisabled) {
    // A finer frame than the fixture's, because a period can end only on a frame; the 0.02 s
    // allowed on each bound below is two of these frames.
    engine::Runtime::setFrameDelta(0.01f);
    GameObject* go = GameObject::Create("Blinker");
    go->SetActive(false);
    auto* blinker = go->AddComponent<RandomIntervalSwitch>();
    blinker->isOn = true;
    std::vector<std::pair<bool, float>> events;
    blinker->onTurnOn.AddListener(engine::EventAction<>::Lambda([&] { events.emplace_back(true, engine::Time::time()); }));
    blinker->onTurnOff.AddListener(engine::EventAction<>::Lambda([&] { events.emplace_back(false, engine::Time::time()); }));
    // Both events come within this call, off and then on, although isOn was set beforehand.
    // Listeners are added earlier so as not to miss them.
    go->SetActive(true);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].first);
    EXPECT_TRUE(events[1].first);

    engine::Runtime::runFor(120.0f);
    // The longest cycle is 10 s on and 5 s off, so 120 s hold about eight cycles, or sixteen
    // events on top of the first two.
    ASSERT_GT(events.size(), 10u);
    for (std::size_t i = 2; i < events.size(); ++i) {
        // An event closes the period before it: turning on ends an off period of 2 to 5 s, turning
        // off ends an on period of 4 to 10 s. The loop starts at 2 because the first two events
        // have no period between them.
        const float period = events[i].second - events[i - 1].second;
        EXPECT_NE(events[i].first, events[i - 1].first);
        if (events[i].first) {
            EXPECT_GE(period, 2.0f - 0.02f);  // an off period just ended
            EXPECT_LE(period, 5.0f + 0.02f);
        } else {
            EXPECT_GE(period, 4.0f - 0.02f);
            EXPECT_LE(period, 10.0f + 0.02f);
        }
    }
    while (!blinker->isOn) engine::Runtime::step();
    // Taken while the switch is on, so that disabling has a state to preserve. The 30 s that
    // follow exceed the longest period, so a cycle still running would add an event.
    const std::size_t count = events.size();
    blinker->setEnabled(false);
    engine::Runtime::runFor(30.0f);
    EXPECT_EQ(events.size(), count) << "the cycle stopped";
    EXPECT_TRUE(blinker->isOn) << "disabling does not turn it off";
}

TEST_F(TriggerTest, RelaysPassOnOnlyTheirTagForEnterStayAndExit) {
    // The object's name equals its tag, which lets the recorded lines tell the colliders apart by
    // name.
    auto collider = [](const char* tag) {
        GameObject* go = GameObject::Create(tag);
        go->setTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    };
    engine::Collider* player = collider("Player");
    engine::Collider* enemy = collider("Enemy");
    engine::Collider* pickup = collider("Pickup");
    engine::Collider* other = collider("Untagged");
    struct Case {
        TriggerRelayBase* relay;
        std::vector<engine::Collider*> accepted;
    };
    GameObject* host = GameObject::Create("Relays");
    // The plain relay accepts each collider, even the untagged one. Each accepted list keeps the
    // order in which the colliders are sent below, since the comparison depends on order.
    const std::vector<Case> cases{{host->AddComponent<TriggerRelay>(), {player, enemy, pickup, other}},
                                  {host->AddComponent<PlayerTriggerRelay>(), {player}},
                                  {host->AddComponent<TagTriggerRelayA>(), {enemy}},
                                  {host->AddComponent<TagTriggerRelayB>(), {pickup}}};
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        // The listeners write to this pass's vector by reference, so a relay must not be fired
        // again after its own pass.
        auto record = [&seen](const char* what) {
            return engine::EventAction<engine::Collider*>::Lambda(
                [&seen, what](engine::Collider* col) { seen.push_back(std::string(what) + col->name()); });
        };
        c.relay->onEnter.AddListener(record("enter "));
        c.relay->onStay.AddListener(record("stay "));
        c.relay->onExit.AddListener(record("exit "));
        std::vector<std::string> expected;
        for (engine::Collider* col : {player, enemy, pickup, other}) {
            c.relay->OnTriggerEnter(col);
            c.relay->OnTriggerStay(col);
            c.relay->OnTriggerExit(col);
        }
        // Three lines for each accepted collider: twelve for the plain relay and three for each of
        // the others.
        for (engine::Collider* col : c.accepted)
            for (const char* what : {"enter ", "stay ", "exit "}) expected.push_back(what + col->name());
        EXPECT_EQ(seen, expected) << c.accepted.size();
    }
}

TEST_F(TriggerTest, OnlyThePlayerDestroysTheListedObjects) {
    GameObject* gate = GameObject::Create("Gate");
    auto* destroyer = gate->AddComponent<DestroyOnPlayerEnter>();
    engine::Ref<GameObject> wall(GameObject::Create("Wall"));
    destroyer->objectsToDestroy.emplace_back(wall);
    // An empty slot must not stop the destruction of the rest.
    destroyer->objectsToDestroy.emplace_back(nullptr);
    engine::Ref<GameObject> gateRef(gate);
    GameObject* visitor = GameObject::Create("Visitor");
    // The visitor has a collider but not the player's tag, so the wall stays and the same gate can
    // be used for the hero.
    destroyer->OnTriggerEnter(visitor->AddComponent<engine::BoxCollider>());
    engine::Runtime::step();
    EXPECT_TRUE(Alive(wall));
    GameObject* hero = GameObject::Create("Hero");
    hero->setTag(std::string(names::kPlayerTag));
    destroyer->OnTriggerEnter(hero->AddComponent<engine::BoxCollider>());
    engine::Runtime::step();
    EXPECT_FALSE(Alive(wall));
    // The gate itself goes as well, together with the objects it lists.
    EXPECT_FALSE(Alive(gateRef));
}

}  // namespace
}  // namespace utilities::testing

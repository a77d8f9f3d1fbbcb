// The effect controller: switching registered parts on their own delays, its events, what it
// does to the effect after a collision, restoring on re-enable, and finding it from satellites.

#include <gtest/gtest.h>

#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Runtime;

// Holds an effect root with a controller and two child parts, A and B. Tests register the parts,
// call HandleCollision() directly instead of going through physics, and then run the clock past
// the delays. SetUp() runs no frame, so a test can still set the controller's mode before its
// first one.
class EffectControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Effect");
        controller = root->AddComponent<EffectController>();
        a = child("A");
        b = child("B");
    }
    // Parts hang below the root, so switching the root off hides them too. The tests read
    // activeSelf(), which ignores the parent's state and so shows just what was done to the part
    // itself.
    GameObject* child(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(root->transform());
        return o;
    }
    int listen() {
        controller->AddCollisionEnterHandler(
            CollisionHandler::Lambda([this](engine::Object*, const CollisionInfo&) { ++collisions; }));
        return 0;
    }
    GameObject* root = nullptr;
    EffectController* controller = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    int collisions = 0;
};

TEST_F(EffectControllerTest, ByDefaultACollisionSwitchesThePartsAndTellsListenersWhileTheEffectStays) {
    controller->AddDeactivateOnCollision(a, 0.5f);
    controller->AddActivateOnCollision(b, 0.5f);
    // B starts switched off, otherwise its activation could not be seen.
    b->SetActive(false);
    listen();
    Runtime::step();
    controller->HandleCollision(CollisionInfo());
    EXPECT_EQ(collisions, 1);  // raised inside the call, before anything switched
    EXPECT_TRUE(a->activeSelf());
    Runtime::runFor(0.6f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Far beyond the part delays: with afterCollision left at its default, the effect itself is
    // neither switched off nor destroyed.
    Runtime::runFor(12.0f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(root->isDestroyed());
}

TEST_F(EffectControllerTest, EachEntrySwitchesAfterItsOwnDelayAndEveryCollisionSchedulesThemAgain) {
    // The longer delay is registered first, so an implementation that fired in registration order
    // would fail. At 1.1 s B alone is off; at 3.1 s both are, and nothing is pending.
    controller->AddDeactivateOnCollision(a, 3.0f);
    controller->AddDeactivateOnCollision(b, 1.0f);
    Runtime::step();
    for (int round = 0; round < 2; ++round) {
        // The parts are switched back on by hand, without re-enabling the effect. The second round
        // therefore shows that entries stay registered after their timers have fired.
        a->SetActive(true);
        b->SetActive(true);
        controller->HandleCollision(CollisionInfo());
        Runtime::runFor(1.1f);
        EXPECT_TRUE(a->activeSelf()) << round;
        EXPECT_FALSE(b->activeSelf()) << round;
        Runtime::runFor(2.0f);
        EXPECT_FALSE(a->activeSelf()) << round;
        EXPECT_EQ(controller->pendingSwitches(), 0);
    }
}

TEST_F(EffectControllerTest, DeactivateModeSchedulesOneSelfDeactivationPerEnable) {
    controller->afterCollision = AfterCollisionMode::Deactivate;
    controller->deactivateDelay = 1.0f;
    int deactivated = 0;
    // The handler holds the counter by reference, so the counter has to outlive the raises. The
    // sender is the controller component, not its game object.
    controller->AddDeactivatedHandler(DeactivatedHandler::Lambda([&](engine::Object* sender, const EventArgs&) {
        EXPECT_EQ(sender, controller);
        ++deactivated;
    }));
    Runtime::step();
    controller->HandleCollision(CollisionInfo());
    Runtime::runFor(0.5f);
    // This collision comes while the first deactivation is still pending and must not move it: the
    // effect is off at 1.1 s, whereas a restarted timer would run until 1.5 s.
    controller->HandleCollision(CollisionInfo());
    Runtime::runFor(0.6f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(deactivated, 1);
    // A second timer, had the second collision started one, would fire in this stretch and raise
    // the count to 2.
    Runtime::runFor(2.0f);
    EXPECT_EQ(deactivated, 1);

    root->SetActive(true);
    // Enabling clears the once-per-enable mark, so the next collision can schedule a deactivation
    // again.
    EXPECT_FALSE(controller->selfDeactivationScheduled());
    controller->HandleCollision(CollisionInfo());
    Runtime::runFor(1.1f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(deactivated, 2);
}

TEST_F(EffectControllerTest, DestroyModesDestroyAfterTheirDelay) {
    // DestroyAfterDelay: from start-up, with no collision, once; a re-enable starts no timer.
    controller->afterCollision = AfterCollisionMode::DestroyAfterDelay;
    controller->destroyDelay = 2.0f;
    // The reference turns false once the object is destroyed; the raw pointer could not be tested
    // after that.
    engine::Ref<GameObject> effect(root);
    Runtime::step();
    Runtime::runFor(1.0f);
    // Switched off and on at 1.0 s. The effect is still there at 1.9 s and gone at 2.1 s, so this
    // timer outlives a disable and is not restarted; a fresh one would last until 3.0 s.
    root->SetActive(false);
    root->SetActive(true);
    Runtime::runFor(0.9f);
    EXPECT_TRUE(effect);
    Runtime::runFor(0.2f);
    EXPECT_FALSE(effect);

    // Destroy: only after a collision.
    GameObject* other = GameObject::Create("Other");
    auto* c = other->AddComponent<EffectController>();
    c->afterCollision = AfterCollisionMode::Destroy;
    c->destroyDelay = 1.0f;
    engine::Ref<GameObject> kept(other);
    // Three times the delay passes without a collision, to show that this mode starts no timer at
    // start-up.
    Runtime::runFor(3.0f);
    ASSERT_TRUE(kept);
    c->HandleCollision(CollisionInfo());
    Runtime::runFor(1.1f);
    EXPECT_FALSE(kept);
}

TEST_F(EffectControllerTest, ReenablingRestoresBothListsAndLosesTheTimersOfTheLastEnable) {
    controller->AddDeactivateOnCollision(a, 0.2f);
    controller->AddActivateOnCollision(b, 0.2f);
    b->SetActive(false);
    Runtime::step();
    controller->HandleCollision(CollisionInfo());
    Runtime::runFor(0.3f);
    ASSERT_FALSE(a->activeSelf());
    ASSERT_TRUE(b->activeSelf());

    root->SetActive(false);
    // The lists are undone inside this call, since no frame runs before the checks: A, which was
    // to go off, is on again, and B is off.
    root->SetActive(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // A collision whose timers have not fired when the effect is disabled switches nothing later.
    controller->HandleCollision(CollisionInfo());
    // The effect is disabled in the same frame as the collision, with both 0.2 s timers pending.
    // Running 0.5 s afterwards would expose one that had survived.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(controller->pendingSwitches(), 0);
    Runtime::runFor(0.5f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(EffectControllerTest, TheHundredAndFirstRegistrationIsRefusedWithOneError) {
    engine::LogCapture log;
    // The same part fills the whole list: duplicates are accepted and each takes a slot.
    for (int i = 0; i < EffectController::kListCapacity; ++i) ASSERT_TRUE(controller->AddDeactivateOnCollision(a, 1.0f));
    EXPECT_FALSE(controller->AddDeactivateOnCollision(b, 1.0f));
    EXPECT_EQ(controller->deactivateCount(), EffectController::kListCapacity);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    // The activation list has its own capacity, so a full deactivation list does not block it.
    EXPECT_TRUE(controller->AddActivateOnCollision(b, 1.0f));
    EXPECT_EQ(controller->activateCount(), 1);
}

TEST_F(EffectControllerTest, ATimerWhoseEntryWasDestroyedLogsAndTheOthersStillSwitch) {
    GameObject* c = child("C");
    controller->AddDeactivateOnCollision(a, 0.1f);
    controller->AddDeactivateOnCollision(b, 0.2f);
    controller->AddDeactivateOnCollision(c, 0.3f);
    Runtime::step();
    // Destroyed at once, after registration, so the list still has an entry for A when the
    // collision schedules its timers.
    engine::Object::DestroyImmediate(a);
    engine::LogCapture log;
    controller->HandleCollision(CollisionInfo());
    // Passes all three delays. A's timer comes first and logs the single error; B and C, due after
    // it, must still be switched off.
    Runtime::runFor(0.4f);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(EffectControllerTest, HandlersMayLeaveDuringARaiseAndDestroyedTargetsAreSkipped) {
    int first = 0, second = 0;
    const CollisionHandler secondHandler =
        CollisionHandler::Lambda([&](engine::Object*, const CollisionInfo&) { ++second; });
    // Declared before it is assigned because the lambda has to name the handler in order to remove
    // it. It is captured by reference, so it must stay alive for as long as the controller may
    // raise the event.
    CollisionHandler firstHandler;
    firstHandler = CollisionHandler::Lambda([&](engine::Object*, const CollisionInfo&) {
        ++first;
        controller->RemoveCollisionEnterHandler(firstHandler);
        // The second handler is removed before its turn, yet still runs in this raise and is gone
        // from the next one.
        controller->RemoveCollisionEnterHandler(secondHandler);
    });
    controller->AddCollisionEnterHandler(firstHandler);
    controller->AddCollisionEnterHandler(secondHandler);
    GameObject* listener = GameObject::Create("Listener");
    int targeted = 0;
    controller->AddCollisionEnterHandler(
        CollisionHandler::Lambda(listener, [&](engine::Object*, const CollisionInfo&) { ++targeted; }));

    controller->HandleCollision(CollisionInfo());  // the raise runs the list it began with
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(targeted, 1);
    // Destroyed immediately, so the listener is already gone when the next collision is raised in
    // the same frame.
    engine::Object::DestroyImmediate(listener);
    controller->HandleCollision(CollisionInfo());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(targeted, 1);
}

// Adds nothing of its own; it gives the search a component to start from.
struct Satellite : engine::MonoBehaviour {};

TEST_F(EffectControllerTest, SatellitesFindTheControllerAtTheFirstAncestorWhoseSubtreeHoldsIt) {
    // A root finds nothing, even with a controller on itself.
    EXPECT_EQ(FindEffectController(*root->AddComponent<Satellite>()), nullptr);
    // Two levels below: found at the first ancestor.
    GameObject* deep = GameObject::Create("Deep");
    // Deep sits under A, whose subtree has no controller, so the search has to climb on to the
    // root.
    deep->transform()->SetParent(a->transform());
    EXPECT_EQ(FindEffectController(*deep->AddComponent<Satellite>()), controller);
    // A controller on a sibling's subtree is found at the shared parent.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    left->transform()->SetParent(holder->transform());
    right->transform()->SetParent(holder->transform());
    auto* sibling = right->AddComponent<EffectController>();
    EXPECT_EQ(FindEffectController(*left->AddComponent<Satellite>()), sibling);
    // Inactive objects are not searched.
    right->SetActive(false);
    // Left's satellite is the one added above. With Right switched off, Holder's subtree offers no
    // controller, and Left has no other ancestor to try.
    EXPECT_EQ(FindEffectController(*left->GetComponent<Satellite>()), nullptr);
}

}  // namespace
}  // namespace effects

// Copies of the components that wait on the timer through handles: a copy made while its
// original waits holds no share in the original's pending event. Cancelling or scheduling
// through the copy's handle, as the copy's own paths do, leaves the original's to run at its
// time.

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "combat/firstperson/fp_FirstPersonWeaponReloader.h"
#include "combat/firstperson/fp_FirstPersonWeaponThrower.h"
#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/time/fp_DelayedDestroy.h"
#include "framework/time/fp_Timer.h"
#include "inventory/interactables/fp_ClimbInteractable.h"
#include "inventory/interactables/fp_GrabInteractable.h"
#include "inventory/interactables/fp_HealthPickup.h"
#include "inventory/interactables/fp_MovingPlatform.h"
#include "inventory/interactables/fp_SweepingTurret.h"
#include "inventory/interactables/fp_TimedStatePickup.h"
#include "inventory/interactables/fp_Turret.h"
#include "player/fp_InteractManager.h"
#include "player/fp_Uncopied.h"
#include "player/touch/fp_TouchLookPad.h"

namespace fp::testing {
namespace {

using engine::GameObject;

// One handle of one component class.
struct Member {
    // Shown by SCOPED_TRACE, so a failure inside the loop tells which class and handle it belongs
    // to.
    std::string name;
    std::function<engine::Component*(GameObject*)> add;
    // Returns a reference to the live handle inside the given component, not a copy of it, so the
    // same function reaches the original's handle and the copy's.
    std::function<fp_Timer::Handle&(engine::Component*)> handle;
};

// The two overloads bring a plain handle and a wrapped one to the same reference type, which lets
// Of take a pointer to either kind of member.
fp_Timer::Handle& HandleOf(fp_Timer::Handle& handle) { return handle; }
fp_Timer::Handle& HandleOf(fp_Uncopied<fp_Timer::Handle>& handle) { return handle.value; }

// C is the class added; the member may be its base's. A plain handle is one whose class's own
// copy constructor leaves it out.
template <class C, class Base, class H>
Member Of(std::string name, H Base::*member) {
    // The member pointer is captured by value, so the row stays usable after Of returns. The
    // static_cast is unchecked: the component passed in must really be a C, which holds for what
    // add returns and for the copy, whose exact type the test compares first.
    return {std::move(name), [](GameObject* go) -> engine::Component* { return go->AddComponent<C>(); },
            [member](engine::Component* c) -> fp_Timer::Handle& { return HandleOf(static_cast<C*>(c)->*member); }};
}

class TimerCopyTest : public engine::testing::EngineTest {};

TEST_F(TimerCopyTest, ACopyMadeWhileItsOriginalWaitsHasNoShareInItsEvent) {
    // Only the class is spelled out in each row; Base and H are deduced from the member pointer,
    // which is how a handle declared in a base class fits. A class with several handles gets a row
    // for each, and each row builds its own object.
    const std::vector<Member> members = {
        Of<fp_DelayedDestroy>("DelayedDestroy.DestroyTimer", &fp_DelayedDestroy::DestroyTimer),
        Of<fp_Weapon>("Weapon.ThirdPersonModelTimer", &fp_Weapon::ThirdPersonModelTimer),
        Of<fp_WeaponHandler>("WeaponHandler.ReservedTimer", &fp_WeaponHandler::ReservedTimer),
        Of<fp_WeaponHandler>("WeaponHandler.PostSwitchTimer", &fp_WeaponHandler::PostSwitchTimer),
        Of<fp_WeaponHandler>("WeaponHandler.AttackStateTimer", &fp_WeaponHandler::AttackStateTimer),
        Of<fp_WeaponHandler>("WeaponHandler.SpareTimer", &fp_WeaponHandler::SpareTimer),
        Of<fp_FirstPersonWeaponThrower>("Thrower.ThrowTimer", &fp_FirstPersonWeaponThrower::ThrowTimer),
        Of<fp_FirstPersonWeaponThrower>("Thrower.NextWeaponTimer", &fp_FirstPersonWeaponThrower::NextWeaponTimer),
        Of<fp_FirstPersonWeaponThrower>("Thrower.ReadyTimer", &fp_FirstPersonWeaponThrower::ReadyTimer),
        Of<fp_FirstPersonWeaponThrower>("Thrower.ThirdPersonReadyTimer",
                                        &fp_FirstPersonWeaponThrower::ThirdPersonReadyTimer),
        Of<fp_FirstPersonWeaponReloader>("Reloader.ReloadGestureTimer",
                                         &fp_FirstPersonWeaponReloader::ReloadGestureTimer),
        Of<fp_HealthPickup>("Pickup.RespawnTimer", &fp_HealthPickup::RespawnTimer),
        Of<fp_TimedStatePickup>("TimedStatePickup.StateTimer", &fp_TimedStatePickup::StateTimer),
        Of<fp_Turret>("Turret.ScanTimer", &fp_Turret::ScanTimer),
        Of<fp_SweepingTurret>("SweepingTurret.ResumeTimer", &fp_SweepingTurret::ResumeTimer),
        Of<fp_ClimbInteractable>("Climb.SoundTimer", &fp_ClimbInteractable::SoundTimer),
        Of<fp_GrabInteractable>("Grab.BusyTimer", &fp_GrabInteractable::BusyTimer),
        Of<fp_MovingPlatform>("MovingPlatform.ReturnTimer", &fp_MovingPlatform::ReturnTimer),
        Of<fp_TouchLookPad>("TouchLookPad.AutoLevelTimer", &fp_TouchLookPad::AutoLevelTimer),
        Of<fp_InteractManager>("InteractManager.ShowTextTimer", &fp_InteractManager::ShowTextTimer),
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        // Asleep, so that only the handles are in play.
        GameObject* go = GameObject::Create("Original");
        go->SetActive(false);
        engine::Component* original = m.add(go);
        int originalRuns = 0, copyRuns = 0;
        // The event has to be pending before Instantiate runs, or the copy would be made from an
        // idle handle and the test would show nothing.
        fp_Timer::In(0.5f, fp_Timer::Callback::Lambda([&] { ++originalRuns; }), &m.handle(original));
        GameObject* copyObject = engine::Object::Instantiate(go);
        engine::Component* copy = nullptr;
        // The copied object may carry other components, so the match is on the exact dynamic type;
        // a base or derived class does not count.
        for (engine::Component* c : copyObject->GetComponents<engine::Component>())
            if (typeid(*c) == typeid(*original)) copy = c;
        ASSERT_NE(copy, nullptr);
        fp_Timer::Handle& own = m.handle(copy);
        EXPECT_FALSE(own.Active());
        // Were the event shared, this cancel would end the original's wait: its handle would read
        // inactive below and originalRuns would stay 0.
        own.Cancel();
        // Due at 0.2 s, ahead of the original's 0.5 s, so the copy's event comes and goes while
        // the original still waits.
        fp_Timer::In(0.2f, fp_Timer::Callback::Lambda([&] { ++copyRuns; }), &own);
        EXPECT_TRUE(m.handle(original).Active());
        // Passes both due times, so a count of exactly 1 means neither event was lost or run
        // twice. Both lambdas hold references to this iteration's counters and so must have run
        // before it ends.
        engine::Runtime::runFor(0.7f);
        EXPECT_EQ(originalRuns, 1);
        EXPECT_EQ(copyRuns, 1);
        engine::Object::Destroy(go);
        engine::Object::Destroy(copyObject);
        // Destroy is deferred, unlike DestroyImmediate; the step lets it finish before the next
        // row begins.
        engine::Runtime::step(1);
    }
}

}  // namespace
}  // namespace fp::testing

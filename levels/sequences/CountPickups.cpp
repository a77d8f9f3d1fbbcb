/*
 * Lowers shared counts as items are collected and lets the holders of the counts act on the new
 * values. The counts are static, so all instances of a holder and all pickups work on the same
 * integer. CollectFiveController and TripleCountGate compare their count on every Update, while
 * FourCountSwitchPickup tests it in the call that lowers it. TwoStepProgress counts upwards
 * instead and uses its value to keep two steps in order.
 */
#include "levels/sequences/CountPickups.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/device/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/FrameHooks.h"
#include "levels/LevelNames.h"
#include "levels/LevelSteps.h"
#include "levels/sequences/CountedSequences.h"
#include "shell/rules/ProgressFlags.h"

namespace game {

using engine::MonoBehaviour;

namespace {

// The constant exists for its initializer, which registers the reset while static objects are set
// up; the comma operator then yields true. A count added to this file needs its own line in the
// lambda. The pending flags of CollectFiveController belong to each instance and are not touched
// here.
const bool joinedReset = (engine::detail::FrameHooks::AddReset([] {
                              CollectFiveController::Count = CollectFiveController::kInitialCount;
                              TwoStepProgress::Progress = TwoStepProgress::kInitialProgress;
                              TripleCountGate::Count = TripleCountGate::kInitialCount;
                              NineCountGate::Count = NineCountGate::kInitialCount;
                          }),
                          true);

// The scene object of that name, or the null-reference error naming it.
engine::GameObject& FindNamed(std::string_view name) {
    engine::GameObject* found = engine::GameObject::Find(name);
    // Unset must not return, since the next line dereferences the pointer.
    if (!found) steps::Unset("the scene object '" + std::string(name) + "'");
    return *found;
}

}  // namespace

void CollectFiveController::Describe(engine::reflection::ClassBuilder<CollectFiveController, MonoBehaviour>& c) {
    c.staticField("Count", &CollectFiveController::Count);
    c.field("secondPlace", &CollectFiveController::secondPlace);
    c.field("firstPlace", &CollectFiveController::firstPlace);
    c.field("pendingAt4", &CollectFiveController::pendingAt4);
    c.field("pendingAt0", &CollectFiveController::pendingAt0);
    c.field("marker", &CollectFiveController::marker);
    c.field("finalClip", &CollectFiveController::finalClip);
    c.field("finalSource", &CollectFiveController::finalSource);
    c.method("ResetCounter", &CollectFiveController::ResetCounter);
    c.method("Poll", &CollectFiveController::Poll);
}

void CollectFiveController::Awake() { ResetCounter(); }

void CollectFiveController::Update() { Poll(); }

// Restores the count but not pendingAt4 and pendingAt0: a stage that has already run on this
// component does not run again after a later call.
void CollectFiveController::ResetCounter() {
    engine::Screen::setLockCursor(true);
    engine::Cursor::setVisible(false);
    Count = kInitialCount;
}

void CollectFiveController::Poll() {
    if (Count == 5) {
        GAME_HIDE(marker);
        // An unset firstPlace is tolerated and leaves the marker where it is, unlike secondPlace
        // below, which is required. The marker itself is used directly because GAME_HIDE has
        // already ended the call if it is unset.
        if (engine::Transform* place = firstPlace.get()) marker->transform()->setPosition(place->position());
    }
    // Reached or passed, each once: several collects in one frame still run both stages, in order;
    // a stage that fails is not tried again, so it holds back no later one.
    if (Count <= 4 && pendingAt4) {
        // Cleared before the work, so an error in the next lines cannot bring the stage back. Such
        // an error also ends this Poll, and the final stage then gets its turn on the next Update.
        // If the count drops from 5 to 0 between two polls, one call moves and shows the marker,
        // then removes the barrier.
        pendingAt4 = false;
        // Moved before it is shown, so the marker does not appear at its old place first.
        steps::Need(marker, "marker").transform()->setPosition(steps::Need(secondPlace, "secondPlace").position());
        GAME_SHOW(marker);
    }
    if (Count <= 0 && pendingAt0) {
        pendingAt0 = false;
        // Comes before the sound: if no barrier is found, finalClip is not played either.
        engine::Object::DestroyImmediate(&FindNamed(level_names::kCollectBarrierName));
        steps::PlaySource(finalSource, finalClip, "finalSource");
    }
}

void CollectFiveItem::Describe(engine::reflection::ClassBuilder<CollectFiveItem, MonoBehaviour>& c) {
    c.field("item", &CollectFiveItem::item);
    c.field("pickupClip", &CollectFiveItem::pickupClip);
    c.field("pickupSource", &CollectFiveItem::pickupSource);
    c.method("Poll", &CollectFiveItem::Poll);
    c.method("Collect", &CollectFiveItem::Collect);
}

void CollectFiveItem::Update() { Poll(); }

void CollectFiveItem::Poll() {
    const engine::GameObject& collector = FindNamed(level_names::kCollectorName);
    // The distance is taken from this component's own transform, not from item, and the comparison
    // is strict: 9.9 units collects, exactly 10 does not.
    if (engine::Vector3::Distance(transform()->position(), collector.transform()->position()) < kReach) Collect();
}

// The sound comes first, so if that step fails, the count and the item are unchanged and the next
// Update tries again. Once the count is lowered, removing the item is what stops the same item
// from counting twice.
void CollectFiveItem::Collect() {
    steps::PlaySource(pickupSource, pickupClip, "pickupSource");
    --CollectFiveController::Count;
    // At once, though it is usually this very object: nothing of this component runs after it.
    engine::Object::DestroyImmediate(&steps::Need(item, "item"));
}

void TwoStepProgress::Describe(engine::reflection::ClassBuilder<TwoStepProgress, MonoBehaviour>& c) {
    c.staticField("Progress", &TwoStepProgress::Progress);
    c.field("firstObject", &TwoStepProgress::firstObject);
    c.field("secondObject", &TwoStepProgress::secondObject);
    c.method("ResetCounter", &TwoStepProgress::ResetCounter);
    c.method("FirstStep", &TwoStepProgress::FirstStep);
    c.method("SecondStep", &TwoStepProgress::SecondStep);
}

void TwoStepProgress::Awake() { ResetCounter(); }

void TwoStepProgress::ResetCounter() { Progress = kInitialProgress; }

// Progress goes from 0 to 1 here and from 1 to 3 in SecondStep. The object is shown before the
// value changes, so a failing show leaves the step open for another call.
void TwoStepProgress::FirstStep() {
    if (Progress != 0) return;
    GAME_SHOW(firstObject);
    Progress += 1;
}

void TwoStepProgress::SecondStep() {
    // A call that comes before FirstStep is dropped, not remembered; it has to be made again
    // afterwards.
    if (Progress != 1) return;
    GAME_SHOW(secondObject);
    // Leaves 3, which matches neither guard, so both steps stay closed until Progress is reset.
    Progress += 2;
}

void TripleCountGate::Describe(engine::reflection::ClassBuilder<TripleCountGate, MonoBehaviour>& c) {
    c.staticField("Count", &TripleCountGate::Count);
    c.field("heldHidden", &TripleCountGate::heldHidden);
    c.field("gateActive", &TripleCountGate::gateActive);
    c.method("ResetCounter", &TripleCountGate::ResetCounter);
    c.method("Poll", &TripleCountGate::Poll);
}

void TripleCountGate::Awake() { ResetCounter(); }

void TripleCountGate::Update() { Poll(); }

void TripleCountGate::ResetCounter() { Count = kInitialCount; }

void TripleCountGate::Poll() {
    // At 0 or below the gate merely stops hiding: the object keeps its state, and if other code
    // shows it, it now stays shown.
    if (gateActive && Count >= 1 && Count <= 3) GAME_HIDE(heldHidden);
}

void NineCountGate::Describe(engine::reflection::ClassBuilder<NineCountGate, MonoBehaviour>& c) {
    c.staticField("Count", &NineCountGate::Count);
    c.method("ResetCounter", &NineCountGate::ResetCounter);
}

void NineCountGate::Awake() { ResetCounter(); }

void NineCountGate::ResetCounter() { Count = kInitialCount; }

void FourCountSwitchPickup::Describe(engine::reflection::ClassBuilder<FourCountSwitchPickup, MonoBehaviour>& c) {
    using S = FourCountSwitchPickup;
    c.field("item", &S::item);
    // No names are passed, so only the position in this list tells the nine references apart; keep
    // them in order.
    steps::DescribeNumbered(c, &S::reference1, &S::reference2, &S::reference3, &S::reference4, &S::reference5,
                            &S::reference6, &S::reference7, &S::reference8, &S::reference9);
    c.method("Operate", &S::Operate);
}

void FourCountSwitchPickup::Operate() {
    // Compares the value after lowering: going from 2 to 1 switches the objects, going from 3 to 2
    // or from 1 to 0 does not. FourCountTick lowers the same count, and if a tick makes it 1, no
    // pickup switches.
    if (--CountdownHider::Count == 1) {
        GAME_HIDE(reference1);
        GAME_SHOW(reference2);
        GAME_HIDE(reference3);
        GAME_HIDE(reference4);
        GAME_SHOW(reference5);
        GAME_HIDE(reference6);
        GAME_SHOW(reference7);
        GAME_SHOW(reference8);
        GAME_SHOW(reference9);
    }
    // Runs for every count value, but an unset reference above ends the call before the item is
    // hidden.
    GAME_HIDE(item);
}

template <class D>
void ItemPickup<D>::Describe(engine::reflection::ClassBuilder<D, MonoBehaviour>& c) {
    c.field("item", &D::item);
    c.method("Operate", &D::Operate);
}

// Count() returns a reference, so the decrement changes the holder's own static integer and not a
// copy.
template <class D>
void ItemPickup<D>::Operate() {
    --D::Count();
    GAME_HIDE(item);
}

// The template bodies are defined in this source file, so a new pickup type needs its own
// instantiation line here, or its users will not link.
template class ItemPickup<FiveCountPickup>;
template class ItemPickup<NineCountPickup>;
template class ItemPickup<StepCountPickup>;

int& FiveCountPickup::Count() { return CountdownReveal::Count; }
int& NineCountPickup::Count() { return NineCountGate::Count; }
int& StepCountPickup::Count() { return StepCountdownSequence::Count; }

template <class D>
void CountTick<D>::Describe(engine::reflection::ClassBuilder<D, MonoBehaviour>& c) {
    c.method("Operate", &D::Operate);
}

// Has no item and no guard, so repeated calls keep lowering the count, below zero as well.
template <class D>
void CountTick<D>::Operate() {
    --D::Count();
}

template class CountTick<FourCountTick>;
template class CountTick<NineCountTick>;

int& FourCountTick::Count() { return CountdownHider::Count; }
// The same integer that NineCountPickup lowers: from 9, two pickups and one tick leave 6.
int& NineCountTick::Count() { return NineCountGate::Count; }

}  // namespace game

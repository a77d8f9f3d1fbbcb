/*
 * Turns touches into answers for code that polls an action. Touch events record the finger, a
 * pulse and a pending release; the query that fits the mode reads that state and uses it up.
 * Queries are added to the input manager's tables on enable, once started, and removed on disable.
 * A callbacks-only button has its queries answer false.
 */
#include "player/touch/fp_TouchButton.h"

#include "engine/coroutines/Waits.h"
#include "engine/physics/BoxCollider.h"
#include "player/fp_PlayerNames.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

void fp_TouchButton::Describe(engine::reflection::ClassBuilder<fp_TouchButton, fp_TouchControl>& c) {
    using C = fp_TouchButton;
    c.requireComponent<engine::BoxCollider>();
    c.field("CancelOnSlideOff", &C::CancelOnSlideOff);
    c.field("CaptureOnSlideOn", &C::CaptureOnSlideOn);
    c.field("Action", &C::Action);
    c.field("Mode", &C::Mode);
    c.method("TouchesMoved", &C::TouchesMoved);
    c.method("HeldQuery", &C::HeldQuery);
    c.method("DownQuery", &C::DownQuery);
    c.method("UpQuery", &C::UpQuery);
}

// query_ and registered_ are left out: they stand for this object's own entry in a table, and a
// copy makes its own when it registers.
fp_TouchButton::fp_TouchButton(const fp_TouchButton& other)
    : fp_TouchControl(other),
      CancelOnSlideOff(other.CancelOnSlideOff),
      CaptureOnSlideOn(other.CaptureOnSlideOn),
      Action(other.Action),
      Mode(other.Mode) {}

void fp_TouchButton::Start() {
    // Decided before the base Start runs, so that code it reaches sees the flag; a later change of
    // Action does not update it.
    CallbacksOnly = Action == names::kCallbacksOnly;
    fp_TouchControl::Start();
}

void fp_TouchButton::OnEnable() {
    if (!Started) return;
    fp_TouchControl::OnEnable();
    Register();
}

void fp_TouchButton::OnDisable() {
    fp_TouchControl::OnDisable();
    Unregister();
}

// Besides picking the table this rebuilds query_ for the mode, which Register and Unregister rely
// on. Both go by the current Mode and Action, so neither may change while registered, or the
// handler stays behind in the old entry.
fp_MobileInputManager::ButtonHandlers* fp_TouchButton::Table() {
    switch (Mode) {
        case Press:
        case DoublePress:
            query_.value = fp_MobileInputManager::ButtonQueryHandler::Method(this, &fp_TouchButton::DownQuery);
            return &fp_MobileInputManager::ButtonDownHandlers();
        case Release:
        case DoubleRelease:
            query_.value = fp_MobileInputManager::ButtonQueryHandler::Method(this, &fp_TouchButton::UpQuery);
            return &fp_MobileInputManager::ButtonUpHandlers();
        case Hold:
            query_.value = fp_MobileInputManager::ButtonQueryHandler::Method(this, &fp_TouchButton::HeldQuery);
            return &fp_MobileInputManager::ButtonHeldHandlers();
        default: return nullptr;
    }
}

void fp_TouchButton::Register() {
    fp_MobileInputManager::ButtonHandlers* table = Table();
    if (!table) return;
    auto entry = table->find(Action);
    // An action the table does not know is not added; registered_ then stays false and
    // TouchesEnded releases the finger itself.
    if (entry == table->end()) return;
    entry->second += query_.value;
    registered_.value = true;
}

void fp_TouchButton::Unregister() {
    fp_MobileInputManager::ButtonHandlers* table = Table();
    if (!table) return;
    registered_.value = false;
    auto entry = table->find(Action);
    if (entry != table->end()) entry->second -= query_.value;
}

void fp_TouchButton::HoldStep() {
    if (Mode == Hold && TouchId() != -1 && CallbacksOnly) OnHold();
}

bool fp_TouchButton::HeldQuery(std::string action, bool flag) {
    // With `flag` set, a held finger answers true on each call; without it, just the first call
    // after Pulse was armed does.
    if (action != Action || CallbacksOnly || TouchId() == -1 || (!Pulse && !flag) || Mode != Hold) return false;
    Pulse = false;
    return true;
}

bool fp_TouchButton::DownQuery(std::string action, bool) {
    if (action != Action || CallbacksOnly || TouchId() == -1 || !Pulse) return false;
    if (!(Mode == Press || (Mode == DoublePress && TapCount == 2.0f))) return false;
    if (!enabled()) return false;
    // Pulse outlives the answer until the fifth end of frame, so other queries within that span
    // can get true as well.
    StartCoroutine(PulseTimeout(5));
    return true;
}

engine::IEnumerator fp_TouchButton::PulseTimeout(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame();
    Pulse = false;
}

bool fp_TouchButton::UpQuery(std::string action, bool) {
    if (action != Action || CallbacksOnly || TouchId() == -1 || !ReleasePending) return false;
    if (Mode != Release && Mode != DoubleRelease) return false;
    if (!enabled()) return false;
    // The finger was kept after lifting for this moment; letting it go here makes a release count
    // once.
    setTouchId(-1);
    ReleasePending = false;
    return true;
}

void fp_TouchButton::TouchesBegan(const fp_TouchInfo& touch) {
    if (TouchId() != -1 || !IsTouchOver(touch)) return;
    fp_TouchControl::TouchesBegan(touch);
    Pulse = true;
}

void fp_TouchButton::TouchesMoved(const fp_TouchInfo& touch) {
    const bool releaseMode = Mode == Release || Mode == DoubleRelease;
    // Only the button's own finger sliding off cancels it, not the other thumb steering.
    if (CancelOnSlideOff && releaseMode && TouchId() != -1 && touch.FingerId == TouchId() && !IsTouchOver(touch)) {
        DropTouch();
        return;
    }
    fp_TouchUIManager* manager = Manager.get();
    if (!CaptureOnSlideOn || !manager || TookOverTouch || TouchId() != -1) return;
    // A finger another control holds (the movement thumb on the stick) stays with it.
    const auto found = manager->ControlsByTouch.find(touch.FingerId);
    if (found != manager->ControlsByTouch.end() && !found->second.empty()) return;
    if (!IsTouchOver(touch)) return;
    setTouchId(touch.FingerId);
    TookOverTouch = true;
}

void fp_TouchButton::DropTouch() {
    ReleasePending = false;
    TookOverTouch = false;
    Pulse = true;
    fp_TouchControl::DropTouch();
}

void fp_TouchButton::TouchesEnded(const fp_TouchInfo& touch) {
    if (touch.FingerId != TouchId()) return;
    const bool releaseMode = Mode == Release || Mode == DoubleRelease;
    const bool over = IsTouchOver(touch);
    // In the release modes a lift over the button keeps the id, since UpQuery demands one. With
    // Mode Release, finger 3 lifted there leaves TouchId 3 and ReleasePending true; the next
    // matching UpQuery answers true and sets -1. A lift elsewhere frees the finger and queues
    // nothing.
    if (!releaseMode || !over) setTouchId(-1);
    if (over) {
        ReleasePending = true;
        OnRelease();
        if (TapCount == 2.0f) OnDoubleRelease();
        // The finger waits for the up query to report the release; a button no up query reports
        // (callbacks only, or an action outside the bindings) lets it go at once instead.
        const bool unreported = CallbacksOnly || !registered_.value;
        // A double release needs a tap count of 2; after a single tap the finger is freed and no
        // release is left for UpQuery.
        if ((Mode == DoubleRelease && TapCount != 2.0f) || (releaseMode && unreported)) {
            setTouchId(-1);
            ReleasePending = false;
        }
    }
    TookOverTouch = false;
    Pulse = true;
}

}  // namespace fp

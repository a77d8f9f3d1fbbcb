/*
 * Watches the player's climb and attack each frame and starts a repeating timer that sends the
 * matching HUD text. Two flags remember that a hint was given, so a lasting activity does not
 * start a new timer every frame.
 */
#include "combat/firstperson/fp_FirstPersonHints.h"

#include <string>

#include "combat/firstperson/fp_FirstPersonNames.h"
#include "engine/core/Transform.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_Timer.h"

namespace fp {

namespace fn = firstperson_names;

void fp_FirstPersonHints::Describe(engine::reflection::ClassBuilder<fp_FirstPersonHints, engine::MonoBehaviour>& c) {
    c.method("ShowClimbHint", &fp_FirstPersonHints::ShowClimbHint);
    c.method("ShowAttackHint", &fp_FirstPersonHints::ShowAttackHint);
}

void fp_FirstPersonHints::Awake() {
    // The event handler is looked up on the root of the hierarchy; without one the component turns
    // itself off.
    player_ = transform()->root()->GetComponent<fp_FirstPersonEventHandler>();
    if (!player_) setEnabled(false);
}

void fp_FirstPersonHints::ShowClimbHint() {
    if (fp_FirstPersonEventHandler* p = player_.get()) p->HudText->Send(std::string(fn::kClimbHint));
}

void fp_FirstPersonHints::ShowAttackHint() {
    if (fp_FirstPersonEventHandler* p = player_.get()) p->HudText->Send(std::string(fn::kAttackHint));
}

void fp_FirstPersonHints::Update() {
    fp_FirstPersonEventHandler* p = player_.get();
    if (!p) return;
    const bool firstPerson = p->IsFirstPerson->Get();
    // Going to first person also clears the flag, so returning to third person during the same
    // climb gives the hint again.
    if (firstPerson || !p->Climb->Active()) {
        ClimbHintGiven = false;
    } else if (!ClimbHintGiven) {
        ClimbHintGiven = true;
        fp_Timer::InRepeat(0.0f, fp_Timer::Callback::Method(this, &fp_FirstPersonHints::ShowClimbHint), 3, 1.0f);
    }
    if (!firstPerson && p->CurrentWeaponIndex->Get() == 4 && p->Attack->Active()) {
        if (!AttackHintGiven) {
            AttackHintGiven = true;
            fp_Timer::InRepeat(0.0f, fp_Timer::Callback::Method(this, &fp_FirstPersonHints::ShowAttackHint), 3, 1.0f);
        }
        // Returning here keeps the flag set while the attack lasts; any other frame reaches the
        // reset below.
        return;
    }
    AttackHintGiven = false;
}

}  // namespace fp

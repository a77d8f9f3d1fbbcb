/*
 * Finds the hub from the top of the hierarchy in Awake and polls it in Update. Shots are not
 * spaced here, so whatever answers Fire has to refuse attempts that come too soon.
 */
#include "combat/hud/fp_AttackFireRelay.h"

#include "engine/core/Transform.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

void fp_AttackFireRelay::Awake() { player_ = transform()->root()->GetComponentInChildren<fp_PlayerEventHandler>(); }

void fp_AttackFireRelay::OnEnable() {
    if (fp_PlayerEventHandler* p = player_.get()) p->Register(this);
}

void fp_AttackFireRelay::OnDisable() {
    if (fp_PlayerEventHandler* p = player_.get()) p->Unregister(this);
}

void fp_AttackFireRelay::Update() {
    fp_PlayerEventHandler* p = player_.get();
    if (p && p->Attack->Active()) p->Fire->Try();
}

}  // namespace fp

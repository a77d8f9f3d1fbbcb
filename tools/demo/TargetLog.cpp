/*
 * Counts and logs hits on the target until its death, which it also records in a dialogue
 * variable. Both handlers work on the shared tally, whose dead flag silences them afterwards.
 */
#include "tools/demo/TargetLog.h"

#include <cstdio>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_DamageNames.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "engine/core/GameObject.h"
#include "tools/demo/DemoLog.h"

namespace demo {

void TargetLog::Describe(engine::reflection::ClassBuilder<TargetLog, engine::MonoBehaviour>& c) {
    c.method(fp::damage_names::kDamage, &TargetLog::Damage);
    c.method(fp::damage_names::kDie, &TargetLog::Die);
}

void TargetLog::Damage(float damage) {
    if (tally_->dead) return;
    // The hit counts even when there is no log or damage handler to report it with.
    const int hits = ++tally_->hits;
    auto* health = GetComponent<fp::fp_DamageHandler>();
    if (!log || !health) return;
    char line[128];
    std::snprintf(line, sizeof line, "hit %d on the target: %g damage, health %g of %g", hits,
                  static_cast<double>(damage), static_cast<double>(health->CurrentHealth),
                  static_cast<double>(health->MaxHealth));
    log->Event(line);
}

void TargetLog::Die() {
    if (tally_->dead) return;
    // Set first, so a repeated death message neither logs nor sets the variable again.
    tally_->dead = true;
    dialogue::DialogueLua::SetVariable(DownVariable, true);
    if (log) log->Event("the target dies after " + std::to_string(tally_->hits) + " hits");
}

}  // namespace demo

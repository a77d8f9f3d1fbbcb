/*
 * Numbers each bullet as it starts and logs the clip count found through the source that SetSource
 * stored.
 */
#include "tools/demo/ShotLog.h"

#include <string>

#include "combat/weapons/fp_WeaponNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tools/demo/AmmunitionRecord.h"
#include "tools/demo/DemoLog.h"

namespace demo {

void ShotLog::Describe(engine::reflection::ClassBuilder<ShotLog, engine::MonoBehaviour>& c) {
    c.method(fp::weapon_names::kSetSource, &ShotLog::SetSource);
}

void ShotLog::Start() {
    // Counted before the log check, so the shared number advances even without a log.
    const int shot = ++*shots;
    if (!log) return;
    std::string line = "shot " + std::to_string(shot);
    // Without a source, a record or a current reading, the line is just "shot 3".
    const AmmunitionRecord* record = source_ ? source_->GetComponent<AmmunitionRecord>() : nullptr;
    if (const std::optional<Ammunition> ammo = record ? record->Current() : std::nullopt)
        line += ": " + std::to_string(ammo->clip) + " left in the clip";
    log->Event(line);
}

}  // namespace demo

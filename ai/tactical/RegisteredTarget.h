#pragma once
// One combatant known to the target registry: its id, team, the transform whose position is the
// target's position in every query, and the perception that registered it (team arrays, health
// value, its own copy of the id). Records are plain values; the registry issues them.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ai {

class AgentPerception;

struct RegisteredTarget {
    int Id = 0;
    int Team = 0;
    engine::Ref<engine::Transform> Transform;
    engine::Ref<AgentPerception> Owner;
};

}  // namespace ai

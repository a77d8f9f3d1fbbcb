/*
 * Picks the override that applies to a conversation: each participant's object and children are
 * searched for the first enabled, usable one, and the two finds are then compared by priority.
 */
#include "dialogue/quests/OverrideUIBase.h"

#include "engine/core/Transform.h"

namespace dialogue {

OverrideUIBase* OverrideUIBase::FindOverride(engine::Transform* participant) {
    if (!participant) return nullptr;
    for (OverrideUIBase* candidate : participant->gameObject()->GetComponentsInChildren<OverrideUIBase>())
        if (candidate->enabled() && candidate->IsUsable()) return candidate;
    return nullptr;
}

OverrideUIBase* OverrideUIBase::FindHighestPriorityOverride(engine::Transform* actor, engine::Transform* conversant) {
    OverrideUIBase* actorOverride = FindOverride(actor);
    OverrideUIBase* conversantOverride = FindOverride(conversant);
    if (!actorOverride) return conversantOverride;
    if (!conversantOverride) return actorOverride;
    // Priorities 6 and 5 give the actor's override, 5 and 5 the conversant's.
    return actorOverride->priority > conversantOverride->priority ? actorOverride : conversantOverride;
}

}  // namespace dialogue

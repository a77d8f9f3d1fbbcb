/*
 * Settles the name shown for a usable: Start may fill overrideName from an actor-name component,
 * and GetName works from that field on each call.
 */
#include "dialogue/ui/engineui/Usable.h"

#include "dialogue/quests/OverrideActorName.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void Usable::Describe(engine::reflection::ClassBuilder<Usable, engine::MonoBehaviour>& c) {
    c.field("overrideName", &Usable::overrideName);
    c.field("overrideUseMessage", &Usable::overrideUseMessage);
    c.field("maxUseDistance", &Usable::maxUseDistance);
    c.method("GetName", &Usable::GetName);
}

void Usable::Start() {
    if (!overrideName.empty()) return;
    // The text is copied once, markup included, so later changes to the component's name don't
    // reach this object.
    if (auto* actorName = GetComponentInChildren<OverrideActorName>()) overrideName = actorName->overrideName;
}

std::string Usable::GetName() const {
    if (overrideName.empty()) return gameObject()->name();
    return OverrideActorName::ResolveMarkup(overrideName);
}

}  // namespace dialogue

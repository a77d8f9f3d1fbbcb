/*
 * Registers the shared once field for reflection and requests destruction of the component when
 * that flag is set.
 */
#include "dialogue/quests/DialogueEventTriggerBase.h"

namespace dialogue {

void DialogueEventTriggerBase::Describe(
    engine::reflection::ClassBuilder<DialogueEventTriggerBase, engine::MonoBehaviour>& c) {
    c.field("once", &DialogueEventTriggerBase::once);
}

void DialogueEventTriggerBase::DestroyIfOnce() {
    if (once) engine::Object::Destroy(this);
}

}  // namespace dialogue

#include "inventory/interactables/fp_Interactable.h"

namespace fp {

void fp_Interactable::Describe(engine::reflection::ClassBuilder<fp_Interactable, engine::MonoBehaviour>& c) {
    using C = fp_Interactable;
    c.field("InteractType", &C::InteractType);
    c.field("InteractDistance", &C::InteractDistance);
    c.field("InteractCrosshair", &C::InteractCrosshair);
    c.field("InteractText", &C::InteractText);
    c.field("InteractTextDelay", &C::InteractTextDelay);
}

bool fp_Interactable::TryInteract(fp_FirstPersonEventHandler*) { return false; }

}  // namespace fp

/*
 * Turns the transform cached in Start a little each frame by RotationSpeed times deltaTime: 90
 * degrees per second at 0.02 s gives 1.8.
 */
#include "inventory/interactables/fp_Spinner.h"

#include "engine/runtime/Time.h"

namespace fp {

void fp_Spinner::Describe(engine::reflection::ClassBuilder<fp_Spinner, engine::MonoBehaviour>& c) {
    c.field("RotationSpeed", &fp_Spinner::RotationSpeed);
}

void fp_Spinner::Update() {
    if (engine::Transform* t = Transform.get()) t->Rotate(RotationSpeed * engine::Time::deltaTime());
}

}  // namespace fp

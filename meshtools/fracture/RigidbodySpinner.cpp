/*
 * Rotates the object's rigid body by a small angle in each physics step, using the body looked up
 * once in Start.
 */
#include "meshtools/fracture/RigidbodySpinner.h"

#include "engine/math/Quaternion.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"

namespace meshtools {

void RigidbodySpinner::Describe(engine::reflection::ClassBuilder<RigidbodySpinner, engine::MonoBehaviour>& c) {
    c.field("axis", &RigidbodySpinner::axis);
    c.field("speed", &RigidbodySpinner::speed);
}

void RigidbodySpinner::Start() { body_ = GetComponent<engine::Rigidbody>(); }

void RigidbodySpinner::FixedUpdate() {
    engine::Rigidbody* body = body_.operator->();  // no body: the engine's null-reference error
    // Multiplying on the right turns about the body's own axis; on the left it would be the
    // world's.
    body->MoveRotation(body->rotation() *
                       engine::Quaternion::AngleAxis(speed * engine::Time::fixedDeltaTime(), axis));
}

}  // namespace meshtools

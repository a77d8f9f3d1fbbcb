/*
 * Update counts up an age, and a collision that comes late enough and hard enough sends the
 * shatter message with a contact point.
 */
#include "meshtools/fracture/ShatterOnImpact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "meshtools/MeshToolsTexts.h"

namespace meshtools {

void ShatterOnImpact::Describe(engine::reflection::ClassBuilder<ShatterOnImpact, engine::MonoBehaviour>& c) {
    c.field("minRelativeSpeed", &ShatterOnImpact::minRelativeSpeed);
    c.field("armDelay", &ShatterOnImpact::armDelay);
}

// The age is not copied, so a copy has to wait out its own arming delay.
ShatterOnImpact::ShatterOnImpact(const ShatterOnImpact& other)
    : engine::MonoBehaviour(other), minRelativeSpeed(other.minRelativeSpeed), armDelay(other.armDelay) {}

void ShatterOnImpact::Update() { age_ += engine::Time::deltaTime(); }

void ShatterOnImpact::OnCollisionEnter(const engine::Collision& collision) {
    if (!(armDelay <= age_)) return;
    if (collision.relativeVelocity.magnitude() < minRelativeSpeed) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // Only contacts with the collider reported by the collision count.
        if (contact.otherCollider != collision.collider) continue;
        // The message goes to the object holding the collider that was struck, which need not be
        // this component's own object.
        contact.thisCollider->gameObject()->SendMessage(kShatterMessage, engine::reflection::Value(contact.point),
                                                        engine::SendMessageOptions::DontRequireReceiver);
        return;
    }
}

}  // namespace meshtools

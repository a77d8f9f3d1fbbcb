// Descriptions of the engine classes whose headers carry no bind function of their own.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine::reflection {

// Each function here fills in one class's description, under the names that findProperty and
// findMethod look up. Object has void as its base, so it is a root; derived classes find these
// members through their bases and need not repeat them.
void ExternalDescription<Object>::Describe(ClassBuilder<Object, void>& c) {
    c.property("name", &Object::name, &Object::setName);
    c.method("GetInstanceID", &Object::GetInstanceID);
    c.method("ToString", &Object::ToString);
}

void ExternalDescription<Behaviour>::Describe(ClassBuilder<Behaviour, Component>& c) {
    c.property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
    // With a getter alone the property is read-only: isReadOnly() answers true and FieldInfo::set
    // throws ArgumentError.
    c.property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

void ExternalDescription<Transform>::Describe(ClassBuilder<Transform, Component>& c) {
    c.property("position", &Transform::position, &Transform::setPosition);
    c.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition);
    c.property("rotation", &Transform::rotation, &Transform::setRotation);
    c.property("localRotation", &Transform::localRotation, &Transform::setLocalRotation);
    c.property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles);
    c.property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
    c.property("localScale", &Transform::localScale, &Transform::setLocalScale);
    // Read-only here, so a caller working by name changes the parent through SetParent below.
    c.property("parent", &Transform::parent);
    c.property("childCount", &Transform::childCount);
    // A C++ function type carries no parameter names, so they are given here, in parameter order.
    c.method("SetParent", &Transform::SetParent).parameterNames({"parent", "worldPositionStays"});
}

}  // namespace engine::reflection

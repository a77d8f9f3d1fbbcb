/*
 * Forwards most of a component's calls to the GameObject it is attached to, and gives each a
 * defined result when there is none. Name and tag therefore belong to the object and are shared by
 * its components. Changes to the enabled flag go through refreshLifecycle to the World, which
 * handles the life hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void Component::Describe(reflection::ClassBuilder<Component, Object>& c) {
    c.property("gameObject", &Component::gameObject);
    c.property("transform", &Component::transform);
    c.property("tag", &Component::tag);
}

// Copies only the Object part. The object pointer and the awoken and active flags keep their
// initial values, so a copy starts detached and not yet woken.
Component::Component(const Component& other) : Object(other) {}

Component* Component::GetComponent(std::string_view typeName) const {
    return gameObject_ ? gameObject_->GetComponent(typeName) : nullptr;
}

// Without an object the message is dropped silently, even with RequireReceiver. The other message
// methods do the same.
void Component::SendMessage(std::string_view methodName, SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessage(methodName, options);
}
void Component::SendMessage(std::string_view methodName, const reflection::Value& value,
                            SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessage(methodName, value, options);
}
void Component::SendMessageUpwards(std::string_view methodName, SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessageUpwards(methodName, options);
}
void Component::SendMessageUpwards(std::string_view methodName, const reflection::Value& value,
                                   SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessageUpwards(methodName, value, options);
}
void Component::BroadcastMessage(std::string_view methodName, SendMessageOptions options) const {
    if (gameObject_) gameObject_->BroadcastMessage(methodName, options);
}
void Component::BroadcastMessage(std::string_view methodName, const reflection::Value& value,
                                 SendMessageOptions options) const {
    if (gameObject_) gameObject_->BroadcastMessage(methodName, value, options);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const noexcept { return gameObject_ ? gameObject_->name() : Object::name(); }

// Renames the whole object when attached, which changes the name its other components report too.
void Component::setName(std::string name) {
    if (gameObject_)
        gameObject_->setName(std::move(name));
    else
        Object::setName(std::move(name));
}

const std::string& Component::tag() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

// A detached component matches no tag, not even "Untagged", although tag() returns that.
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

std::string Component::ToString() const { return name() + " (" + typeName() + ")"; }

void Component::refreshLifecycle() {
    // Nothing is raised while the object is under construction; the new flag value is still stored
    // by then.
    if (gameObject_ && !gameObject_->constructing_) detail::World::get().refreshComponent(this);
}

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the refresh, because lifecycleEnabled() reads this flag. Setting the same
    // value returns above and causes no refresh.
    enabled_ = value;
    refreshLifecycle();
}

bool Behaviour::isActiveAndEnabled() const noexcept {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine

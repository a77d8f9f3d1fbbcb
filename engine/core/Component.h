#pragma once
// Base of everything attached to a GameObject. The object owns its components.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflection/Messages.h"
#include "engine/reflection/Value.h"

namespace engine {

class Transform;

class Component : public Object {
public:
    static void Describe(reflection::ClassBuilder<Component, Object>& c);

    GameObject* gameObject() const noexcept { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const noexcept override;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    std::string ToString() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // By class name (short or with namespaces), through the run-time descriptions.
    Component* GetComponent(std::string_view typeName) const;

    // Messages by name to this component's object (see reflection/Messages.h).
    void SendMessage(std::string_view methodName,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view methodName, const reflection::Value& value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view methodName,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view methodName, const reflection::Value& value,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view methodName,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view methodName, const reflection::Value& value,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

protected:
    Component() = default;
    Component(const Component& other);

    // Engine-side life hooks, in the engine's order: woken once when the object first becomes
    // active, enabled and disabled as the object's activity and the component's enabled flag
    // change, destroying once before the component goes.
    virtual void onAwake() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onDestroying() {}
    // The object is inactive in the hierarchy now (raised on every activity refresh that finds
    // it so, whether or not the component was enabled).
    virtual void onObjectInactive() {}
    // The component's own enabled flag; behaviours, renderers and colliders have one.
    virtual bool lifecycleEnabled() const noexcept { return true; }
    // Built-in parts of the physics simulation: when a hierarchy activates, these join for the
    // whole subtree before any script of it wakes, so a script's OnEnable finds its children's
    // bodies live.
    virtual bool joinsSimulation() const noexcept { return false; }
    // Call after the enabled flag changed, to raise the enable or disable hook.
    void refreshLifecycle();

    bool awoken() const noexcept { return awoken_; }
    // True between the enable hook and the disable hook.
    bool lifecycleActive() const noexcept { return active_; }

private:
    friend class GameObject;
    friend class detail::World;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool active_ = false;
};

}  // namespace engine

// GameObject.h defines the component search templates declared above.
#include "engine/core/GameObject.h"

#pragma once
// A node of the scene: a name, tag, layer, activity, a Transform and components.
// The engine owns every GameObject; Create puts a new one at the root of the active scene.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;
enum class PrimitiveType;
namespace detail {
class SceneIndex;
}

class GameObject final : public Object {
public:
    static void Describe(reflection::ClassBuilder<GameObject, Object>& c);
    ~GameObject() override;

    // A new active object at the root of the active scene, with the components Ts added in order.
    template <class... Ts>
    static GameObject* Create(std::string name = "New Game Object");

    Transform* transform() const noexcept { return transform_; }
    GameObject* gameObject() noexcept { return this; }
    std::string ToString() const override;

    const std::string& tag() const noexcept { return tag_; }
    void setTag(std::string tag);
    void setName(std::string name) override;
    bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
    int layer() const noexcept { return layer_; }
    void setLayer(int layer);  // 0 to 31
    // Counts layer changes of any object, so that the physics world re-files its proxies only then.
    static std::uint64_t layerChangeCount() noexcept { return layerChangeCount_; }
    bool isStatic() const noexcept { return isStatic_; }
    void setIsStatic(bool value) noexcept { isStatic_ = value; }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    // Awake/OnEnable or OnDisable run at once on the components whose activity changes.
    void SetActive(bool value);

    // The scene the object's root belongs to.
    int sceneHandle() const noexcept;

    // Adds a component; on an active object its Awake and OnEnable run inside the call.
    // Answers null when the component destroyed itself there.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    // By class name (short or with namespaces), through the class's description and its
    // factory. Logs an error and answers null for an unknown name, a class that is no
    // component, cannot be created, or is the Transform.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then children depth first in order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // The first component of the named class or a class derived from it; null for an unknown name.
    Component* GetComponent(std::string_view typeName) const;
    int componentCount() const noexcept { return static_cast<int>(components_.size()); }

    // Messages by name (see reflection/Messages.h): to this object's behaviours, also to each
    // parent's, or also to the behaviours of its active children, depth first.
    void SendMessage(std::string_view methodName, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view methodName, const reflection::Value& value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view methodName,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view methodName, const reflection::Value& value,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view methodName,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view methodName, const reflection::Value& value,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Active objects only. A name with '/' is a path of names from a root ("/A/B") or below any object.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // A new active object with the primitive's mesh, renderer and collider (engine/render/Primitives.h).
    static GameObject* CreatePrimitive(PrimitiveType type);

private:
    friend class Transform;
    friend class Component;
    friend class Object;
    friend class detail::World;
    friend class detail::SceneIndex;

    explicit GameObject(std::string name);
    using Match = bool (*)(Component*);
    Component* attach(std::unique_ptr<Component> component, CloneFunction clone);
    // Adds what the class (and its bases) require and the object lacks.
    void addRequiredComponents(const reflection::ClassInfo& type);
    void collectInChildren(Match match, bool includeInactive, bool firstOnly, std::vector<Component*>& out) const;
    void collectInParent(Match match, bool includeInactive, bool firstOnly, std::vector<Component*>& out) const;

    template <class T>
    static Object* CloneAs(const Object& original) {
        return new T(static_cast<const T&>(original));
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint64_t layerChangeCount_ = 0;
    int scene_ = 0;
    std::size_t worldIndex_ = 0;
    std::uint64_t order_ = 0;  // creation sequence: the order the searches answer in
    bool indexed_ = false;     // filed in the name and tag indexes
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isStatic_ = false;
    bool constructing_ = false;  // being built by Create or Instantiate: no life calls yet
};

namespace detail {
GameObject* CreateGameObject(std::string name);
}  // namespace detail

template <class... Ts>
GameObject* GameObject::Create(std::string name) {
    GameObject* go = detail::CreateGameObject(std::move(name));
    (go->AddComponent<Ts>(), ...);
    return go;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject has its Transform already");
    addRequiredComponents(reflection::ClassOf<T>());  // also the exact run-time class for messages
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> added(component.get());
    CloneFunction clone = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) clone = &CloneAs<T>;
    attach(std::move(component), clone);
    return added.get();
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    collectInChildren([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, true, found);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    collectInChildren([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, false, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    std::vector<Component*> found;
    collectInParent([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, true, found);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<Component*> found;
    collectInParent([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, false, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
    return out;
}

// Component's searches, declared in Component.h.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine

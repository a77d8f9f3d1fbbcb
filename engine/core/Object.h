#pragma once
// Base of every engine object: a name, an instance id and a slot in the live table.
// Destroyed objects leave the table, so a Ref to one reads as null from then on.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Object;
class Component;
class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Raised when code follows a reference to a missing or destroyed object.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class HideFlags : unsigned {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

namespace detail {

class World;

// The live table: one slot per living object. A slot's generation changes whenever its
// object dies, so a (slot, generation) pair never names a later object.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

class ObjectTable {
public:
    static std::uint32_t Add(Object* object);
    static void Remove(std::uint32_t slot);
    static bool Alive(std::uint32_t slot, std::uint32_t generation) noexcept {
        return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].object != nullptr;
    }
    static std::uint32_t Generation(std::uint32_t slot) noexcept { return slots_[slot].generation; }

private:
    static inline std::vector<ObjectSlot> slots_;
    static inline std::vector<std::uint32_t> free_;
};

// Releases an object the engine owns; defined by the world.
void ReleaseObject(Object* object);

}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const noexcept { return instanceId_; }
    // A component's name is its object's name.
    virtual const std::string& name() const noexcept { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    HideFlags hideFlags() const noexcept { return hideFlags_; }
    void setHideFlags(HideFlags flags) noexcept { hideFlags_ = flags; }

    // The class name without namespace ("GameObject", "Camera").
    std::string typeName() const;
    // The engine's text form: "name (Type)".
    virtual std::string ToString() const;

    // Deferred to the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    // Keeps a root object (or a component's root object) across single scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Copies of engine objects, named "<name>(Clone)". A component copies its whole object
    // and answers the copy's matching component.
    template <class T>
    static T* Instantiate(const T* original);
    // At a world pose, optionally under a parent.
    template <class T>
    static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
    // Under a parent, keeping the original's local pose unless told to keep its world pose.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false);

    // Active objects of loaded scenes first, in creation order, then assets.
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    // True once Destroy took effect or is under way.
    bool isDestroyed() const noexcept { return destroying_; }

protected:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);  // a new identity with the same name

    // A copy made by the most-derived class; engine objects that can be instantiated set this.
    using CloneFunction = Object* (*)(const Object&);
    CloneFunction cloneFunction_ = nullptr;

private:
    template <class T>
    friend class Ref;
    friend class detail::World;
    friend class detail::ObjectTable;
    friend class GameObject;
    friend class Component;
    friend void detail::ReleaseObject(Object*);

    static Object* InstantiateObject(const Object* original, const Vector3* position, const Quaternion* rotation,
                                     Transform* parent, bool worldPositionStays);
    static std::vector<Object*> FindAll(bool (*match)(Object*));

    std::string name_;
    int instanceId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool destroying_ = false;
    bool engineOwned_ = false;
};

template <class T>
T* Object::Instantiate(const T* original) {
    return dynamic_cast<T*>(InstantiateObject(original, nullptr, nullptr, nullptr, false));
}

template <class T>
T* Object::Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return dynamic_cast<T*>(InstantiateObject(original, &position, &rotation, parent, true));
}

template <class T>
T* Object::Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace) {
    return dynamic_cast<T*>(InstantiateObject(original, nullptr, nullptr, parent, instantiateInWorldSpace));
}

template <class T>
T* Object::FindObjectOfType() {
    std::vector<Object*> all = FindAll([](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
    return all.empty() ? nullptr : dynamic_cast<T*>(all.front());
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> out;
    for (Object* o : FindAll([](Object* o) { return dynamic_cast<T*>(o) != nullptr; }))
        out.push_back(dynamic_cast<T*>(o));
    return out;
}

}  // namespace engine

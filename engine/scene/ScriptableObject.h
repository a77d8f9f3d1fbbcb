#pragma once
// Base of data assets: objects that hold data and live outside any scene. The engine owns every
// instance; CreateInstance makes one and runs its Awake and OnEnable, as the engine does.
// Instantiate copies one (its class must be copyable).

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class ScriptableObject;

namespace detail {
// Hands the instance to the engine and wakes it; answers null when Awake destroyed it.
ScriptableObject* AdoptScriptableObject(std::unique_ptr<ScriptableObject> instance);
}  // namespace detail

class ScriptableObject : public Object {
public:
    template <class T>
    static T* CreateInstance();

    // Internal: an instance not yet handed to the engine (CreateInstance and the asset registries
    // hand it over and wake it).
    template <class T>
    static std::unique_ptr<T> NewUnowned();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnValidate() {}

protected:
    ScriptableObject() = default;
    ScriptableObject(const ScriptableObject&) = default;

private:
    friend ScriptableObject* detail::AdoptScriptableObject(std::unique_ptr<ScriptableObject>);

    template <class T>
    static Object* CloneAs(const Object& original) {
        return new T(static_cast<const T&>(original));
    }

    bool awoken_ = false;
};

template <class T>
std::unique_ptr<T> ScriptableObject::NewUnowned() {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "CreateInstance takes a ScriptableObject class");
    auto instance = std::make_unique<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        ScriptableObject* base = instance.get();
        base->cloneFunction_ = &CloneAs<T>;
    }
    return instance;
}

template <class T>
T* ScriptableObject::CreateInstance() {
    return static_cast<T*>(detail::AdoptScriptableObject(NewUnowned<T>()));
}

}  // namespace engine

#pragma once
// Component look-ups that the engine's own searches do not give: the first component of a type
// on one object (never its children), and the nearest one on an object or its ancestors.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace utilities {

struct ComponentSearch {
    // The first of the object's own components of type T, or null.
    template <class T>
    static T* FirstComponent(const engine::GameObject* source) {
        if (!source) return nullptr;
        const auto found = source->GetComponents<T>();
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    static T* FirstComponent(const engine::Component* source) {
        return source ? FirstComponent<T>(source->gameObject()) : nullptr;
    }

    // The object's own T, else its parent's, up to the root; null when none has one.
    template <class T>
    static T* GetComponentUpwards(const engine::GameObject* source) {
        while (source) {
            if (T* own = source->GetComponent<T>()) return own;
            const engine::Transform* parent = source->transform()->parent();
            if (!parent || parent->gameObject() == source) return nullptr;
            source = parent->gameObject();
        }
        return nullptr;
    }
    template <class T>
    static T* GetComponentUpwards(const engine::Transform* source) {
        return source ? GetComponentUpwards<T>(source->gameObject()) : nullptr;
    }
};

}  // namespace utilities

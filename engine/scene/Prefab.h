#pragma once
// Prefabs: object trees that are assets. A prefab's objects are in no scene, their components are
// never woken, and no search finds them; Object::Instantiate makes live copies of them, which are
// woken and started as any new object. A prefab is made by a function that fills its root: it adds
// components to the root and makes children with CreateChild.

#include <functional>
#include <string>

namespace engine {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    // A new prefab named `name`. Null (the error logged) when the builder throws.
    static GameObject* Create(std::string name, const Builder& build);
    // A child of `parent`: part of the prefab when the parent is, an ordinary child otherwise.
    static GameObject* CreateChild(GameObject& parent, std::string name);
    static bool IsAsset(const GameObject* gameObject);
};

}  // namespace engine

/*
 * Builds prefab trees as assets and takes a half-filled root down again when its builder throws.
 * Children follow their parent, so a tree is wholly asset or wholly ordinary.
 */
#include "engine/scene/Prefab.h"

#include <exception>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* Prefab::Create(std::string name, const Builder& build) {
    GameObject* root = detail::World::get().createAsset(std::move(name));
    if (!build) return root;
    try {
        build(*root);
    } catch (...) {
        // Logged before the destruction, because the log call is handed the root.
        Debug::LogException(std::current_exception(), root);
        Object::DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

GameObject* Prefab::CreateChild(GameObject& parent, std::string name) {
    GameObject* child =
        IsAsset(&parent) ? detail::World::get().createAsset(std::move(name)) : GameObject::Create(std::move(name));
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// Asset objects are told apart by their scene handle alone.
bool Prefab::IsAsset(const GameObject* gameObject) {
    return gameObject && !gameObject->isDestroyed() && gameObject->sceneHandle() == detail::kAssetScene;
}

}  // namespace engine

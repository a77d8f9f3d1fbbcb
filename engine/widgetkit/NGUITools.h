#pragma once
// The kit's helpers for objects: children made under a widget parent, activation with
// children, the kit's destroy, the camera that draws a layer, and widget colliders.

#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Behaviour;
class Camera;
class BoxCollider;

class NGUITools {
public:
    // A new empty child (named "GameObject"), or a copy of a prefab named as the prefab; either
    // way at the parent's origin with identity rotation and unit scale, on the parent's layer.
    static GameObject* AddChild(GameObject* parent);
    static GameObject* AddChild(GameObject* parent, const GameObject* prefab);
    // A new child named after the component class, carrying that component.
    template <class T>
    static T* AddChild(GameObject* parent, std::string name);

    // Switching on activates the object; when none of its children is active, they are switched
    // on too, and so on down (so a hierarchy saved all inactive comes up whole). Switching off
    // only deactivates the object.
    static void SetActive(GameObject* go, bool state);
    static bool GetActive(const GameObject* go);
    // Enabled, on an object active in the hierarchy.
    static bool GetActive(const Behaviour* behaviour);
    // Switches the object's children only.
    static void SetActiveChildren(GameObject* go, bool state);

    // Destroys an object at the end of the frame; a game object (or the object of a transform) is
    // taken out of its parent at once, so that the parent's child list no longer shows it.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);

    // The first event camera whose camera draws the layer, else the main camera if it does,
    // else the first enabled camera that does; null when none.
    static Camera* FindCameraForLayer(int layer);

    // Is `child` below `parent` (or `parent` itself)?
    static bool IsChild(const Transform* parent, const Transform* child);

    // The object's name preceded by its ancestors' names, each followed by a backslash.
    static std::string GetHierarchy(const GameObject* go);

    // A box collider fitted to the widgets of the object (added when missing).
    static BoxCollider* AddWidgetCollider(GameObject* go);
    // Refits the object's box collider to its widgets; nothing without one.
    static void UpdateWidgetCollider(GameObject* go);
};

template <class T>
T* NGUITools::AddChild(GameObject* parent, std::string name) {
    GameObject* go = AddChild(parent);
    go->setName(std::move(name));
    return go->AddComponent<T>();
}

}  // namespace engine

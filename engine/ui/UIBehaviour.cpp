/*
 * Connects the UI components to the engine's life hooks and finds the RectTransform and Canvas
 * they work with. Setup runs the ui hook before the MonoBehaviour one, and teardown runs it after,
 * so the UI's bookkeeping encloses the component's own callbacks.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIBehaviour::Describe(reflection::ClassBuilder<UIBehaviour, MonoBehaviour>&) {}

UIBehaviour::UIBehaviour() { detail::EnsureUIHooks(); }
UIBehaviour::UIBehaviour(const UIBehaviour& other) : MonoBehaviour(other) {}

RectTransform* UIBehaviour::rectTransform() const { return detail::RequireRectTransform(this); }

Canvas* UIBehaviour::canvas() const { return detail::CanvasOf(gameObject()); }

void UIBehaviour::onAwake() {
    // Done first, so uiAwake can count on a RectTransform being there.
    detail::RequireRectTransform(this);
    uiAwake();
    MonoBehaviour::onAwake();
}

void UIBehaviour::onEnabled() {
    uiEnable();
    MonoBehaviour::onEnabled();
}

void UIBehaviour::onDisabled() {
    MonoBehaviour::onDisabled();
    uiDisable();
}

void UIBehaviour::onDestroying() {
    MonoBehaviour::onDestroying();
    uiDestroy();
}

namespace detail {

// A lookup that can change the object: it may add a component. It gives null only for a null
// component or one without an object.
RectTransform* RequireRectTransform(const Component* component) {
    if (!component || !component->gameObject()) return nullptr;
    GameObject* go = component->gameObject();
    if (RectTransform* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

Canvas* CanvasOf(const GameObject* go) {
    // The walk starts at the object itself and passes over disabled canvases, so an enabled one
    // further up can still be found.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

}  // namespace detail

}  // namespace engine

#pragma once
// Base of the UI's components. The UI's own bookkeeping (registering with its canvas, the event
// system, the list of selectables) runs in the engine-side life hooks, before the component's
// own Awake and OnEnable and after its OnDisable and OnDestroy, so scripts that derive from a UI
// class keep it whether or not they call the base class.

#include "engine/core/MonoBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class UIBehaviour : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<UIBehaviour, MonoBehaviour>& c);

    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // The object's RectTransform, added when the object has none.
    RectTransform* rectTransform() const;
    // The nearest enabled Canvas on this object or its parents.
    Canvas* canvas() const;

protected:
    UIBehaviour();
    UIBehaviour(const UIBehaviour& other);

    virtual void uiAwake() {}
    virtual void uiEnable() {}
    virtual void uiDisable() {}
    virtual void uiDestroy() {}

    void onAwake() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroying() override;
};

namespace detail {
// The RectTransform of a component's object, added when it has none.
RectTransform* RequireRectTransform(const Component* component);
// The nearest enabled canvas of an object.
Canvas* CanvasOf(const GameObject* go);
}  // namespace detail

}  // namespace engine

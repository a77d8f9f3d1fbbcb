#pragma once
// UIEventListener: hands the event camera's messages on an object to delegates that take the
// object, for code that wires events without a component of its own.

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Delegate.h"

namespace engine {

class UIEventListener : public MonoBehaviour {
public:
    using VoidDelegate = Delegate<void(GameObject*)>;
    using BoolDelegate = Delegate<void(GameObject*, bool)>;
    using VectorDelegate = Delegate<void(GameObject*, Vector2)>;

    static void Describe(reflection::ClassBuilder<UIEventListener, MonoBehaviour>& c);
    UIEventListener() = default;
    UIEventListener(const UIEventListener&) = default;

    // The object's listener, added when missing.
    static UIEventListener* Get(GameObject* go);

    VoidDelegate onClick;
    BoolDelegate onHover;
    BoolDelegate onPress;
    BoolDelegate onSelect;
    VectorDelegate onDrag;

    void OnClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnDrag(Vector2 delta);
};

}  // namespace engine

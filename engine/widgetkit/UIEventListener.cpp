/*
 * Forwards each event message to the delegate for that event, passing the listener's own game
 * object first. Describe registers the handlers by name, and Get supplies the listener whose
 * delegates a caller then sets.
 */
#include "engine/widgetkit/UIEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void UIEventListener::Describe(reflection::ClassBuilder<UIEventListener, MonoBehaviour>& c) {
    c.method("OnClick", &UIEventListener::OnClick);
    c.method("OnHover", &UIEventListener::OnHover);
    c.method("OnPress", &UIEventListener::OnPress);
    c.method("OnSelect", &UIEventListener::OnSelect);
    c.method("OnDrag", &UIEventListener::OnDrag);
}

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (go == nullptr) return nullptr;
    UIEventListener* listener = go->GetComponent<UIEventListener>();
    // An existing listener is reused, so delegates set on it earlier stay in place.
    return listener != nullptr ? listener : go->AddComponent<UIEventListener>();
}

void UIEventListener::OnClick() {
    // An unset delegate is skipped here and in the handlers below, so callers set just the events
    // they need.
    if (onClick) onClick(gameObject());
}
void UIEventListener::OnHover(bool isOver) {
    if (onHover) onHover(gameObject(), isOver);
}
void UIEventListener::OnPress(bool isPressed) {
    if (onPress) onPress(gameObject(), isPressed);
}
void UIEventListener::OnSelect(bool selected) {
    if (onSelect) onSelect(gameObject(), selected);
}
void UIEventListener::OnDrag(Vector2 delta) {
    if (onDrag) onDrag(gameObject(), delta);
}

}  // namespace engine

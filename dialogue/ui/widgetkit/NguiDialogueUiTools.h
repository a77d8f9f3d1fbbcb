#pragma once
// Helpers shared by the widget-kit dialogue user interfaces.

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace dialogue {

class NguiDialogueUiTools {
public:
    // Switches an object with the kit's activation (children come up with it) only when its own
    // active flag differs; nothing for none.
    static void SetVisible(engine::GameObject* go, bool visible);
    // The object of a component, when there is one.
    static void SetVisible(const engine::Component* component, bool visible);
};

}  // namespace dialogue

#include "dialogue/ui/widgetkit/NguiDialogueUiTools.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/widgetkit/NGUITools.h"

namespace dialogue {

void NguiDialogueUiTools::SetVisible(engine::GameObject* go, bool visible) {
    if (!go || go->activeSelf() == visible) return;
    engine::NGUITools::SetActive(go, visible);
}

void NguiDialogueUiTools::SetVisible(const engine::Component* component, bool visible) {
    if (component) SetVisible(component->gameObject(), visible);
}

}  // namespace dialogue

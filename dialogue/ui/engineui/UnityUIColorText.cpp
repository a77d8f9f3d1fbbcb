#include "dialogue/ui/engineui/UnityUIColorText.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UnityUIColorText::Describe(engine::reflection::ClassBuilder<UnityUIColorText, engine::MonoBehaviour>& c) {
    c.method("ApplyColor", &UnityUIColorText::ApplyColor);
    c.method("RestoreColor", &UnityUIColorText::RestoreColor);
}

void UnityUIColorText::Awake() {
    if (!text) text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>());
    if (engine::Text* t = text.get()) savedColor_ = t->color();
}

void UnityUIColorText::ApplyColor() {
    engine::Text* t = text.get();
    if (!t) return;
    savedColor_ = t->color();
    t->setColor(color);
}

void UnityUIColorText::RestoreColor() {
    if (engine::Text* t = text.get()) t->setColor(savedColor_);
}

}  // namespace dialogue

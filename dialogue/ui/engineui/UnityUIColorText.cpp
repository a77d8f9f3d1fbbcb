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
    // Applied again (hover over a button already selected), the label shows the highlight:
    // the colour to come back to stays the one from before the first.
    if (!applied_) savedColor_ = t->color();
    applied_ = true;
    t->setColor(color);
}

void UnityUIColorText::RestoreColor() {
    engine::Text* t = text.get();
    if (!t) return;
    t->setColor(savedColor_);
    applied_ = false;
}

}  // namespace dialogue

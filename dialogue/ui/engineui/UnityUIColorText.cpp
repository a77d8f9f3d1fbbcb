#include "dialogue/ui/engineui/UnityUIColorText.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UnityUIColorText::Describe(engine::reflection::ClassBuilder<UnityUIColorText, engine::MonoBehaviour>& c) {
    // Described, so a copy (Instantiate) colours its own label.
    c.field("color", &UnityUIColorText::color);
    c.field("text", &UnityUIColorText::text);
    c.method("ApplyColor", &UnityUIColorText::ApplyColor);
    c.method("RestoreColor", &UnityUIColorText::RestoreColor);
}

void UnityUIColorText::Awake() {
    if (!text) text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>());
    engine::Text* t = text.get();
    if (!t) return;
    // A copy made mid-highlight shows the highlight: its colour to come back to is the one saved.
    if (Highlighted(*t)) return;
    savedColor_ = t->color();
    shown_.reset();
}

void UnityUIColorText::ApplyColor() {
    engine::Text* t = text.get();
    if (!t) return;
    // Applied again (hover over a button already selected), the label shows the highlight:
    // the colour to come back to stays the one from before the first.
    if (!Highlighted(*t)) savedColor_ = t->color();
    t->setColor(color);
    shown_ = t->color();
}

void UnityUIColorText::RestoreColor() {
    engine::Text* t = text.get();
    if (!t) return;
    t->setColor(savedColor_);
    shown_.reset();
}

}  // namespace dialogue

/*
 * Drives a usable's display through the Canvas and the optional Animator on its own object. Awake
 * caches both, Start writes the name and turns the canvas off, and Show and Hide then work through
 * the canvas, the triggers or both. UpdateDisplay changes colours and reticles only, whether or
 * not the canvas is enabled.
 */
#include "dialogue/ui/engineui/UsableUnityUI.h"

#include "dialogue/core/tools/Tools.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UsableUnityUI::Describe(engine::reflection::ClassBuilder<UsableUnityUI, engine::MonoBehaviour>& c) {
    c.method("Show", &UsableUnityUI::Show);
    c.method("Hide", &UsableUnityUI::Hide);
    c.method("Deactivate", &UsableUnityUI::Deactivate);
    c.method("UpdateDisplay", &UsableUnityUI::UpdateDisplay);
}

void UsableUnityUI::Awake() {
    canvas_ = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void UsableUnityUI::Start() {
    Usable* usable = Tools::GetComponentInSelfOrParents<Usable>(gameObject());
    if (usable && nameText) nameText->setText(usable->GetName());
    if (engine::Canvas* c = canvas_.get()) c->setEnabled(false);
}

bool UsableUnityUI::CanTriggerAnimations() const { return static_cast<bool>(animator_); }

void UsableUnityUI::Show(const std::string& useMessage) {
    // Needed even with an Animator: Start disabled the canvas, and the trigger alone doesn't
    // enable it again.
    if (engine::Canvas* c = canvas_.get()) c->setEnabled(true);
    if (engine::Text* t = useMessageText.get()) t->setText(useMessage);
    if (CanTriggerAnimations() && !animationTransitions.showTrigger.empty())
        animator_->SetTrigger(animationTransitions.showTrigger);
}

void UsableUnityUI::Hide() {
    // An empty hide trigger counts as having no animation, so the canvas is disabled directly
    // instead of waiting for a clip.
    if (CanTriggerAnimations() && !animationTransitions.hideTrigger.empty()) {
        animator_->SetTrigger(animationTransitions.hideTrigger);
    } else if (engine::Canvas* c = canvas_.get()) {
        c->setEnabled(false);
    }
}

void UsableUnityUI::UpdateDisplay(bool inRange) {
    const engine::Color color = inRange ? inRangeColor : outOfRangeColor;
    if (engine::Text* t = nameText.get()) t->setColor(color);
    if (engine::Text* t = useMessageText.get()) t->setColor(color);
    // The two reticles get opposite states, so when both are assigned exactly one is active.
    if (engine::Graphic* g = reticleInRange.get()) g->gameObject()->SetActive(inRange);
    if (engine::Graphic* g = reticleOutOfRange.get()) g->gameObject()->SetActive(!inRange);
}

}  // namespace dialogue

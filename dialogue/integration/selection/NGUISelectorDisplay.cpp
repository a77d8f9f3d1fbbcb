/*
 * Follows the selectors on its own object and switches a set of widgets to match their target.
 * Connecting subscribes two handlers: selection shows the panel and fills in its texts,
 * deselection hides everything. The remembered target links them to Update, which re-evaluates the
 * reticles each frame for as long as there is one.
 */
#include "dialogue/integration/selection/NGUISelectorDisplay.h"

#include "dialogue/integration/selection/ProximitySelector.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/integration/selection/SelectorTools.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUITools.h"

namespace dialogue {

namespace {

using Handler = SelectorTools::Handler;

// Every widget is optional; an unassigned one is passed over.
void SetActive(engine::Component* widget, bool value) {
    if (widget) engine::NGUITools::SetActive(widget->gameObject(), value);
}

}  // namespace

void NGUISelectorDisplay::Describe(engine::reflection::ClassBuilder<NGUISelectorDisplay, engine::MonoBehaviour>& c) {
    c.field("mainGraphic", &NGUISelectorDisplay::mainGraphic);
    c.field("nameLabel", &NGUISelectorDisplay::nameLabel);
    c.field("useMessageLabel", &NGUISelectorDisplay::useMessageLabel);
    c.field("reticleInRange", &NGUISelectorDisplay::reticleInRange);
    c.field("reticleOutOfRange", &NGUISelectorDisplay::reticleOutOfRange);
    c.field("defaultUseMessage", &NGUISelectorDisplay::defaultUseMessage);
    c.method("OnSelectedUsableObject", &NGUISelectorDisplay::OnSelectedUsableObject);
    c.method("OnDeselectedUsableObject", &NGUISelectorDisplay::OnDeselectedUsableObject);
}

// On a first start both OnEnable and Start connect, which is harmless because connecting
// disconnects first.
void NGUISelectorDisplay::Start() { ConnectDelegates(); }

void NGUISelectorDisplay::OnEnable() { ConnectDelegates(); }

void NGUISelectorDisplay::OnDisable() { DisconnectDelegates(); }

void NGUISelectorDisplay::ConnectDelegates() {
    // Without this a second connect would subscribe the handlers twice.
    DisconnectDelegates();
    selector_ = engine::Ref<Selector>(GetComponent<Selector>());
    proximitySelector_ = engine::Ref<ProximitySelector>(GetComponent<ProximitySelector>());
    SelectorTools::ConnectDisplay(gameObject(), Handler::Method(this, &NGUISelectorDisplay::OnSelectedUsableObject),
                                  Handler::Method(this, &NGUISelectorDisplay::OnDeselectedUsableObject), defaultUseMessage);
}

void NGUISelectorDisplay::DisconnectDelegates() {
    // Names the same object and methods as ConnectDelegates, which is how the subscriptions are
    // found again.
    SelectorTools::DisconnectDisplay(gameObject(), Handler::Method(this, &NGUISelectorDisplay::OnSelectedUsableObject),
                                     Handler::Method(this, &NGUISelectorDisplay::OnDeselectedUsableObject));
}

// Only a Selector measures distance. Without one the result is 0, which is in range for any
// maxUseDistance of 0 or more.
float NGUISelectorDisplay::CurrentDistance() const {
    if (Selector* s = selector_.get()) return s->CurrentDistance();
    return 0.0f;
}

void NGUISelectorDisplay::OnSelectedUsableObject(Usable* usable) {
    usable_ = engine::Ref<Usable>(usable);
    SetActive(mainGraphic.get(), true);
    if (engine::UILabel* l = nameLabel.get()) {
        SetActive(l, true);
        if (usable) l->setText(usable->GetName());
    }
    if (engine::UILabel* l = useMessageLabel.get()) {
        SetActive(l, true);
        // The target's own hint wins unless it is empty.
        l->setText(usable && !usable->overrideUseMessage.empty() ? usable->overrideUseMessage : defaultUseMessage);
    }
    UpdateReticles();
}

// Hides the widgets whichever target is named. Forgetting the target matters too: otherwise the
// next Update would switch a reticle back on.
void NGUISelectorDisplay::OnDeselectedUsableObject(Usable*) {
    SetActive(nameLabel.get(), false);
    SetActive(reticleInRange.get(), false);
    SetActive(reticleOutOfRange.get(), false);
    SetActive(useMessageLabel.get(), false);
    SetActive(mainGraphic.get(), false);
    usable_ = nullptr;
}

void NGUISelectorDisplay::UpdateReticles() {
    Usable* u = usable_.get();
    if (!u) return;
    // The limit is inclusive: at distance 5 with a maximum of 5 the in-range reticle shows.
    // Exactly one of the two is on.
    const bool inRange = CurrentDistance() <= u->maxUseDistance;
    SetActive(reticleInRange.get(), inRange);
    SetActive(reticleOutOfRange.get(), !inRange);
}

void NGUISelectorDisplay::Update() { UpdateReticles(); }

}  // namespace dialogue

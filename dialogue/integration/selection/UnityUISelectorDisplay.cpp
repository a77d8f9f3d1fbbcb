/*
 * Shows the selected target in engine UI controls, driven by the selectors' events and a range
 * check on each frame. Enabling connects the handlers and disabling removes them; a selection
 * stores the target, picks between its own display and the shared panel, and draws the first range
 * state. After that Update only passes the range on, and UpdateDisplay acts when it has changed.
 * Showing and hiding go through animation triggers where there is an animator, and otherwise
 * through switching the objects on and off.
 */
#include "dialogue/integration/selection/UnityUISelectorDisplay.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/selection/ProximitySelector.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/integration/selection/SelectorTools.h"
#include "dialogue/ui/engineui/Usable.h"
#include "dialogue/ui/engineui/UsableUnityUI.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

namespace {

using Handler = SelectorTools::Handler;

}  // namespace

void UnityUISelectorDisplay::Describe(
    engine::reflection::ClassBuilder<UnityUISelectorDisplay, engine::MonoBehaviour>& c) {
    c.field("mainGraphic", &UnityUISelectorDisplay::mainGraphic);
    c.field("nameText", &UnityUISelectorDisplay::nameText);
    c.field("useMessageText", &UnityUISelectorDisplay::useMessageText);
    c.field("inRangeColor", &UnityUISelectorDisplay::inRangeColor);
    c.field("outOfRangeColor", &UnityUISelectorDisplay::outOfRangeColor);
    c.field("reticleInRange", &UnityUISelectorDisplay::reticleInRange);
    c.field("reticleOutOfRange", &UnityUISelectorDisplay::reticleOutOfRange);
    c.method("OnSelectedUsableObject", &UnityUISelectorDisplay::OnSelectedUsableObject);
    c.method("OnDeselectedUsableObject", &UnityUISelectorDisplay::OnDeselectedUsableObject);
    // Registered under the conversation message names, which differ from an ordinary method entry
    // in that the dialogue system sends them by name.
    c.method(ConversationController::ConversationStartMessage, &UnityUISelectorDisplay::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &UnityUISelectorDisplay::OnConversationEnd);
}

// The controls must be found first, because connecting also hides them. The last call switches the
// objects off directly, since with a hide trigger the hiding done by ConnectDelegates would only
// start an animation and leave them active.
void UnityUISelectorDisplay::Start() {
    FindControls();
    ConnectDelegates();
    DeactivateControls();
}

void UnityUISelectorDisplay::OnEnable() { ConnectDelegates(); }

void UnityUISelectorDisplay::OnDisable() { DisconnectDelegates(); }

void UnityUISelectorDisplay::FindControls() {
    // One of these three being set is enough to skip the lookup, and the controls still unset then
    // stay null. A hint text or an out-of-range reticle alone does not prevent it.
    if (!mainGraphic && !nameText && !reticleInRange) {
        auto* elements = engine::Object::FindObjectOfType<UnityUISelectorElements>();
        if (!elements) {
            if (DialogueDebug::LogWarnings())
                engine::Debug::LogWarning(
                    engine::StringFormat::Format(SelectorTexts::NoSelectorElementsWarning, gameObject()->name()),
                    this);
        } else {
            if (!mainGraphic) mainGraphic = elements->mainGraphic;
            if (!nameText) nameText = elements->nameText;
            if (!useMessageText) useMessageText = elements->useMessageText;
            if (!reticleInRange) reticleInRange = elements->reticleInRange;
            if (!reticleOutOfRange) reticleOutOfRange = elements->reticleOutOfRange;
            // Unlike the controls above, colours and triggers are copied without a check, so
            // values set on this component are replaced whenever the elements are used.
            inRangeColor = elements->inRangeColor;
            outOfRangeColor = elements->outOfRangeColor;
            animationTransitions = elements->animationTransitions;
        }
    }
    // Without a main graphic no animator is looked for, and hiding then means deactivating the
    // objects.
    if (mainGraphic) animator_ = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
}

void UnityUISelectorDisplay::ConnectDelegates() {
    // Removing the handlers first makes repeated calls harmless: OnEnable and Start both connect,
    // yet each handler ends up subscribed once. It also switches the built-in GUI on for a moment,
    // which ConnectDisplay below undoes.
    DisconnectDelegates();
    selector_ = engine::Ref<Selector>(GetComponent<Selector>());
    proximitySelector_ = engine::Ref<ProximitySelector>(GetComponent<ProximitySelector>());
    SelectorTools::ConnectDisplay(gameObject(), Handler::Method(this, &UnityUISelectorDisplay::OnSelectedUsableObject),
                                  Handler::Method(this, &UnityUISelectorDisplay::OnDeselectedUsableObject), defaultUseMessage_);
}

void UnityUISelectorDisplay::DisconnectDelegates() {
    // These delegates are built anew, so the removal relies on delegates with the same object and
    // method comparing equal.
    SelectorTools::DisconnectDisplay(gameObject(), Handler::Method(this, &UnityUISelectorDisplay::OnSelectedUsableObject),
                                     Handler::Method(this, &UnityUISelectorDisplay::OnDeselectedUsableObject));
    HideControls();
}

std::string UnityUISelectorDisplay::GetUseMessage() const {
    Usable* u = usable_.get();
    return u && !u->overrideUseMessage.empty() ? u->overrideUseMessage : defaultUseMessage_;
}

void UnityUISelectorDisplay::OnSelectedUsableObject(Usable* usable) {
    // The target is stored before anything is shown, because GetUseMessage, ShowControls and
    // IsUsableInRange all read it.
    usable_ = engine::Ref<Usable>(usable);
    usableUnityUI_ = engine::Ref<UsableUnityUI>(usable ? usable->GetComponentInChildren<UsableUnityUI>() : nullptr);
    if (UsableUnityUI* own = usableUnityUI_.get())
        own->Show(GetUseMessage());
    else
        ShowControls();
    const bool inRange = IsUsableInRange();
    // Set to the opposite of the real state so that UpdateDisplay does not return early. With a
    // target at 3 and a limit of 5, inRange is true and this becomes false, so the colours and
    // reticles are drawn at once.
    lastInRange_ = !inRange;
    UpdateDisplay(inRange);
}

// Works from the stored references and ignores the argument, which can be null when the usable is
// already destroyed.
void UnityUISelectorDisplay::OnDeselectedUsableObject(Usable*) {
    if (UsableUnityUI* own = usableUnityUI_.get()) {
        own->Hide();
        usableUnityUI_ = nullptr;
    } else {
        HideControls();
    }
    usable_ = nullptr;
}

void UnityUISelectorDisplay::OnConversationStart(engine::Transform*) { HideControls(); }

void UnityUISelectorDisplay::OnConversationEnd(engine::Transform*) { ShowControls(); }

// Leaves colours and reticles alone; those belong to UpdateDisplay. Without a target it does
// nothing, so the end of a conversation cannot bring up an empty panel.
void UnityUISelectorDisplay::ShowControls() {
    Usable* u = usable_.get();
    if (!u) return;
    Tools::SetGameObjectActive(mainGraphic.get(), true);
    Tools::SetGameObjectActive(nameText.get(), true);
    Tools::SetGameObjectActive(useMessageText.get(), true);
    if (engine::Text* t = nameText.get()) t->setText(u->GetName());
    if (engine::Text* t = useMessageText.get()) t->setText(GetUseMessage());
    if (CanTriggerAnimations() && !animationTransitions.showTrigger.empty())
        animator_->SetTrigger(animationTransitions.showTrigger);
}

// With a hide trigger the objects stay active, as the animation could not play on inactive ones.
void UnityUISelectorDisplay::HideControls() {
    if (CanTriggerAnimations() && !animationTransitions.hideTrigger.empty())
        animator_->SetTrigger(animationTransitions.hideTrigger);
    else
        DeactivateControls();
}

void UnityUISelectorDisplay::DeactivateControls() {
    Tools::SetGameObjectActive(nameText.get(), false);
    Tools::SetGameObjectActive(useMessageText.get(), false);
    Tools::SetGameObjectActive(reticleInRange.get(), false);
    Tools::SetGameObjectActive(reticleOutOfRange.get(), false);
    Tools::SetGameObjectActive(mainGraphic.get(), false);
}

bool UnityUISelectorDisplay::CanTriggerAnimations() const { return static_cast<bool>(animator_); }

float UnityUISelectorDisplay::CurrentDistance() const {
    if (Selector* s = selector_.get()) return s->CurrentDistance();
    return 0.0f;
}

bool UnityUISelectorDisplay::IsUsableInRange() const {
    Usable* u = usable_.get();
    // The limit itself counts as in range: with a maximum of 5, a distance of 5 passes and 5.1
    // does not. Without a Selector the distance is 0, which passes for any limit that is not
    // negative.
    return u && CurrentDistance() <= u->maxUseDistance;
}

void UnityUISelectorDisplay::Update() {
    if (usable_)
        UpdateDisplay(IsUsableInRange());
    else
        HideControls();
}

void UnityUISelectorDisplay::UpdateDisplay(bool inRange) {
    // Update calls this on each frame, so the comparison keeps the controls from being rewritten
    // while the range state stays the same.
    if (!usable_ || inRange == lastInRange_) return;
    lastInRange_ = inRange;
    if (UsableUnityUI* own = usableUnityUI_.get()) {
        own->UpdateDisplay(inRange);
        return;
    }
    const engine::Color color = inRange ? inRangeColor : outOfRangeColor;
    if (engine::Text* t = nameText.get()) t->setColor(color);
    if (engine::Text* t = useMessageText.get()) t->setColor(color);
    Tools::SetGameObjectActive(reticleInRange.get(), inRange);
    Tools::SetGameObjectActive(reticleOutOfRange.get(), !inRange);
}

}  // namespace dialogue

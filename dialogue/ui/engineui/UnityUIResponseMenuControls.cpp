/*
 * Fills, shows and hides the response menu. SetResponseButtons places responses with an explicit
 * position first, then gives the others copies of the template or, without a template and holder,
 * free prebuilt buttons. ClearResponseButtons has to empty the prebuilt buttons between menus,
 * because one that still holds a response counts as taken. Hiding can continue in a coroutine on
 * the dialogue manager, and a countdown can end late; both hold a share of alive_ to learn whether
 * these controls still exist.
 */
#include "dialogue/ui/engineui/UnityUIResponseMenuControls.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/engineui/EngineUITexts.h"
#include "dialogue/ui/engineui/UITools.h"
#include "dialogue/ui/engineui/UnityUIResponseButton.h"
#include "dialogue/ui/engineui/UnityUITimer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"
#include "engine/ui/EventSystem.h"

namespace dialogue {
namespace {

constexpr int NumberKeyCount = 9;  // Alpha1 .. Alpha9

}  // namespace

// The hide coroutine and the timer callback can outlive this object. They own the flag jointly
// with it, so they can still read it after this destructor has run.
UnityUIResponseMenuControls::~UnityUIResponseMenuControls() { *alive_ = false; }

bool UnityUIResponseMenuControls::HasAnimator() {
    // The search from the panel upwards runs once, whatever it finds; later calls only test the
    // stored reference.
    if (!animator_ && !lookedForAnimator_) {
        lookedForAnimator_ = true;
        if (panel) animator_ = engine::Ref<engine::Animator>(panel->GetComponentInParent<engine::Animator>());
    }
    // The && true turns the reference into the plain bool that is returned.
    return animator_ && true;
}

bool UnityUIResponseMenuControls::CanTriggerAnimation(const std::string& trigger) {
    return HasAnimator() && !trigger.empty();
}

void UnityUIResponseMenuControls::SetActive(bool value) {
    // isVisible_ keeps the previous state until the end, so that the show and hide triggers fire
    // only on a real change. The catch block sets it as well, so an exception doesn't leave the
    // old value behind.
    try {
        subtitleReminder->SetActive(value && subtitleReminder->HasText());
        // The template stays hidden in both directions; only its copies are shown.
        Tools::SetGameObjectActive(buttonTemplate.get(), false);
        for (const auto& button : buttons)
            if (UnityUIResponseButton* b = button.get()) Tools::SetGameObjectActive(b, value && b->isVisible);
        // The timer is switched off even when the menu is shown, so StartTimer has to come after
        // SetActive(true).
        Tools::SetGameObjectActive(timer.get(), false);
        Tools::SetGameObjectActive(pcName.get(), value);
        Tools::SetGameObjectActive(pcImage.get(), value);
        if (value) {
            if (pcImage && pcPortraitTexture_) pcImage->setSprite(UITools::CreateSprite(pcPortraitTexture_.get()));
            if (pcName && pcPortraitName_) pcName->setText(*pcPortraitName_);
            // The panel is made active before the trigger is set, since an animator on an inactive
            // object doesn't play.
            Tools::SetGameObjectActive(panel.get(), true);
            if (!isVisible_ && CanTriggerAnimation(animationTransitions.showTrigger))
                animator_->SetTrigger(animationTransitions.showTrigger);
            // The links are made between the template's copies, so SetResponseButtons must have
            // run before the menu is shown.
            if (explicitNavigationForTemplateButtons) SetupExplicitNavigation();
        } else if (isVisible_ && CanTriggerAnimation(animationTransitions.hideTrigger)) {
            // The panel stays active here so that the animation can be seen; DisableAfterAnimation
            // switches it off afterwards. The coroutine runs on the manager and so doesn't depend
            // on the panel's object.
            animator_->SetTrigger(animationTransitions.hideTrigger);
            if (DialogueManagerController* manager = DialogueManager::Instance())
                manager->StartCoroutine(DisableAfterAnimation(alive_));
        } else if (!isHiding_) {
            // Reached when there is no hide trigger or the menu was already hidden. While a hide
            // animation is running this step is left to the coroutine, so a second
            // SetActive(false) doesn't cut it short.
            Tools::SetGameObjectActive(panel.get(), false);
        }
    } catch (...) {
        isVisible_ = value;
        throw;
    }
    isVisible_ = value;
}

// The flag is taken by value so that the coroutine keeps its own share of it. After each wait it
// must be tested before any member is touched, because this object may have been destroyed
// meanwhile.
engine::IEnumerator UnityUIResponseMenuControls::DisableAfterAnimation(std::shared_ptr<bool> alive) {
    isHiding_ = true;
    if (animator_) {
        // The trigger takes effect some frames later, so the loop waits for the animator to leave
        // its present state. The limit of 10 real seconds ends the wait if the trigger never
        // changes the state.
        const float timeout = engine::Time::realtimeSinceStartup() + 10.0f;
        const int old = UITools::GetAnimatorNameHash(animator_->GetCurrentAnimatorStateInfo(0));
        while (*alive && animator_ &&
               UITools::GetAnimatorNameHash(animator_->GetCurrentAnimatorStateInfo(0)) == old &&
               engine::Time::realtimeSinceStartup() < timeout)
            co_await nullptr;
        if (!*alive) co_return;
        // By now the current state is normally the hide animation, and its length is how long the
        // panel stays on. If the animator is gone the length is 0.
        const float length = animator_ ? animator_->GetCurrentAnimatorStateInfo(0).length : 0.0f;
        co_await DialogueTime::WaitForSeconds(length);
        if (!*alive) co_return;
    }
    isHiding_ = false;
    Tools::SetGameObjectActive(panel.get(), false);
}

void UnityUIResponseMenuControls::ClearResponseButtons() {
    DestroyInstantiatedButtons();
    for (const auto& button : buttons) {
        if (UnityUIResponseButton* b = button.get()) {
            b->Reset();
            // Reset has just set isVisible to false, so this must follow it. With
            // showUnusedButtons the empty buttons stay on screen, yet they still count as free
            // because they have no response.
            b->isVisible = showUnusedButtons;
        }
    }
}

void UnityUIResponseMenuControls::DestroyInstantiatedButtons() {
    // A copy that was already destroyed elsewhere reads as null and is skipped.
    for (const auto& go : instantiatedButtons_)
        if (go) engine::Object::Destroy(go.get());
    instantiatedButtons_.clear();
    NotifyContentChanged();
}

// Steps from start in the given direction to the first button that is hidden or has no response,
// and returns -1 past either end. With four buttons of which 0 and 3 are taken, start 0 and
// direction 1 give 1, while start 3 and direction -1 give 2. The direction must not be 0, or a
// taken button would be tested forever.
int UnityUIResponseMenuControls::GetNextAvailableResponseButtonPosition(int start, int direction) const {
    for (int i = start; i >= 0 && i < static_cast<int>(buttons.size()); i += direction) {
        const UnityUIResponseButton* b = buttons[static_cast<std::size_t>(i)].get();
        if (b && (!b->isVisible || !b->response)) return i;
    }
    return -1;
}

void UnityUIResponseMenuControls::SetResponseButtons(const std::vector<Response>& responses,
                                                     engine::Transform* target) {
    // Only the template's copies from the last call are removed here; the prebuilt buttons keep
    // what they hold.
    DestroyInstantiatedButtons();
    int n = 0;
    const int count = static_cast<int>(buttons.size());
    auto warn = [](const std::string& what) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " " + what);
    };
    for (const Response& response : responses) {
        const int position = response.formattedText.position;
        // A position of -1 means that the response asks for no particular button; these are placed
        // further down, once the explicit ones have theirs.
        if (position == -1) continue;
        UnityUIResponseButton* b =
            position >= 0 && position < count ? buttons[static_cast<std::size_t>(position)].get() : nullptr;
        if (!b) {
            warn("No response button at position " + std::to_string(position) + "; '" + response.formattedText.text +
                 "' is not shown.");
        } else if (b->response) {
            // A second response for the same button would replace the first: leave it out.
            warn("Response button " + std::to_string(position) + " is taken; '" + response.formattedText.text +
                 "' is not shown.");
        } else {
            // n advances only for a response that gets a button, so the numbers on the menu have
            // no gaps.
            SetResponseButton(b, response, target, n++);
        }
    }
    if (buttonTemplate && buttonTemplateHolder) {
        if (engine::Scrollbar* bar = buttonTemplateScrollbar.get()) bar->setValue(buttonTemplateScrollbarResetValue);
        for (const Response& response : responses) {
            if (response.formattedText.position != -1) continue;
            engine::GameObject* copy = engine::Object::Instantiate(buttonTemplate->gameObject());
            if (!copy) {
                engine::Debug::LogError(std::string(LogPrefix) + " Couldn't instantiate the response button template.");
                continue;
            }
            auto* button = copy->GetComponent<UnityUIResponseButton>();
            if (!button) {
                engine::Debug::LogError(std::string(LogPrefix) + " The response button template has no " +
                                        "UnityUIResponseButton; its copy is destroyed.");
                engine::Object::Destroy(copy);
                continue;
            }
            // A copy made from an inactive template may come without its own references.
            if (!button->button || button->button->gameObject() != copy)
                button->button = engine::Ref<engine::Button>(copy->GetComponent<engine::Button>());
            if (!button->label || !button->label->transform()->IsChildOf(copy->transform()))
                button->label = engine::Ref<engine::Text>(copy->GetComponentInChildren<engine::Text>(true));
            // Recorded so that DestroyInstantiatedButtons can remove the copy later, and so that
            // navigation and focus can find it.
            instantiatedButtons_.emplace_back(copy);
            copy->transform()->SetParent(buttonTemplateHolder->transform(), false);
            copy->SetActive(true);
            SetResponseButton(button, response, target, n++);
            // The name is set last because it uses the finished label, including any number added
            // by autonumbering.
            copy->setName(std::string(EngineUITexts::ResponseButtonNamePrefix) + button->Text());
        }
        NotifyContentChanged();
        // With a template and holder, responses without a position never use the prebuilt buttons.
        return;
    }
    const std::size_t m = std::min(buttons.size(), responses.size());
    auto place = [&](std::size_t i, int start, int direction) {
        const Response& response = responses[i];
        if (response.formattedText.position != -1) return;
        const int slot = GetNextAvailableResponseButtonPosition(start, direction);
        if (slot < 0) {
            warn("No free response button for '" + response.formattedText.text + "'; it is not shown.");
            return;
        }
        SetResponseButton(buttons[static_cast<std::size_t>(slot)].get(), response, target, n++);
    };
    // Aligned to the end, the responses are placed from last to first, starting at the last
    // button, which keeps their reading order. With four buttons and two responses, response 1
    // goes to button 3 and response 0 to button 2.
    if (buttonAlignment == ResponseButtonAlignment::ToLast) {
        for (std::size_t i = m; i-- > 0;) place(i, count - 1, -1);
    } else {
        for (std::size_t i = 0; i < m; ++i) place(i, 0, 1);
    }
    NotifyContentChanged();
}

void UnityUIResponseMenuControls::SetResponseButton(UnityUIResponseButton* button, const Response& response,
                                                    engine::Transform* target, int buttonNumber) {
    if (!button) return;
    button->isVisible = true;
    button->setIsClickable(response.enabled);
    button->target = engine::Ref<engine::Transform>(target);
    button->SetFormattedText(&response.formattedText);
    // Storing the response marks the button as taken for the rest of this assignment.
    button->response = response;
    if (!autonumber.enabled) return;
    // buttonNumber counts from 0 and is shown from 1. The label was set above, so Text() returns
    // the new response's text and the number is added to that.
    button->setText(engine::StringFormat::FormatInvariant(autonumber.format, buttonNumber + 1, button->Text()));
    // Only the top-row digits 1 to 9 have keys; later numbers get none.
    if (buttonNumber >= NumberKeyCount) return;
    auto* trigger = button->GetComponent<UIButtonKeyTrigger>();
    // A prebuilt button keeps its trigger from an earlier menu, so one is added only the first
    // time.
    if (!trigger) trigger = button->gameObject()->AddComponent<UIButtonKeyTrigger>();
    // The digit key codes follow one another, so button number 2, shown as 3, gets Alpha1 + 2,
    // which is Alpha3.
    trigger->key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + buttonNumber);
}

void UnityUIResponseMenuControls::SetupExplicitNavigation() {
    std::vector<engine::Button*> chain;
    for (const auto& go : instantiatedButtons_) {
        auto* b = go ? go->GetComponent<UnityUIResponseButton>() : nullptr;
        // A copy without a usable button keeps its place as null, so the buttons beside it have no
        // link on that side.
        chain.push_back(b ? b->button.get() : nullptr);
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!chain[i]) continue;
        engine::Navigation nav;
        nav.mode = engine::Navigation::Mode::Explicit;
        // In a chain of three, the middle button leads up and left to the first, and down and
        // right to the third. The two ends have no link outwards, so the selection doesn't wrap
        // round.
        engine::Selectable* previous = i > 0 ? chain[i - 1] : nullptr;
        engine::Selectable* next = i + 1 < chain.size() ? chain[i + 1] : nullptr;
        nav.selectOnUp = nav.selectOnLeft = engine::Ref<engine::Selectable>(previous);
        nav.selectOnDown = nav.selectOnRight = engine::Ref<engine::Selectable>(next);
        chain[i]->setNavigation(nav);
    }
}

void UnityUIResponseMenuControls::AutoFocus(engine::GameObject* lastSelection, bool allowStealFocus) {
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    if (!eventSystem) return;
    engine::GameObject* current = eventSystem->currentSelectedGameObject();
    // With nothing selected, the earlier selection is restored first and then counts as the
    // current one in the tests below.
    if (!current) {
        eventSystem->SetSelectedGameObject(lastSelection);
        current = lastSelection;
    }
    // An existing selection is kept unless stealing is allowed. Even then it stays if it is
    // already one of this menu's buttons.
    if (current && !allowStealFocus) return;
    for (const auto& go : instantiatedButtons_)
        if (go.get() == current && current) return;
    for (const auto& b : buttons)
        if (b && b->gameObject() == current && current) return;
    engine::Selectable* chosen = nullptr;
    // The first copy that still exists is preferred, whether it is clickable or not. The prebuilt
    // buttons are tried only if that yields no button, and there the first clickable one is taken.
    for (const auto& go : instantiatedButtons_) {
        if (!go) continue;
        chosen = go->GetComponent<engine::Button>();
        break;
    }
    if (!chosen)
        for (const auto& b : buttons)
            if (b && b->isClickable()) {
                chosen = b->button.get();
                break;
            }
    if (chosen) UITools::Select(chosen, allowStealFocus);
}

void UnityUIResponseMenuControls::StartTimer(float timeout) {
    if (!timer) return;
    // The timer component is looked up or added on the first call only. The object is active while
    // this happens and is switched off again until the countdown starts.
    if (!unityUITimer_) {
        engine::GameObject* go = timer->gameObject();
        go->SetActive(true);
        UnityUITimer* found = go->GetComponent<UnityUITimer>();
        if (!found) found = go->AddComponent<UnityUITimer>();
        unityUITimer_ = engine::Ref<UnityUITimer>(found);
        go->SetActive(false);
    }
    if (UnityUITimer* t = unityUITimer_.get()) {
        t->gameObject()->SetActive(true);
        // The callback captures this as a bare pointer, so it also takes a share of the flag and
        // tests it before calling OnTimeout.
        std::shared_ptr<bool> alive = alive_;
        t->StartCountdown(timeout, [this, alive] {
            if (*alive) OnTimeout();
        });
    } else if (DialogueDebug::LogWarnings()) {
        engine::Debug::LogWarning(std::string(LogPrefix) + " No UnityUITimer could be had for the response timer.");
    }
}

void UnityUIResponseMenuControls::OnTimeout() {
    // A handler that has been set replaces the default behaviour entirely.
    if (timeoutHandler)
        timeoutHandler();
    else
        DefaultTimeoutHandler();
}

void UnityUIResponseMenuControls::DefaultTimeoutHandler() {
    // With selectCurrentOnTimeout a selected response button is clicked as if by the player. If
    // nothing is selected, or the selection isn't a response button, the timeout message goes to
    // the manager instead.
    if (selectCurrentOnTimeout) {
        engine::EventSystem* eventSystem = engine::EventSystem::current();
        engine::GameObject* selected = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
        if (auto* button = selected ? selected->GetComponent<UnityUIResponseButton>() : nullptr) {
            button->OnClick();
            return;
        }
    }
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->SendMessage(EngineUITexts::TimeoutMessage, engine::reflection::Value(),
                                           engine::SendMessageOptions::RequireReceiver);
}

// Only stores the values; the next SetActive(true) puts them on screen. With a null portrait the
// image keeps the sprite it had.
void UnityUIResponseMenuControls::SetPCPortrait(engine::Texture2D* portrait, const std::string& name) {
    pcPortraitTexture_ = engine::Ref<engine::Texture2D>(portrait);
    pcPortraitName_ = name;
}

void UnityUIResponseMenuControls::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    // Only the actor whose name was given to SetPCPortrait is of interest here; before that call
    // no name matches.
    if (!pcPortraitName_ || *pcPortraitName_ != actorName) return;
    // Stored even when there is no image to update now, so that the next SetActive(true) uses the
    // new portrait.
    pcPortraitTexture_ = engine::Ref<engine::Texture2D>(AbstractDialogueUI::GetActorTexture(actorName, portrait));
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    if (pcImage && database && database->IsPlayer(actorName))
        pcImage->setSprite(UITools::CreateSprite(pcPortraitTexture_.get()));
}

}  // namespace dialogue

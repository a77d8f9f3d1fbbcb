/*
 * Drives a panel's show and hide as a coroutine on the Dialogue Manager, or finishes them at once
 * when no manager can run it. Show and Hide both cancel the wait in progress, settle whether a
 * trigger can be set, then start WaitForAnimation. That coroutine shares one handle slot with the
 * controller, which is how a later call finds and stops it. Either way the order at the end is the
 * same: panel state, optional pause, callback.
 */
#include "dialogue/ui/engineui/UIShowHideController.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/ui/engineui/UITools.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace dialogue {

UIShowHideController::UIShowHideController(engine::GameObject* owner, engine::Component* panel) : panel_(panel) {
    if (owner) animator_ = engine::Ref<engine::Animator>(owner->GetComponent<engine::Animator>());
    if (!animator_ && panel) animator_ = engine::Ref<engine::Animator>(panel->GetComponent<engine::Animator>());
}

UIShowHideController::~UIShowHideController() { CancelCurrentAnimation(); }

bool UIShowHideController::HasAnimator() {
    // The flag limits the search through the panel and its children to one try, so a panel without
    // an Animator isn't searched on every call. An Animator added after that try is not picked up.
    if (!animator_ && !lookedForAnimator_) {
        lookedForAnimator_ = true;
        if (engine::Component* panel = panel_.get()) {
            engine::Animator* found = panel->GetComponent<engine::Animator>();
            if (!found) found = panel->GetComponentInChildren<engine::Animator>();
            animator_ = engine::Ref<engine::Animator>(found);
        }
    }
    return static_cast<bool>(animator_);
}

bool UIShowHideController::CanTriggerAnimation(const std::string& triggerName) {
    return HasAnimator() && !triggerName.empty();
}

void UIShowHideController::ClearTrigger(const std::string& triggerName) {
    if (!HasAnimator() || triggerName.empty()) return;
    engine::Animator* animator = animator_.get();
    if (animator->isActiveAndEnabled()) animator->ResetTrigger(triggerName);
}

void UIShowHideController::CancelCurrentAnimation() {
    // The handle is copied out so the shared slot can be emptied before the stop.
    engine::Coroutine running = *coroutine_;
    *coroutine_ = nullptr;
    if (running.isRunning() && DialogueManager::HasInstance())
        if (DialogueManagerController* manager = DialogueManager::Instance()) manager->StopCoroutine(running);
}

// The Dialogue Manager that runs the waits; none while it cannot (it is going, as when it is
// destroyed mid-conversation, or switched off).
DialogueManagerController* UIShowHideController::WaitHost() {
    DialogueManagerController* manager = DialogueManager::Instance();
    return manager && !manager->isDestroyed() && manager->gameObject()->activeInHierarchy() ? manager : nullptr;
}

void UIShowHideController::Show(const std::string& triggerName, bool pauseAfterAnimation, Callback callback,
                                bool wait) {
    // Cancelling comes first: a hide still waiting would otherwise deactivate the panel after this
    // show had activated it.
    CancelCurrentAnimation();
    // Must run before animator_ is passed on below, because this check may be what finds the
    // Animator.
    const bool canTrigger = CanTriggerAnimation(triggerName);
    if (DialogueManagerController* manager = WaitHost())
        *coroutine_ = manager->StartCoroutine(WaitForAnimation(panel_, animator_, coroutine_, canTrigger, triggerName,
                                                               true, pauseAfterAnimation, std::move(callback), wait));
    else
        EndAtOnce(true, pauseAfterAnimation, callback);
}

void UIShowHideController::Hide(const std::string& triggerName, Callback callback) {
    CancelCurrentAnimation();
    const bool canTrigger = CanTriggerAnimation(triggerName);
    if (DialogueManagerController* manager = WaitHost())
        *coroutine_ = manager->StartCoroutine(WaitForAnimation(panel_, animator_, coroutine_, canTrigger, triggerName,
                                                               false, false, std::move(callback), true));
    else
        EndAtOnce(false, false, callback);
}

// As a wait ends, without its animation.
void UIShowHideController::EndAtOnce(bool showing, bool pauseAfterAnimation, const Callback& callback) {
    // Here the callback runs before Show or Hide returns.
    if (engine::Component* panel = panel_.get()) panel->gameObject()->SetActive(showing);
    if (pauseAfterAnimation) engine::Time::setTimeScale(0.0f);
    if (callback) callback();
}

// Static, with its parameters by value: they live in the coroutine's frame across each co_await,
// so the wait touches no member of the controller.
engine::IEnumerator UIShowHideController::WaitForAnimation(engine::Ref<engine::Component> panel,
                                                           engine::Ref<engine::Animator> animatorRef,
                                                           std::shared_ptr<engine::Coroutine> slot, bool canTrigger,
                                                           std::string trigger, bool showing, bool pauseAfterAnimation,
                                                           Callback callback, bool wait) {
    // Activation has to precede the trigger, since the check below skips an Animator that is
    // inactive in the hierarchy. A hide never activates the panel.
    if (showing && panel && !panel->gameObject()->activeSelf()) {
        panel->gameObject()->SetActive(true);
        co_await nullptr;
    }
    engine::Animator* animator = animatorRef.get();
    if (canTrigger && animator && animator->gameObject()->activeInHierarchy()) {
        if (engine::Time::timeScale() == 0.0f && animator->updateMode() != engine::AnimatorUpdateMode::UnscaledTime &&
            DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " Time scale is 0; the animation triggered by '" + trigger +
                                          "' may not play while time is stopped.",
                                      animator);
        animator->SetTrigger(trigger);
        const float timeout = engine::Time::realtimeSinceStartup() + TimeoutSeconds;
        const int target = engine::Animator::StringToHash(trigger);
        // Reads through the Ref each time because the Animator may be destroyed or disabled
        // between frames; the last known hash is then kept.
        auto currentHash = [&animatorRef](int keep) {
            engine::Animator* a = animatorRef.get();
            if (a && a->isActiveAndEnabled() && a->runtimeAnimatorController() && a->layerCount() > 0)
                return UITools::GetAnimatorNameHash(a->GetCurrentAnimatorStateInfo(0));
            return keep;
        };
        const int old = currentHash(0);
        int current = old;
        if (wait) {
            // Ends on the state named like the trigger, on any other state than the starting one,
            // or on timeout. With a trigger set at real time 50, it gives up at 60. If the
            // Animator is already in the target state, nothing is waited for here.
            while (current != target && current == old && engine::Time::realtimeSinceStartup() < timeout) {
                co_await nullptr;
                current = currentHash(current);
            }
        }
        // After a timeout the clip length is not waited for either.
        if (engine::Time::realtimeSinceStartup() < timeout) {
            engine::Animator* a = animatorRef.get();
            const float length =
                a && a->layerCount() > 0 ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f;
            // WaitForSeconds counts scaled time and would not finish at scale 0, so real time is
            // polled instead: a length of 0.5 begun at 50 ends at 50.5.
            if (engine::Time::timeScale() == 0.0f) {
                const float until = engine::Time::realtimeSinceStartup() + length;
                while (engine::Time::realtimeSinceStartup() < until) co_await nullptr;
            } else {
                co_await engine::WaitForSeconds(length);
            }
        }
    }
    if (!showing && panel) panel->gameObject()->SetActive(false);
    // Pausing waits until here because a time scale of 0 would freeze an Animator that runs on
    // scaled time.
    if (pauseAfterAnimation) engine::Time::setTimeScale(0.0f);
    *slot = nullptr;
    // With the slot already empty, a callback that calls Show or Hide does not stop the coroutine
    // it is running in.
    if (callback) callback();
}

}  // namespace dialogue

#pragma once
// Shows and hides one animated panel: activates it, sets an Animator trigger, and ends a hide by
// deactivating the panel once the Animator has left its state and played the new one. The waits
// run on the Dialogue Manager's component, so they outlive an inactive owner.

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class DialogueManagerController;

class UIShowHideController {
public:
    using Callback = std::function<void()>;

    // The owner's Animator when it has one, else the panel's own.
    UIShowHideController(engine::GameObject* owner, engine::Component* panel);
    // A running wait ends with its owner, its callback uncalled.
    ~UIShowHideController();
    UIShowHideController(const UIShowHideController&) = delete;
    UIShowHideController& operator=(const UIShowHideController&) = delete;

    void Show(const std::string& triggerName, bool pauseAfterAnimation, Callback callback, bool wait = true);
    void Hide(const std::string& triggerName, Callback callback);
    void ClearTrigger(const std::string& triggerName);
    // Stops a running wait; its callback is not called.
    void CancelCurrentAnimation();
    bool HasAnimator();
    bool CanTriggerAnimation(const std::string& triggerName);

    engine::Component* panel() const { return panel_.get(); }
    engine::Animator* animator() const { return animator_.get(); }
    bool isWaiting() const { return coroutine_->isRunning(); }

    // Seconds of real time after which a wait for a state change gives up.
    static constexpr float TimeoutSeconds = 10.0f;

private:
    static DialogueManagerController* WaitHost();
    void EndAtOnce(bool showing, bool pauseAfterAnimation, const Callback& callback);
    static engine::IEnumerator WaitForAnimation(engine::Ref<engine::Component> panel, engine::Ref<engine::Animator> animator,
                                                std::shared_ptr<engine::Coroutine> slot, bool canTrigger,
                                                std::string trigger, bool showing,
                                                bool pauseAfterAnimation, Callback callback, bool wait);

    engine::Ref<engine::Component> panel_;
    engine::Ref<engine::Animator> animator_;
    bool lookedForAnimator_ = false;
    // Shared with the running wait, which forgets itself before its callback.
    std::shared_ptr<engine::Coroutine> coroutine_ = std::make_shared<engine::Coroutine>();
};

}  // namespace dialogue

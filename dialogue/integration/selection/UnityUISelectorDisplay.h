#pragma once
// The selectors' target shown with the engine's UI instead of their immediate-mode drawing: a
// panel with the target's name and use hint, coloured by range, and an in-range and an
// out-of-range reticle; or, for a target with a display of its own (UsableUnityUI), that one.
// Controls it was not given come from the scene's UnityUISelectorElements. While connected it
// keeps the selectors' built-in GUI off; a conversation hides the panel.

#include <string>

#include "dialogue/ui/engineui/UsableUnityUI.h"
#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace dialogue {

class ProximitySelector;
class Selector;
class Usable;

// The name and hint texts, range colours, reticles and triggers are those of UsableUIElements.
class UnityUISelectorDisplay : public engine::MonoBehaviour, public UsableUIElements {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUISelectorDisplay, engine::MonoBehaviour>& c);

    engine::Ref<engine::Graphic> mainGraphic;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSelectedUsableObject(Usable* usable);
    void OnDeselectedUsableObject(Usable* usable);
    // The player's conversation messages.
    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);

    // The selector's range; a proximity target is always in range.
    float CurrentDistance() const;
    Usable* usable() const { return usable_.get(); }
    UsableUnityUI* usableUnityUI() const { return usableUnityUI_.get(); }
    const std::string& defaultUseMessage() const { return defaultUseMessage_; }

protected:
    void FindControls();
    void ConnectDelegates();
    void DisconnectDelegates();
    void ShowControls();
    void HideControls();
    void DeactivateControls();
    bool CanTriggerAnimations() const;
    bool IsUsableInRange() const;
    void UpdateDisplay(bool inRange);
    std::string GetUseMessage() const;

private:
    engine::Ref<Selector> selector_;
    engine::Ref<ProximitySelector> proximitySelector_;
    std::string defaultUseMessage_;
    engine::Ref<Usable> usable_;
    bool lastInRange_ = false;
    engine::Ref<UsableUnityUI> usableUnityUI_;
    engine::Ref<engine::Animator> animator_;
};

}  // namespace dialogue

#pragma once
// A usable's own display on the engine's UI (typically a world-space canvas above it): its name,
// the use message, range colours and reticles. It starts hidden; with an Animator a hide only
// sets the hide trigger and the animation does the hiding.

#include "dialogue/ui/engineui/AnimationTransitions.h"
#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace dialogue {

// The controls and looks a usable's display shows it with.
struct UsableUIElements {
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> useMessageText;
    engine::Color inRangeColor = engine::Color::yellow;
    engine::Color outOfRangeColor = engine::Color::gray;
    engine::Ref<engine::Graphic> reticleInRange;
    engine::Ref<engine::Graphic> reticleOutOfRange;
    AnimationTransitions animationTransitions = AnimationTransitions::Default();
};

class UsableUnityUI : public engine::MonoBehaviour, public UsableUIElements {
public:
    static void Describe(engine::reflection::ClassBuilder<UsableUnityUI, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void Show(const std::string& useMessage);
    void Hide();
    // Hides; for scene events that take no argument.
    void Deactivate() { Hide(); }
    void UpdateDisplay(bool inRange);
    bool CanTriggerAnimations() const;

    engine::Canvas* canvas() const { return canvas_.get(); }

private:
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Animator> animator_;
};

// Controls the engine-UI selector display adopts for each of its own that is unassigned.
class UnityUISelectorElements : public engine::MonoBehaviour, public UsableUIElements {
public:
    engine::Ref<engine::Graphic> mainGraphic;
};

}  // namespace dialogue

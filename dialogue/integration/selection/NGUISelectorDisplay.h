#pragma once
// The selectors' target shown with the widget kit: a panel with the target's name and use hint
// and an in-range and an out-of-range reticle, switched by activation. No colours, animations or
// per-target displays, and conversations leave it alone.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIWidget.h"

namespace dialogue {

class ProximitySelector;
class Selector;
class Usable;

class NGUISelectorDisplay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUISelectorDisplay, engine::MonoBehaviour>& c);

    engine::Ref<engine::UIWidget> mainGraphic;
    engine::Ref<engine::UILabel> nameLabel;
    engine::Ref<engine::UILabel> useMessageLabel;
    engine::Ref<engine::UIWidget> reticleInRange;
    engine::Ref<engine::UIWidget> reticleOutOfRange;
    std::string defaultUseMessage;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSelectedUsableObject(Usable* usable);
    void OnDeselectedUsableObject(Usable* usable);

    float CurrentDistance() const;
    Usable* usable() const { return usable_.get(); }

protected:
    void ConnectDelegates();
    void DisconnectDelegates();
    void UpdateReticles();

private:
    engine::Ref<Selector> selector_;
    engine::Ref<ProximitySelector> proximitySelector_;
    engine::Ref<Usable> usable_;
};

}  // namespace dialogue

#pragma once
// Shows and hides five groups of on-screen controls by the player's state, fading each group's
// alpha through the UI tween manager: a group for an armed player, one always shown, two for a
// weapon with ammunition and one hidden while climbing. The widget fader does the same for groups
// drawn by the widget kit. Nothing changes during a weapon switch or without a player.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIWidget.h"
#include "player/touch/fp_UITweenManager.h"

namespace fp {

class fp_TouchUIManager;

class fp_TouchControlFader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchControlFader, engine::MonoBehaviour>& c);

    // One group and the handle of its fades; made with the group's alpha set at once.
    class FadedPart {
    public:
        FadedPart(engine::GameObject* target, bool visible);
        virtual ~FadedPart() = default;
        engine::Ref<engine::GameObject> Target;
        fp_UITweenManager::Handle Handle;
    };

    float FadeDuration = 0.25f;
    engine::Ref<engine::GameObject> ArmedPart;
    engine::Ref<engine::GameObject> AlwaysPart;
    engine::Ref<engine::GameObject> AmmoPartA;
    engine::Ref<engine::GameObject> AmmoPartB;
    engine::Ref<engine::GameObject> NotClimbingPart;
    engine::Ref<fp_TouchUIManager> Manager;
    // Empty group fields get no record.
    std::vector<std::unique_ptr<FadedPart>> Parts;
    bool Started = false;

    fp_TouchControlFader() = default;
    fp_TouchControlFader(const fp_TouchControlFader& other);

    void Awake() override;
    void Start() override { Started = true; }
    void Update() override { Refresh(); }
    virtual void InitParts();
    virtual void Refresh();
    virtual void SetPartVisible(FadedPart* part, bool visible);

protected:
    virtual std::unique_ptr<FadedPart> MakePart(engine::GameObject* target, bool visible);
    FadedPart* PartOf(const engine::GameObject* target) const;
};

class fp_TouchWidgetFader : public fp_TouchControlFader {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchWidgetFader, fp_TouchControlFader>&) {}

    class FadedWidgetPart : public FadedPart {
    public:
        FadedWidgetPart(engine::GameObject* target, bool visible);
        // The first widget on the target or its active children.
        engine::Ref<engine::UIWidget> Widget;
    };

    void InitParts() override { fp_TouchControlFader::InitParts(); }
    // A part that is not a widget part, or has no widget, is left alone.
    void SetPartVisible(FadedPart* part, bool visible) override;

protected:
    std::unique_ptr<FadedPart> MakePart(engine::GameObject* target, bool visible) override;
};

}  // namespace fp

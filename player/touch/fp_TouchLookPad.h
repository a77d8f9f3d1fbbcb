#pragma once
// The screen area that turns finger drags into look input, answered to the mobile input
// manager's look-axis query. Left alone, it levels the player's pitch back toward the horizon
// while the player walks (and, at half speed, stands), but only some time after the last
// release, and never while climbing, zooming, holding the suspending interactable or while the
// aim assist is locked on a target.

#include <string>
#include <typeinfo>

#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/input/fp_MobileInputManager.h"
#include "inventory/interactables/fp_GrabInteractable.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

class fp_TouchLookPad : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchLookPad, fp_TouchControl>& c);

    // The interactable class (exact) whose use suspends levelling: the grabbed object, as for the
    // aim assist and the control fader.
    static inline const std::type_info* SuspendingInteractable = &typeid(fp_GrabInteractable);

    fp_TouchLookPad() = default;
    fp_TouchLookPad(const fp_TouchLookPad& other);

    void Awake() override;
    void Start() override { fp_TouchControl::Start(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { AutoLevel(); }
    void TouchesBegan(const fp_TouchInfo& touch) override;
    void TouchesEnded(const fp_TouchInfo& touch) override;
    // No look delta is left behind; levelling waits for the next release as after a press.
    void DropTouch() override;

    virtual void AutoLevel();
    virtual void TouchesMoved(const fp_TouchInfo& touch);
    virtual void TouchesStationary(const fp_TouchInfo& touch);
    virtual float AxisQuery(std::string axis);
    virtual void AllowAutoLevel() { AutoLevelAllowed = true; }

    float AutoLevelSpeed = 2.75f;
    float AutoLevelDelay = 3.5f;
    bool LevelWhenIdle = true;
    engine::Vector2 Sensitivity{0.3f, 0.2f};
    engine::Vector2 LookDelta;
    bool AutoLevelAllowed = false;
    fp_Timer::Handle AutoLevelTimer;

private:
    fp_Uncopied<fp_MobileInputManager::AxisQueryHandler> query_;
    fp_Uncopied<fp_Timer::Callback> allow_;
};

}  // namespace fp

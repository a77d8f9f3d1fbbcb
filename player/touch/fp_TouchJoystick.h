#pragma once
// The on-screen movement stick: a finger drags a knob inside a rectangle, and the knob's offset
// from rest, scaled by half the range, clamped and passed through a per-axis dead zone, is the
// move value answered to the mobile input manager's move-axis query. It fades between idle and
// touched colours, springs back when released, and shows in one of three modes.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

class fp_TouchJoystick : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchJoystick, fp_TouchControl>& c);

    using ModeChangedHandler = engine::Delegate<void(int)>;
    enum JoystickMode { Floating = 0, Fixed = 1, Hidden = 2 };

    fp_TouchJoystick() = default;
    fp_TouchJoystick(const fp_TouchJoystick& other);

    int Mode() const noexcept { return mode_; }
    void setMode(int value);

    // Through 8 bits a channel: a colour reads back quantised to 1/255. Clear without a renderer.
    virtual engine::Color KnobColor();
    virtual void setKnobColor(engine::Color value);
    virtual engine::Color BackgroundColor();
    virtual void setBackgroundColor(engine::Color value);
    // A colour as the 8 bits a channel it is kept in.
    static engine::Color Quantised(engine::Color c) { return engine::Color(engine::Color32(c)); }
    // Half the knob's travel per axis, which a knob offset is divided by: the drag bounds'
    // extents (in the base's space) over 1 + the dead zone, so the rim reads full.
    virtual engine::Vector2 HalfTravel();

    void Awake() override;
    // The knob's collider may wake after the stick: bounds still empty are taken again here.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void TouchesBegan(const fp_TouchInfo& touch) override;
    void TouchesEnded(const fp_TouchInfo& touch) override;
    // The stick back to zero, particles off, the run stopped when it held a finger.
    void DropTouch() override;
    // A held stick keeps the finger's offset from its base, so the reading does not jump.
    void ScreenChanged() override;

    virtual void ApplyMode(int mode);
    virtual void TouchesMoved(const fp_TouchInfo& touch);
    virtual engine::Vector3 ClampToBounds(engine::Vector3 point);
    virtual void SetParticles(bool on);
    virtual float AxisQuery(std::string axis);
    virtual void JoystickUpdate();

    engine::Ref<engine::Transform> Knob;
    engine::Ref<engine::Component> Background;
    float LerpSpeed = 20.0f;
    engine::Vector2 DeadZone{0.25f, 0.25f};
    engine::Color TouchedKnobColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color TouchedBackgroundColor{1.0f, 1.0f, 1.0f, 0.4f};
    engine::Color IdleKnobColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color IdleBackgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
    ModeChangedHandler ModeChanged;
    engine::Vector3 KnobRestPosition;
    engine::Vector3 BaseRestPosition;
    engine::Vector2 Axis;
    engine::Ref<engine::Transform> Base;
    engine::Bounds DragBounds;
    engine::Ref<engine::ParticleSystem> Particles;

private:
    bool PlayerRunning();
    void StopRun();
    int mode_ = Floating;
    // The held finger's last screen point and its world offset from the base.
    engine::Vector2 fingerPoint_;
    engine::Vector3 fingerOffset_;
    fp_Uncopied<fp_MobileInputManager::AxisQueryHandler> query_;
};

}  // namespace fp

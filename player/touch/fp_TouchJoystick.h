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
    // Half the knob's travel per axis, which a knob offset is divided by.
    virtual engine::Vector2 HalfTravel();

    void Awake() override;
    // The knob's collider may wake after the stick: bounds still empty are taken again here.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void TouchesBegan(const fp_TouchInfo& touch) override;
    void TouchesEnded(const fp_TouchInfo& touch) override;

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
    int mode_ = Floating;
    fp_Uncopied<fp_MobileInputManager::AxisQueryHandler> query_;
};

}  // namespace fp

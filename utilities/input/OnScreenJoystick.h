/*
 * Declares input components that own their axis states for as long as they are enabled. The axis
 * names are read on enable, so renaming an axis takes effect at the next enable. Pointer handlers
 * feed the joystick at once, while the pad and the tilt input produce their values in Update. The
 * public fields are the settings and the pad's running touch state; the axis states themselves
 * stay private.
 */
#pragma once
// The draggable on-screen joystick, the touch pad and the device-tilt input: each writes
// virtual axes (the tilt input may write a virtual mouse coordinate instead).

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventInterfaces.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/AxisSelection.h"
#include "utilities/input/VirtualInputSource.h"

namespace engine {
// A forward declaration is enough for the Ref member below; the source file includes the full
// type.
class Image;
}

namespace utilities {

// The axes in use of a joystick or pad: registered when enabled (unchecked), and unregistered
// when disabled only while the registry still holds these very states.
struct AxisPair {
    // Null for an axis outside the selection. The pointers are shared with the registry.
    std::shared_ptr<VirtualAxisState> x, y;
    void Register(AxisSelection selection, const std::string& xName, const std::string& yName);
    void Unregister();
    void Write(float xValue, float yValue) const;
};

class OnScreenJoystick : public engine::MonoBehaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<OnScreenJoystick, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

    const AxisPair& axes() const noexcept { return axes_; }

    // Largest handle offset to either side, and the offset at which an axis reads 1. A negative
    // value inverts the axes and 0 pins the handle.
    int handleTravel = 100;
    // Read on enable to create the states and again on each drag, so a change while enabled
    // affects the handle's movement but adds no axis.
    AxisSelection axisSelection = AxisSelection::XAndY;
    std::string xAxis{names::kHorizontal};
    std::string yAxis{names::kVertical};

private:
    void UpdateAxes(engine::Vector3 position);

    engine::Vector3 start_;
    AxisPair axes_;
};

// Chooses the point directions are measured from: the image's position, the place of the press, or
// the touch position stored by the Update before.
enum class PadCentreMode : int { FixedCentre = 0, TouchDownCentre = 1, FollowTouch = 2 };

class OnScreenTouchPad : public engine::MonoBehaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<OnScreenTouchPad, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    const AxisPair& axes() const noexcept { return axes_; }

    AxisSelection axisSelection = AxisSelection::XAndY;
    PadCentreMode centreMode = PadCentreMode::FixedCentre;
    std::string xAxis{names::kHorizontal};
    std::string yAxis{names::kVertical};
    // Weighs x against y before the direction is normalized again, so equal positive scales cancel
    // out.
    float xScale = 1.0f;
    float yScale = 1.0f;

    bool dragging = false;
    // Set from the pointer id on press and back to -1 on release; Update ignores negative values.
    int touchIndex = -1;
    // Written and read in FollowTouch mode alone.
    engine::Vector2 previousTouchPosition;
    engine::Vector3 centre;

private:
    engine::Ref<engine::Image> image_;
    AxisPair axes_;
};

enum class TiltTargetKind : int { Axis = 0, MouseX = 1, MouseY = 2, MouseZ = 3 };
enum class TiltKind : int { Roll = 0, Pitch = 1 };

struct TiltOutput {
    TiltTargetKind target = TiltTargetKind::Axis;
    // Used when target is Axis, and read on enable.
    std::string axis;
};

class DeviceTiltInput : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DeviceTiltInput, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // -1..1 for the device's current acceleration.
    float Output() const;

    TiltOutput output;
    TiltKind tiltKind = TiltKind::Roll;
    float fullScaleAngle = 25.0f;
    // Degrees added to the measured angle: for a device at rest at 10 degrees, -10 makes that
    // position read 0.
    float neutralAngle = 0.0f;

private:
    std::shared_ptr<VirtualAxisState> axis_;
};

}  // namespace utilities

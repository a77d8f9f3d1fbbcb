#pragma once
// On-screen controls on the UI canvas that write the virtual input: an axis button, a relay for
// UI event triggers, a scrollbar feed, and the root that switches the controls on and makes sure
// a UI event system exists.

#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventInterfaces.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputSource.h"

namespace utilities {

// Pushes one axis toward `pushValue`, once per pointer event by at most stepSpeed x deltaTime;
// two buttons on one axis name share its state.
class OnScreenAxisButton : public engine::MonoBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    static void Describe(engine::reflection::ClassBuilder<OnScreenAxisButton, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    const std::shared_ptr<VirtualAxisState>& axis() const noexcept { return axis_; }

    std::string targetAxis{names::kHorizontal};
    float pushValue = 1.0f;
    float stepSpeed = 3.0f;
    float releaseSpeed = 3.0f;  // kept from the scene data; nothing reads it

private:
    std::shared_ptr<VirtualAxisState> axis_;
};

class VirtualButtonRelay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<VirtualButtonRelay, engine::MonoBehaviour>& c);
    void PressButton();
    void ReleaseButton();
    void DriveAxisPositive();
    void DriveAxisZero();
    void DriveAxisNegative();

    std::string targetName;
};

// Maps a scrollbar's 0..1 onto the axis's -1..1.
class ScrollbarAxisInput : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ScrollbarAxisInput, engine::MonoBehaviour>& c);
    void ApplyScrollbarValue(float value);

    std::string targetAxis;
};

class TouchControlsRoot : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TouchControlsRoot, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void Start() override;
};

}  // namespace utilities

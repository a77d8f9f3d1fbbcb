#pragma once
// Named virtual axes and buttons, and the two sources the virtual input manager asks: the touch
// source answers from states that on-screen controls write; the hardware source answers from the
// engine's input and refuses writes. States are shared: a control keeps its own after its name is
// unregistered, but nothing finds it by name any more.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace utilities {

class VirtualAxisState {
public:
    explicit VirtualAxisState(std::string name, bool matchesEngineAxis = true)
        : name_(std::move(name)), matchesEngineAxis(matchesEngineAxis) {}

    const std::string& name() const noexcept { return name_; }
    float value() const noexcept { return value_; }
    float rawValue() const noexcept { return value_; }
    void SetValue(float v) noexcept { value_ = v; }
    // Removes this name from the active source (whatever state it maps to).
    void Unregister() const;

private:
    std::string name_;
    float value_ = 0.0f;

public:
    bool matchesEngineAxis;
};

class VirtualButtonState {
public:
    explicit VirtualButtonState(std::string name, bool matchesEngineButton = true)
        : name_(std::move(name)), matchesEngineButton(matchesEngineButton) {}

    const std::string& name() const noexcept { return name_; }
    void Press();
    void Release();
    bool IsHeld() const noexcept { return held; }
    // Down and up answer in the one frame after the frame the press or release was recorded in.
    bool IsDown() const;
    bool IsUp() const;
    void Unregister() const;

private:
    std::string name_;

public:
    bool matchesEngineButton;
    int lastPressedFrame = -5;
    int releasedFrame = -5;
    bool held = false;
};

class VirtualInputSource {
public:
    virtual ~VirtualInputSource() = default;

    bool HasAxis(std::string_view name) const;
    bool HasButton(std::string_view name) const;
    // A name already registered logs an error naming it and keeps the first state.
    void RegisterAxis(std::shared_ptr<VirtualAxisState> state);
    void RegisterButton(std::shared_ptr<VirtualButtonState> state);
    void UnregisterAxis(std::string_view name);
    void UnregisterButton(std::string_view name);
    std::shared_ptr<VirtualAxisState> FindAxis(std::string_view name) const;
    std::shared_ptr<VirtualButtonState> FindButton(std::string_view name) const;
    void SetMouseX(float f) noexcept { virtualMousePosition.x = f; }
    void SetMouseY(float f) noexcept { virtualMousePosition.y = f; }
    void SetMouseZ(float f) noexcept { virtualMousePosition.z = f; }

    virtual float GetAxis(std::string_view name, bool raw) = 0;
    virtual bool GetButton(std::string_view name) = 0;
    virtual bool GetButtonDown(std::string_view name) = 0;
    virtual bool GetButtonUp(std::string_view name) = 0;
    virtual void PressButton(std::string_view name) = 0;
    virtual void ReleaseButton(std::string_view name) = 0;
    virtual void SetAxisToPositive(std::string_view name) = 0;
    virtual void SetAxisToNegative(std::string_view name) = 0;
    virtual void SetAxisToZero(std::string_view name) = 0;
    virtual void SetAxisValue(std::string_view name, float value) = 0;
    virtual engine::Vector3 MousePosition() = 0;

    engine::Vector3 virtualMousePosition;

protected:
    std::map<std::string, std::shared_ptr<VirtualAxisState>, std::less<>> axes_;
    std::map<std::string, std::shared_ptr<VirtualButtonState>, std::less<>> buttons_;
};

// Answers only from its states; a name asked for the first time is registered then.
class TouchInputSource final : public VirtualInputSource {
public:
    float GetAxis(std::string_view name, bool raw) override;
    bool GetButton(std::string_view name) override;
    bool GetButtonDown(std::string_view name) override;
    bool GetButtonUp(std::string_view name) override;
    void PressButton(std::string_view name) override;
    void ReleaseButton(std::string_view name) override;
    void SetAxisToPositive(std::string_view name) override;
    void SetAxisToNegative(std::string_view name) override;
    void SetAxisToZero(std::string_view name) override;
    void SetAxisValue(std::string_view name, float value) override;
    engine::Vector3 MousePosition() override { return virtualMousePosition; }

private:
    VirtualAxisState& Axis(std::string_view name);
    VirtualButtonState& Button(std::string_view name);
};

// Answers from the engine's input; every setter throws std::logic_error.
class HardwareInputSource final : public VirtualInputSource {
public:
    float GetAxis(std::string_view name, bool raw) override;
    bool GetButton(std::string_view name) override;
    bool GetButtonDown(std::string_view name) override;
    bool GetButtonUp(std::string_view name) override;
    void PressButton(std::string_view name) override;
    void ReleaseButton(std::string_view name) override;
    void SetAxisToPositive(std::string_view name) override;
    void SetAxisToNegative(std::string_view name) override;
    void SetAxisToZero(std::string_view name) override;
    void SetAxisValue(std::string_view name, float value) override;
    engine::Vector3 MousePosition() override;
};

}  // namespace utilities

#pragma once
// StandaloneInputModule: the input module for mouse, touch and keyboard. Touches (when there
// are any) or the mouse drive pointer events: enter and exit, down, up and click, drag (past
// pixelDragThreshold), drop and scroll; a press selects the object pressed (or clears the
// selection). The keyboard drives the selection: the selected object gets an update each
// frame (text fields type there), the horizontal and vertical axes move it (at once, then after
// repeatDelay, then at inputActionsPerSecond), and the submit and cancel buttons submit and
// cancel it.

#include <map>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/BaseInputModule.h"

namespace engine {

class StandaloneInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    StandaloneInputModule() = default;
    StandaloneInputModule(const StandaloneInputModule& other);
    static void Describe(reflection::ClassBuilder<StandaloneInputModule, BaseInputModule>& c);

    const std::string& horizontalAxis() const noexcept { return horizontalAxis_; }
    void setHorizontalAxis(std::string value) { horizontalAxis_ = std::move(value); }
    const std::string& verticalAxis() const noexcept { return verticalAxis_; }
    void setVerticalAxis(std::string value) { verticalAxis_ = std::move(value); }
    const std::string& submitButton() const noexcept { return submitButton_; }
    void setSubmitButton(std::string value) { submitButton_ = std::move(value); }
    const std::string& cancelButton() const noexcept { return cancelButton_; }
    void setCancelButton(std::string value) { cancelButton_ = std::move(value); }
    float inputActionsPerSecond() const noexcept { return inputActionsPerSecond_; }
    void setInputActionsPerSecond(float value) noexcept { inputActionsPerSecond_ = value; }
    float repeatDelay() const noexcept { return repeatDelay_; }
    void setRepeatDelay(float value) noexcept { repeatDelay_ = value; }
    bool forceModuleActive() const noexcept { return forceModuleActive_; }
    void setForceModuleActive(bool value) noexcept { forceModuleActive_ = value; }

    void UpdateModule() override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    // The pointer data of a pointer seen lately, or null.
    PointerEventData* GetLastPointerEventData(int pointerId) const;

private:
    struct ButtonState {
        PointerEventData::FramePressState state = PointerEventData::FramePressState::NotChanged;
        PointerEventData* data = nullptr;
        bool pressedThisFrame() const;
        bool releasedThisFrame() const;
    };

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    bool ProcessTouchEvents();
    void ProcessMouseEvent();
    void ProcessPress(PointerEventData& pointerEvent, bool pressed, bool released);
    void Release(PointerEventData& pointerEvent, GameObject* currentOverGo);
    void ProcessMove(PointerEventData& pointerEvent);
    void ProcessDrag(PointerEventData& pointerEvent);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);
    void ClearSelection();
    PointerEventData& GetPointerData(int id, bool& created);
    void RemovePointerData(int id);
    Vector2 GetRawMoveVector() const;

    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    std::string submitButton_ = "Submit";
    std::string cancelButton_ = "Cancel";
    float inputActionsPerSecond_ = 10.0f;
    float repeatDelay_ = 0.5f;
    bool forceModuleActive_ = false;

    std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
    float prevActionTime_ = 0.0f;
    Vector2 lastMoveVector_;
    int consecutiveMoveCount_ = 0;
    Vector2 lastMousePosition_;
    Vector2 mousePosition_;
};

}  // namespace engine

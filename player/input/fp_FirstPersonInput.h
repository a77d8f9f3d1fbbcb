#pragma once
// The first-person player's input: each frame it reads the input manager's named actions and
// axes and turns them into the player's activities, attempts and move vector; it answers the
// hub's input values (move vector, smoothed and raw look, whether input is allowed, pause) and
// button messages; it keeps the cursor locked while playing and toggles the pause.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_Activity.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_FirstPersonInput : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonInput, fp_Component>& c);

    fp_FirstPersonInput();
    fp_FirstPersonInput(const fp_FirstPersonInput& other);

    // The first first-person hub on the root or below, cached.
    fp_FirstPersonEventHandler* Player();
    engine::Vector2 MouseGuiPosition() const noexcept { return mouseGuiPosition_; }
    bool InputEnabled() const noexcept { return inputEnabled_; }
    void setInputEnabled(bool value) noexcept { inputEnabled_ = value; }

    // Registered with Player only; no Init step.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void HandleInteract();
    virtual void HandleMove();
    virtual void HandleRun();
    virtual void HandleJump();
    virtual void HandleCrouch();
    virtual void HandleCamera();
    virtual void HandleAttack();
    virtual void HandleReload();
    virtual void HandleWeaponSelect();
    virtual void HandlePause();
    virtual void HandleCursorLock();
    // Computed at most once a frame.
    virtual engine::Vector2 SmoothedMouseLook();
    virtual engine::Vector2 RawMouseLook();

    // Hub handlers.
    engine::Vector2 get_Value_InputMoveVector() { return MoveInput; }
    // Longer than 1 is normalised; a non-finite component counts as 0.
    void set_Value_InputMoveVector(engine::Vector2 value);
    float get_Value_InputClimb();
    bool get_Value_InputAllowed() { return inputEnabled_; }
    void set_Value_InputAllowed(bool value) { inputEnabled_ = value; }
    bool get_Value_Pause();
    // In multiplayer the game is never paused: true unpauses.
    void set_Value_Pause(bool value);
    engine::Vector2 get_Value_InputSmoothLook() { return SmoothedMouseLook(); }
    engine::Vector2 get_Value_InputRawLook() { return RawMouseLook(); }
    bool Receive_InputGetButton(std::string action);
    bool Receive_InputGetButtonUp(std::string action);
    bool Receive_InputGetButtonDown(std::string action);

    engine::Vector2 LookSensitivity{5.0f, 5.0f};
    int LookSmoothingSteps = 10;
    float LookSmoothingWeight = 0.5f;
    bool LookAcceleration = false;
    float LookAccelerationThreshold = 0.4f;
    bool InvertVerticalLook = false;
    engine::Vector2 LookInput;
    engine::Vector2 RawLookInput;
    std::vector<engine::Vector2> LookSmoothingBuffer;
    int LastLookFrame = -1;
    engine::Vector2 SmoothedLook;
    std::vector<engine::Rect> CursorFreeZones;
    bool CursorAlwaysFree = false;
    bool FreeCursorStopsLook = true;
    engine::Vector2 MoveInput;

protected:
    // Try-start while `start`, else try-stop.
    static void TryStartOrStop(fp_Activity<>& activity, bool start);
    // Mouse position with y from the top of the screen.
    void StoreMouseGuiPosition();
    bool MouseInFreeZone() const;
    static bool AnyMouseButtonHeld();

private:
    engine::Vector2 mouseGuiPosition_;
    bool inputEnabled_ = true;
    engine::Ref<fp_FirstPersonEventHandler> player_;
};

}  // namespace fp

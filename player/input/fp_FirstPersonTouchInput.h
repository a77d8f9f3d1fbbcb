#pragma once
// The player's input for play with the on-screen controls: actions count when any query of the
// action (down, held or up) answers, run drives the player straight ahead while the touch
// interface is on, attack needs no locked cursor, zoom toggles and needs a wielded weapon with
// ammunition, interact waits for the manager's focus, and the cursor is left alone while the
// touch interface is on.

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "player/input/fp_FirstPersonInput.h"

namespace fp {

class fp_FirstPersonCamera;

class fp_FirstPersonTouchInput : public fp_FirstPersonInput {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonTouchInput, fp_FirstPersonInput>& c);

    fp_FirstPersonTouchInput() = default;
    fp_FirstPersonTouchInput(const fp_FirstPersonTouchInput& other) : fp_FirstPersonInput(other) {}

    // The first first-person camera on the root or below, cached.
    fp_FirstPersonCamera* PlayerCamera();
    // Whether the touch interface reports itself on.
    static bool TouchUIEnabled();

    // Replaces the inherited start-up: no state reset.
    void Start() override;

    void HandleInteract() override;
    void HandleRun() override;
    void HandleJump() override;
    void HandleAttack() override;
    void HandleReload() override;
    void HandleCamera() override;
    void HandlePause() override;
    void HandleCursorLock() override;

    bool AllowStart_Zoom();
    void Started_Reload();

private:
    engine::Ref<fp_FirstPersonCamera> camera_;
};

}  // namespace fp

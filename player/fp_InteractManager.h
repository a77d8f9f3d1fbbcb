#pragma once
// Lets the first-person player use objects: each frame a ray along the camera's view finds the
// interactable in reach, puts up its crosshair, shows its text on the HUD after a delay and
// publishes CanInteract. Starting the player's Interact activity asks the focused interactable
// to begin; the one in use is the player's Interactable value until it is finished (a second
// interact, or the player's death). Bump interactables are used by running into them.

#include <string>
#include <unordered_map>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "framework/time/fp_Timer.h"
#include "inventory/interactables/fp_Interactable.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonEventHandler;
class fp_FirstPersonCamera;

class fp_InteractManager : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_InteractManager, engine::MonoBehaviour>& c);

    // Every layer but 2, 4, 24, 26, 27, 29 and 30.
    static constexpr int kInteractMask = ~((1 << 2) | (1 << 4) | (1 << 24) | (1 << 26) | (1 << 27) | (1 << 29) | (1 << 30));

    fp_InteractManager() = default;
    fp_InteractManager(const fp_InteractManager& other);

    // Without the hub on its object or a camera below it: one error, and it disables itself.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // Answers the start of the player's Dead activity.
    virtual void EndInteraction();
    virtual bool CanStartInteract();
    virtual bool StopInteracting();
    virtual void UpdateInteractable();
    virtual bool FindInteractable(fp_Interactable*& interactable);
    virtual void ResetCrosshair(bool reset = true);

    void SetFocusLockTime(float time) noexcept { FocusLockTime = time; }

    // Hub handlers.
    bool AllowStart_Interact() { return CanStartInteract(); }
    fp_Interactable* get_Value_Interactable() { return CurrentInteractable.get(); }
    void set_Value_Interactable(fp_Interactable* value) { CurrentInteractable = value; }
    bool get_Value_CanInteract() { return CanInteract; }
    void set_Value_CanInteract(bool value) { CanInteract = value; }
    void Started_Dead() { EndInteraction(); }

    float FirstPersonReach = 2.0f;
    float ThirdPersonReach = 3.0f;
    float MaxRayLength = 25.0f;
    float FocusLockTime = 0.0f;
    engine::Ref<fp_FirstPersonEventHandler> Player;
    engine::Ref<fp_FirstPersonCamera> Camera;
    engine::Ref<fp_Interactable> CurrentInteractable;
    engine::Ref<engine::Texture> DefaultCrosshair;
    engine::Ref<fp_Interactable> LastInteractable;
    fp_Timer::Handle ShowTextTimer;
    bool CanInteract = false;

private:
    // The collider's interactable, looked up once per collider (by instance id) for the run.
    fp_Interactable* InteractableOf(engine::Collider* collider);
    void ShowText();
    // Focus gone: no pending text, nothing in focus, nothing usable.
    void DropFocus();

    fp_Uncopied<std::unordered_map<int, engine::Ref<fp_Interactable>>> cache_;
    std::string pendingText_;
    fp_Uncopied<fp_Timer::Callback> showText_;
};

}  // namespace fp

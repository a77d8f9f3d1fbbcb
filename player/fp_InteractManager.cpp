/*
 * Decides what the player is looking at and lets the Interact activity use it. Each frame a ray
 * from the camera picks the focused interactable, which may change the crosshair and schedule a
 * hint text; starting Interact then acts on that remembered focus. While the hub holds an
 * interactable in use, the search rests until StopInteracting releases it. Bumping into loose
 * bodies is handled apart from the focus, through the controller's collision message.
 */
#include "player/fp_InteractManager.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_PlayerNames.h"

namespace fp {

void fp_InteractManager::Describe(engine::reflection::ClassBuilder<fp_InteractManager, engine::MonoBehaviour>& c) {
    using C = fp_InteractManager;
    c.field("FirstPersonReach", &C::FirstPersonReach);
    c.field("ThirdPersonReach", &C::ThirdPersonReach);
    c.field("MaxRayLength", &C::MaxRayLength);
    c.method("AllowStart_Interact", &C::AllowStart_Interact);
    c.method("get_Value_Interactable", &C::get_Value_Interactable);
    c.method("set_Value_Interactable", &C::set_Value_Interactable);
    c.method("get_Value_CanInteract", &C::get_Value_CanInteract);
    c.method("set_Value_CanInteract", &C::set_Value_CanInteract);
    c.method("Started_Dead", &C::Started_Dead);
    c.method("ShowText", &C::ShowText);
}

// A copy takes the reaches; it finds its own hub, camera and focus.
fp_InteractManager::fp_InteractManager(const fp_InteractManager& other)
    : engine::MonoBehaviour(other),
      FirstPersonReach(other.FirstPersonReach),
      ThirdPersonReach(other.ThirdPersonReach),
      MaxRayLength(other.MaxRayLength) {}

void fp_InteractManager::Awake() {
    Player = GetComponent<fp_FirstPersonEventHandler>();
    Camera = GetComponentInChildren<fp_FirstPersonCamera>();
    // Bound before the first Update, since UpdateInteractable hands this callback to the hint
    // timer.
    showText_.value = fp_Timer::Callback::Method(this, &fp_InteractManager::ShowText);
    if (!Player || !Camera) {
        engine::Debug::LogError("fp_InteractManager on '" + gameObject()->name() +
                                "' needs a first-person hub on its object and a first-person camera below it; "
                                "it disables itself.");
        setEnabled(false);
    }
}

void fp_InteractManager::OnEnable() {
    if (fp_FirstPersonEventHandler* player = Player.get()) player->Register(this);
}

void fp_InteractManager::OnDisable() {
    if (fp_FirstPersonEventHandler* player = Player.get()) player->Unregister(this);
}

void fp_InteractManager::Update() {
    fp_FirstPersonEventHandler* player = Player.get();
    if (!player || player->Dead->Active()) return;
    // The standard crosshair is the first one the hub reports. It is taken before
    // UpdateInteractable can put an interactable's own crosshair in its place.
    if (!DefaultCrosshair)
        if (engine::Texture* crosshair = player->Crosshair->Get()) DefaultCrosshair = crosshair;
    UpdateInteractable();
}

// Looks the component up once per collider and keeps the answer by instance ID. A collider without
// an interactable is stored as null, so the ray resting on a plain wall costs one map lookup a
// frame.
fp_Interactable* fp_InteractManager::InteractableOf(engine::Collider* collider) {
    if (!collider) return nullptr;
    auto& cache = cache_.value;
    const int id = collider->GetInstanceID();
    auto found = cache.find(id);
    if (found == cache.end())
        found = cache.emplace(id, engine::Ref<fp_Interactable>(collider->GetComponent<fp_Interactable>())).first;
    return found->second.get();
}

bool fp_InteractManager::FindInteractable(fp_Interactable*& interactable) {
    interactable = nullptr;
    fp_FirstPersonCamera* camera = Camera.get();
    fp_FirstPersonEventHandler* player = Player.get();
    if (!camera || !player) return false;
    engine::Transform* view = camera->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(view->position(), view->forward(), hit, MaxRayLength, kInteractMask)) return false;
    fp_Interactable* found = InteractableOf(hit.collider.get());
    if (!found) return false;
    // Zero means the manager's reach for the current view applies, a positive value is the
    // object's own limit, and a negative one leaves only MaxRayLength. Limits are exclusive: at
    // InteractDistance 2, a hit at exactly 2 is refused.
    if (found->InteractDistance == 0.0f) {
        const float reach = player->IsFirstPerson->Get() ? FirstPersonReach : ThirdPersonReach;
        if (hit.distance >= reach) return false;
    } else if (found->InteractDistance > 0.0f && hit.distance >= found->InteractDistance) {
        return false;
    }
    interactable = found;
    return true;
}

void fp_InteractManager::UpdateInteractable() {
    fp_FirstPersonEventHandler* player = Player.get();
    if (!player->Crosshair->Get() || player->Interactable->Get()) return;
    fp_Interactable* found = nullptr;
    if (!FindInteractable(found)) {
        CanInteract = false;
        ResetCrosshair(true);
        // Needed even after ResetCrosshair, which returns early when the standard crosshair is
        // already showing and would leave the old focus and hint timer in place.
        DropFocus();
        return;
    }
    fp_Interactable* last = LastInteractable.get();
    if (found == last) return;
    // Until FocusLockTime passes, the focus won't move to another object of the same dynamic
    // class; one of a different class takes it at once.
    if (engine::Time::time() < FocusLockTime && last && typeid(*found) == typeid(*last)) return;
    CanInteract = true;
    LastInteractable = found;
    // The text is copied when the timer starts, so ShowText sends that copy whatever the focus is
    // by then. A hint already waiting is not replaced.
    if (!found->InteractText.empty() && !ShowTextTimer.Active()) {
        pendingText_ = found->InteractText;
        fp_Timer::In(found->InteractTextDelay, showText_.value, &ShowTextTimer);
    }
    if (engine::Texture* crosshair = found->InteractCrosshair.get()) player->Crosshair->Set(crosshair);
}

void fp_InteractManager::ShowText() {
    if (fp_FirstPersonEventHandler* player = Player.get()) player->HudText->Send(pendingText_);
}

void fp_InteractManager::DropFocus() {
    ShowTextTimer.Cancel();
    LastInteractable = nullptr;
    CanInteract = false;
}

// Passing false keeps the current crosshair on screen but still cancels the hint and forgets the
// focus. Nothing happens while the standard crosshair is showing or before one is known.
void fp_InteractManager::ResetCrosshair(bool reset) {
    fp_FirstPersonEventHandler* player = Player.get();
    engine::Texture* standard = DefaultCrosshair.get();
    if (!standard || player->Crosshair->Get() == standard) return;
    ShowTextTimer.Cancel();
    if (reset) player->Crosshair->Set(standard);
    LastInteractable = nullptr;
}

bool fp_InteractManager::CanStartInteract() {
    fp_FirstPersonEventHandler* player = Player.get();
    if (!player) return false;
    // Pressing again while something is in use ends that use and refuses the start, so one press
    // never both releases and picks up.
    if (StopInteracting()) return false;
    if (player->SetWeapon->Active()) return false;
    fp_Interactable* last = LastInteractable.get();
    // Only type 0 starts from this activity; type 2 reacts to bumps below.
    if (!last || last->InteractType != 0) return false;
    if (!last->TryInteract(player)) return false;
    ResetCrosshair(false);
    return true;
}

// Returns true only if something was in use and has been released, which CanStartInteract relies
// on to refuse the start.
bool fp_InteractManager::StopInteracting() {
    fp_FirstPersonEventHandler* player = Player.get();
    if (!player) return false;
    fp_Interactable* inUse = player->Interactable->Get();
    if (!inUse) return false;
    LastInteractable = nullptr;
    ResetCrosshair(true);
    // The hub's value is cleared after this call, so the interactable still counts as in use while
    // it finishes.
    inUse->FinishInteraction();
    player->Interactable->Set(nullptr);
    return true;
}

void fp_InteractManager::EndInteraction() { StopInteracting(); }

void fp_InteractManager::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::Collider* collider = hit.collider.get();
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    // Static geometry and kinematic bodies are ignored before the interactable lookup.
    if (!body || body->isKinematic()) return;
    fp_Interactable* interactable = InteractableOf(collider);
    if (!interactable || interactable->InteractType != 2) return;
    hit.gameObject()->SendMessage(names::kBumpMessage, engine::reflection::Value(Player.get()),
                                  engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace fp

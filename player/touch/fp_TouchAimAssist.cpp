/*
 * Runs one fixed chain each frame: decide whether aiming is suspended, search for a target, colour
 * and move the crosshair, then steer. The search sets Target and the steering drops it; the
 * steering also recomputes the lock, on which colour, texture and scale depend. The player is
 * reached through the manager and may be absent, so the methods test for it. Crosshair textures,
 * zoom, death and attacks come in separately, through the methods registered in Describe.
 */
#include "player/touch/fp_TouchAimAssist.h"

#include <typeinfo>

#include "engine/device/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_InputManager.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

using engine::Quaternion;
using engine::Time;
using engine::Vector3;
using engine::reflection::Value;

void fp_TouchAimAssist::Describe(engine::reflection::ClassBuilder<fp_TouchAimAssist, fp_TouchControl>& c) {
    using C = fp_TouchAimAssist;
    c.field("LockedColor", &C::LockedColor);
    c.field("ColorFadeDuration", &C::ColorFadeDuration);
    c.field("TargetLayers", &C::TargetLayers);
    c.field("TextureScale", &C::TextureScale);
    c.field("LockedTexture", &C::LockedTexture);
    c.field("PulseEnabled", &C::PulseEnabled);
    c.field("PulseScale", &C::PulseScale);
    c.field("AutoTurn", &C::AutoTurn);
    c.field("CrosshairSpeed", &C::CrosshairSpeed);
    c.field("AcquireRadius", &C::AcquireRadius);
    c.field("TrackRadius", &C::TrackRadius);
    c.method("get_Value_Crosshair", &C::get_Value_Crosshair);
    c.method("set_Value_Crosshair", &C::set_Value_Crosshair);
    c.method("Started_Zoom", &C::HideWhileZooming);
    c.method("Stopped_Zoom", &C::ShowAfterZooming);
    c.method("Started_Dead", &C::HideWhileDead);
    c.method("Stopped_Dead", &C::ShowAfterDeath);
    c.method("Started_Attack", &C::PulseUp);
    c.method("Stopped_Attack", &C::PulseDown);
}

// Copies the same settings that Describe registers as fields. References, the transform cache, the
// lock and the callbacks start at their defaults, and the copy's own Awake and Start fill in what
// belongs to it.
fp_TouchAimAssist::fp_TouchAimAssist(const fp_TouchAimAssist& other)
    : fp_TouchControl(other),
      LockedColor(other.LockedColor),
      ColorFadeDuration(other.ColorFadeDuration),
      TargetLayers(other.TargetLayers),
      TextureScale(other.TextureScale),
      LockedTexture(other.LockedTexture),
      PulseEnabled(other.PulseEnabled),
      PulseScale(other.PulseScale),
      AutoTurn(other.AutoTurn),
      CrosshairSpeed(other.CrosshairSpeed),
      AcquireRadius(other.AcquireRadius),
      TrackRadius(other.TrackRadius) {}

fp_FirstPersonEventHandler* fp_TouchAimAssist::PlayerHub() const {
    fp_TouchUIManager* manager = Manager.get();
    return manager ? manager->Player.get() : nullptr;
}

// Compares the exact dynamic type, so a class derived from the suspending one does not count. The
// null test on `used` comes first because typeid throws on a dereferenced null pointer.
bool fp_TouchAimAssist::Suspends(const fp_Interactable* used) {
    return used && fp_TouchLookPad::SuspendingInteractable && typeid(*used) == *fp_TouchLookPad::SuspendingInteractable;
}

void fp_TouchAimAssist::Awake() {
    fp_TouchControl::Awake();
    CrosshairRenderer = GetComponent<engine::Renderer>();
    CrosshairObject = gameObject();
    if (engine::Renderer* r = CrosshairRenderer.get(); r && r->material() && r->material()->mainTexture()) {
        BaseColor = r->material()->color();
        BaseTextureName = r->material()->mainTexture()->name();
    }
    if (fp_FirstPersonEventHandler* player = PlayerHub())
        if (auto* camera = player->gameObject()->GetComponentInChildren<fp_FirstPersonCamera>())
            PlayerCamera = camera->GetComponent<engine::Camera>();
    // Pulses and texture changes compute their scale from this value and not from the current one,
    // so it has to be read before either touches the transform.
    BaseScale = transform()->localScale();
    callbacks_.value.visible = fp_GlobalCallback<bool>::Method(this, &fp_TouchAimAssist::setVisible);
    callbacks_.value.locked = fp_GlobalCallbackReturn<bool>::Method(this, &fp_TouchAimAssist::Locked);
}

void fp_TouchAimAssist::Start() {
    if (engine::Camera* camera = UICamera.get())
        RestPosition = camera->ScreenToWorldPoint(Vector3(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f,
                                                          transform()->position().z));
    // OnEnable skips its registration until Started is set, so the flag comes first and the call
    // makes up for an enable that preceded Start.
    Started = true;
    OnEnable();
}

void fp_TouchAimAssist::OnEnable() {
    fp_TouchControl::OnEnable();
    if (!Started) return;
    fp_GlobalEvent<bool>::Register(names::kAimAssistVisible, callbacks_.value.visible);
    fp_GlobalEventReturn<bool>::Register(names::kAimAssistLocked, callbacks_.value.locked);
}

void fp_TouchAimAssist::OnDisable() {
    fp_TouchControl::OnDisable();
    if (!Started) return;
    fp_GlobalEvent<bool>::Unregister(names::kAimAssistVisible, callbacks_.value.visible);
    fp_GlobalEventReturn<bool>::Unregister(names::kAimAssistLocked, callbacks_.value.locked);
}

engine::Color fp_TouchAimAssist::CurrentColor() const {
    engine::Color c = locked_ ? LockedColor : BaseColor;
    // The alpha of LockedColor or BaseColor is overwritten: 1 when shown, 0 when hidden.
    c.a = visible_ ? 1.0f : 0.0f;
    return c;
}

engine::Transform* fp_TouchAimAssist::CachedTransform(engine::Collider* collider) {
    if (!collider) return nullptr;
    // try_emplace adds an empty entry for a new id and leaves an existing one alone, so the
    // transform is fetched from the collider once per id.
    auto [it, added] = TransformCache.try_emplace(collider->GetInstanceID());
    if (added) it->second = collider->transform();
    return it->second.get();
}

void fp_TouchAimAssist::Update() {
    fp_FirstPersonEventHandler* player = PlayerHub();
    if (!player) return;
    Suppressed = Suspends(player->Interactable->Get()) || player->Climb->Active();
    FindTarget();
    // The colour follows the lock of the previous frame, as SteerToTarget decides this frame's
    // lock further down.
    ApplyColor();
    if (!Target) CrosshairTarget = RestPosition;
    // Covers a share of the remaining way: at speed 20 a frame of 0.01 s closes 0.2 of the gap,
    // and at 0.05 s the share reaches 1. With a target, the goal is the one an earlier steering
    // wrote.
    transform()->setPosition(Vector3::Lerp(transform()->position(), CrosshairTarget, Time::deltaTime() * CrosshairSpeed));
    SteerToTarget();
    if (locked_ && LockedTexture) player->Crosshair->Set(LockedTexture.get());
}

void fp_TouchAimAssist::FindTarget() {
    fp_FirstPersonEventHandler* player = PlayerHub();
    engine::Camera* camera = PlayerCamera.get();
    if (!player || !camera || Suppressed || player->Dead->Active()) return;
    engine::Transform* eye = camera->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(eye->position(), AcquireRadius, eye->forward(), hit, engine::Physics::kInfinity,
                                     TargetLayers))
        return;  // the target stays; only the steering drops it
    engine::Transform* found = CachedTransform(hit.collider.get());
    if (!found) return;
    // Everything can block except the target layers and layer 27; the default mask 0x02000000
    // gives 0xF5FFFFFF. With the target layers left in, the target could block the line to itself.
    const int blockers = ~TargetLayers & ~(1 << kBlockerFreeLayer);
    // Unlike a miss of the sphere, a blocked line drops the target.
    Target = engine::Physics::Linecast(eye->position(), found->position(), blockers) ? nullptr : found;
}

void fp_TouchAimAssist::ApplyColor() {
    engine::GameObject* crosshair = CrosshairObject.get();
    if (!crosshair) return;
    if (visible_) {
        fp_UITweenManager::ColorToWithHandle(crosshair, CurrentColor(), ColorFadeDuration, &ColorHandle);
    } else if (engine::Renderer* r = crosshair->GetComponent<engine::Renderer>(); r && r->material()) {
        r->material()->setColor(CurrentColor());
    }
}

void fp_TouchAimAssist::SteerToTarget() {
    // Cleared before the early return, so that suspension or death unlocks but keeps Target for
    // later.
    locked_ = false;
    fp_FirstPersonEventHandler* player = PlayerHub();
    engine::Camera* camera = PlayerCamera.get();
    if (!Target || !player || !camera || Suppressed || player->Dead->Active()) return;
    engine::Transform* eye = camera->transform();
    // Tracking uses a default radius of 2 against 1 for acquiring, so a target near the edge is
    // not lost and found again in turn.
    for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(eye->position(), TrackRadius, eye->forward())) {
        if (CachedTransform(hit.collider.get()) != Target.get()) continue;
        locked_ = true;
        if (!AutoTurn) continue;
        engine::Collider* body = Target->GetComponent<engine::Collider>();
        const engine::Bounds bounds = body ? body->bounds() : engine::Bounds(Target->position(), Vector3::zero);
        // Three quarters up the box: with a height from 0 to 2 the centre is 1 and the aim 1.5.
        // Without a collider the bounds are a point and the aim is the target's position.
        const Vector3 aim(bounds.center.x, bounds.center.y + (bounds.max().y - bounds.center.y) * 0.5f, bounds.center.z);
        if (engine::Camera* ui = UICamera.get()) {
            // Viewport coordinates link the two cameras: a place on the player's view becomes the
            // same place on the UI camera's, at the rest depth.
            const Vector3 v = camera->WorldToViewportPoint(aim);
            CrosshairTarget = ui->ViewportToWorldPoint(Vector3(v.x, v.y, RestPosition.z));
        }
        if (fp_InputManager::GetAxisRaw(names::kLookHorizontal) != 0.0f || fp_InputManager::GetAxisRaw(names::kLookVertical) != 0.0f)
            continue;  // the player looks by hand
        // Turns toward the centre, not the higher aim point; a frame of 0.02 s covers 0.06 of the
        // angle left. Pitch and yaw are kept from the result, roll is dropped.
        const Quaternion view = Quaternion::Slerp(eye->rotation(), Quaternion::LookRotation(bounds.center - eye->position()),
                                                  Time::deltaTime() * 3.0f);
        const Vector3 euler = view.eulerAngles();
        player->Rotation->Set(engine::Vector2(euler.x, euler.y));
    }
    if (!locked_) Target = nullptr;
}

engine::Texture* fp_TouchAimAssist::get_Value_Crosshair() {
    engine::Renderer* r = CrosshairRenderer.get();
    return r && r->material() ? r->material()->mainTexture() : nullptr;
}

void fp_TouchAimAssist::ScaleCrosshair(Vector3 scale, float duration) {
    if (!CrosshairObject) return;
    fp_UITweenManager::ScaleTo(CrosshairObject.get(),
                               fp_UITweenManager::Hash({Value(fp_UITweenManager::kScale), Value(scale),
                                                        Value(fp_UITweenManager::kDuration), Value(duration),
                                                        Value(fp_UITweenManager::kHandle), Value(&ScaleHandle)}));
}

void fp_TouchAimAssist::set_Value_Crosshair(engine::Texture* texture) {
    fp_FirstPersonEventHandler* player = PlayerHub();
    engine::Renderer* r = CrosshairRenderer.get();
    engine::Material* material = r ? r->material() : nullptr;
    const std::string name = texture ? texture->name() : std::string();
    // While locked, LockedTexture wins over whatever texture comes in, and visibility is left as
    // it was.
    if (locked_ && LockedTexture) {
        if (material) material->setMainTexture(LockedTexture.get());
    } else if (name.empty()) {
        visible_ = false;
    } else {
        // A texture set during zoom is put on the material, but this call does not make the
        // crosshair visible.
        if (!player || !player->Zoom->Active()) visible_ = true;
        if (material) material->setMainTexture(texture);
    }
    if (locked_) return;
    // A texture other than the one found in Awake is drawn at TextureScale: a base of 1 goes to 2.
    // An empty name while the suspending interactable is in use gives 6.
    Vector3 scale = name != BaseTextureName ? BaseScale * TextureScale : BaseScale;
    if (player && Suspends(player->Interactable->Get()) && name.empty()) scale = BaseScale * (TextureScale * 3.0f);
    ScaleCrosshair(scale, 0.0f);
}

void fp_TouchAimAssist::PulseUp() {
    fp_FirstPersonEventHandler* player = PlayerHub();
    if ((player && player->CanInteract->Get()) || !PulseEnabled) return;
    // Starting from BaseScale keeps repeated attacks from adding up: 1 becomes 1.25, and PulseDown
    // brings it back to 1.
    ScaleCrosshair(BaseScale * PulseScale, 0.15f);
}

void fp_TouchAimAssist::PulseDown() {
    fp_FirstPersonEventHandler* player = PlayerHub();
    if ((player && player->CanInteract->Get()) || !PulseEnabled) return;
    ScaleCrosshair(BaseScale, 0.15f);
}

}  // namespace fp

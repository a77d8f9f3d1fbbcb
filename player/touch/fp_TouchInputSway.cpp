/*
 * Offsets touch UI elements against the player's input and eases them back to stored rest values.
 * Awake creates the delegates and Init records the rest values; OnEnable subscribes to the
 * camera's bob and to the UI refresh event, which runs Init again. Update then moves and scales
 * the elements each frame, and OnBobStep adds a push per bob step. The rest lists run parallel to
 * SwayTransforms by index.
 */
#include "player/touch/fp_TouchInputSway.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_TimeUtility.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_InputManager.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

using engine::Mathf;
using engine::Vector3;

void fp_TouchInputSway::Describe(engine::reflection::ClassBuilder<fp_TouchInputSway, engine::MonoBehaviour>& c) {
    using C = fp_TouchInputSway;
    c.field("BobSway", &C::BobSway);
    c.field("ReturnSpeed", &C::ReturnSpeed);
    c.field("SwayFactor", &C::SwayFactor);
    c.field("SwayTransforms", &C::SwayTransforms);
    c.method("Init", &C::Init);
    c.method("OnBobStep", &C::OnBobStep);
}

// Caches the camera once found, so the search repeats only while there is none.
fp_FirstPersonCamera* fp_TouchInputSway::Camera() {
    if (!FirstPersonCamera && Manager && Manager->Player)
        FirstPersonCamera = Manager->Player->gameObject()->GetComponentInChildren<fp_FirstPersonCamera>();
    return FirstPersonCamera.get();
}

void fp_TouchInputSway::Awake() {
    Manager = transform()->root()->GetComponentInChildren<fp_TouchUIManager>();
    // The delegates are kept as members so that OnDisable can remove the same ones OnEnable or
    // Update added.
    callbacks_.value.bobStep = engine::Delegate<void()>::Method(this, &fp_TouchInputSway::OnBobStep);
    callbacks_.value.init = fp_GlobalCallback<>::Method(this, &fp_TouchInputSway::Init);
    Camera();
    Init();
}

void fp_TouchInputSway::Init() {
    RestPositions.clear();
    RestScales.clear();
    for (const engine::Ref<engine::Transform>& t : SwayTransforms) {
        // An empty entry still gets a placeholder, or the indices of later elements would shift.
        RestPositions.push_back(t ? t->localPosition() : Vector3::zero);
        RestScales.push_back(t ? t->localScale() : Vector3::one);
    }
}

void fp_TouchInputSway::OnEnable() {
    if (fp_FirstPersonCamera* camera = Camera()) {
        camera->BobStep += callbacks_.value.bobStep;
        bobHooked_ = true;
    }
    fp_GlobalEvent<>::Register(names::kTouchUIRefreshed, callbacks_.value.init);
}

void fp_TouchInputSway::OnDisable() {
    // Uses the cached camera directly rather than Camera(), so disabling never starts a search;
    // bobHooked_ ensures only an added callback is removed.
    if (fp_FirstPersonCamera* camera = FirstPersonCamera.get(); camera && bobHooked_) camera->BobStep -= callbacks_.value.bobStep;
    bobHooked_ = false;
    fp_GlobalEvent<>::Unregister(names::kTouchUIRefreshed, callbacks_.value.init);
}

void fp_TouchInputSway::Update() {
    if (fp_TimeUtility::Paused()) return;
    // Checking the flag first keeps the callback from being added twice, which would double the
    // push of each step.
    if (!bobHooked_ && isActiveAndEnabled())
        if (fp_FirstPersonCamera* camera = Camera()) {  // the player was found after the wake
            camera->BobStep += callbacks_.value.bobStep;
            bobHooked_ = true;
        }
    const float dt = engine::Time::deltaTime();
    const float lx = fp_InputManager::GetAxisRaw(names::kLookHorizontal);
    const float ly = fp_InputManager::GetAxisRaw(names::kLookVertical);
    fp_TouchUIManager* manager = Manager.get();
    if (!manager) return;
    fp_FirstPersonEventHandler* player = manager->Player.get();
    const engine::Vector2 move = player ? player->InputMoveVector->Get() : engine::Vector2::zero;
    const bool running = player && player->Run->Active();
    // Both sizes bound the loop, because elements added after Init have no rest value until it
    // runs again.
    for (std::size_t i = 0; i < SwayTransforms.size() && i < RestPositions.size(); ++i) {
        engine::Transform* t = SwayTransforms[i].get();
        if (!t) continue;
        const Vector3 p = t->localPosition();
        const Vector3 rest = RestPositions[i];
        // Look input is applied and eased first, then move input on top, so x is eased twice. With
        // rest and p.x at 0, lx and move.x at 1, dt 0.02 and the default settings: -0.01 eases to
        // -0.008, then -0.018 eases to -0.0144.
        float x = Mathf::Lerp(p.x - lx * dt * SwayFactor, rest.x, dt * ReturnSpeed);
        const float y = Mathf::Lerp(p.y - ly * dt * SwayFactor, rest.y, dt * ReturnSpeed);
        x = Mathf::Lerp(x - move.x * dt * SwayFactor, rest.x, dt * ReturnSpeed);
        t->setLocalPosition(Vector3(x, y, p.z));
        const float v = running ? 2.0f : move.y;
        // Only the x scale is read, and the result goes to all three axes. Running from scale 1 at
        // dt 0.02 gives 1 + 2 * 0.25 * 0.02 = 1.01, eased by 0.2 to 1.008.
        const float s = Mathf::Lerp(t->localScale().x + v * 0.25f * dt, RestScales[i].x, dt * ReturnSpeed);
        t->setLocalScale(Vector3(s, s, s));
    }
}

void fp_TouchInputSway::OnBobStep() {
    fp_TouchUIManager* manager = Manager.get();
    if (!manager || !BobSway) return;
    fp_FirstPersonEventHandler* player = manager->Player.get();
    const engine::Vector2 move = player ? player->InputMoveVector->Get() : engine::Vector2::zero;
    const float a = player && player->Run->Active() ? 1.0f : move.y;
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < SwayTransforms.size() && i < RestPositions.size(); ++i) {
        engine::Transform* t = SwayTransforms[i].get();
        if (!t) continue;
        const Vector3 p = t->localPosition();
        const Vector3 rest = RestPositions[i];
        // Forward movement pushes y here, whereas Update turns it into scale. z goes to its rest
        // value, while Update keeps the current one.
        const Vector3 target(p.x - move.x * dt * SwayFactor, p.y - a * dt * SwayFactor, rest.z);
        t->setLocalPosition(Vector3::Slerp(target, rest, dt * ReturnSpeed));
    }
}

}  // namespace fp

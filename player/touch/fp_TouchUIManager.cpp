/*
 * Builds the touch UI's working state from the objects below its transform and rebuilds it when
 * the screen changes. Awake and CheckScreenSize both lead to ForceRefresh, which first runs Init
 * to collect the camera, anchors, layer objects, controls and player, and then applies the layer
 * and repositions the anchors. While playing, the control list and the mobile input manager's
 * registrations are changed together. The answer to the global query is built in Awake, then
 * registered and withdrawn as the component is enabled and disabled.
 */
#include "player/touch/fp_TouchUIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_Utility.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchCameraSortMode.h"
#include "player/touch/fp_TouchControl.h"
#include "player/touch/fp_TouchScreenAnchor.h"

namespace fp {

void fp_TouchUIManager::Describe(engine::reflection::ClassBuilder<fp_TouchUIManager, engine::MonoBehaviour>& c) {
    using C = fp_TouchUIManager;
    c.field("UILayer", &C::UILayer);
    c.field("ReferenceResolution", &C::ReferenceResolution);
    c.field("TouchEnabled", &C::TouchEnabledFlag);
    c.field("DoubleTapInterval", &C::DoubleTapInterval);
    c.method("TouchEnabled", &C::TouchEnabled);
}

// Takes over only the configured values. The collected references, the per-finger table, the
// answer and the recorded screen size start afresh, so a copy has to gather its own in Awake.
fp_TouchUIManager::fp_TouchUIManager(const fp_TouchUIManager& other)
    : engine::MonoBehaviour(other),
      UILayer(other.UILayer),
      ReferenceResolution(other.ReferenceResolution),
      TouchEnabledFlag(other.TouchEnabledFlag),
      DoubleTapInterval(other.DoubleTapInterval) {}

engine::Camera* fp_TouchUIManager::GetUICamera(const engine::Transform* transform) {
    if (!transform) return nullptr;
    const auto markers = transform->root()->gameObject()->GetComponentsInChildren<fp_TouchCameraSortMode>(true);
    if (markers.empty()) return nullptr;
    return markers.front()->GetComponent<engine::Camera>();
}

// Scales up, rounds in double and scales back: 0.25 to one decimal becomes 2.5, then 2, then 0.2.
// Whole numbers are returned untouched, so they pick up no error from the scaling.
engine::Vector3 fp_TouchUIManager::RoundVector3(engine::Vector3 v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    auto round = [scale](float f) {
        if (std::floor(f) == f) return f;
        return static_cast<float>(std::nearbyint(static_cast<double>(f) * scale) / scale);
    };
    return engine::Vector3(round(v.x), round(v.y), round(v.z));
}

void fp_TouchUIManager::Awake() {
    // Outside the editor the configured value is overruled; only in the editor can the flag start
    // as false.
    if (!engine::Application::isEditor()) TouchEnabledFlag = true;
    // Kept in a member because OnDisable has to withdraw the same callback that OnEnable
    // registered.
    answer_.value = fp_GlobalCallbackReturn<bool>::Method(this, &fp_TouchUIManager::TouchEnabled);
    // Recorded before the first layout so that the next CheckScreenSize sees no change and does
    // not lay everything out again.
    laidOutFor_ = ScreenSize();
    ForceRefresh();
}

void fp_TouchUIManager::CheckScreenSize() {
    const engine::Vector2 screen = ScreenSize();
    if (screen.x == laidOutFor_.x && screen.y == laidOutFor_.y) return;
    // Stored before the refresh, so a control that calls CheckScreenSize while it is being told of
    // the change returns at once instead of recursing.
    laidOutFor_ = screen;
    ForceRefresh();
    // A copy: a control's answer may change the registrations.
    const std::vector<engine::Ref<fp_TouchControl>> controls = Controls;
    for (const auto& control : controls)
        if (fp_TouchControl* c = control.get()) c->ScreenChanged();
}

void fp_TouchUIManager::OnApplicationFocus(bool focused) {
    if (!focused) DropAllTouches();
}

void fp_TouchUIManager::OnApplicationPause(bool paused) {
    if (paused) DropAllTouches();
}

void fp_TouchUIManager::DropAllTouches() {
    // Works on a copy, since letting go may change either table. A control found in both gets
    // DropTouch twice, so an override has to tolerate the repeat, as the weapon panel does by
    // checking its touch id.
    std::vector<engine::Ref<fp_TouchControl>> holders = Controls;
    for (const auto& [finger, list] : ControlsByTouch) holders.insert(holders.end(), list.begin(), list.end());
    for (const auto& holder : holders)
        if (fp_TouchControl* c = holder.get()) c->DropTouch();
    ControlsByTouch.clear();
}

engine::Vector2 fp_TouchUIManager::ScreenSize() {
    return engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void fp_TouchUIManager::Init() {
    const engine::Vector2 screen = ScreenSize();
    const float rw = ReferenceResolution.x, rh = ReferenceResolution.y;
    if (screen.x > screen.y)
        ScaledResolution = engine::Vector2(rh / rw * screen.x * (rw / rh), screen.y);
    else
        ScaledResolution = engine::Vector2(screen.x, rw / rh * screen.y * (rh / rw));
    // Looked up only while unset, so a camera assigned beforehand is kept across refreshes.
    if (!UICamera) UICamera = GetUICamera(transform());
    Anchors.clear();
    for (auto* anchor : fp_Utility::GetChildComponentList<fp_TouchScreenAnchor>(transform())) Anchors.emplace_back(anchor);
    CollectLayerTransforms();
    CollectControls();
    FindPlayer();
}

void fp_TouchUIManager::CollectLayerTransforms() {
    LayerTransforms.clear();
    for (auto* t : fp_Utility::GetChildComponentList<engine::Transform>(transform())) LayerTransforms.emplace_back(t);
}

void fp_TouchUIManager::CollectControls() {
    const auto controls = fp_Utility::GetChildComponentList<fp_TouchControl>(transform());
    if (engine::Application::isPlaying()) {
        // Unregister first: a control already registered through its own enable keeps one entry.
        for (auto& control : Controls)
            if (control) fp_MobileInputManager::UnregisterControl(control.get());
        // Has to be empty before the loop: RegisterControl skips a control that is still listed,
        // which would leave it without the input registration just withdrawn.
        Controls.clear();
        for (fp_TouchControl* control : controls) RegisterControl(control);
    } else {
        Controls.assign(controls.begin(), controls.end());
    }
}

void fp_TouchUIManager::FindPlayer() {
    const bool playing = engine::Application::isPlaying();
    // While playing, every refresh searches again, so a replaced player is picked up. Outside play
    // a player already found is kept.
    if (!Player || playing) Player = engine::Object::FindObjectOfType<fp_FirstPersonEventHandler>();
    // Limited to play because it may add a component to the player, which must not happen to a
    // scene being edited.
    if (!AudioSource && playing)
        if (fp_FirstPersonEventHandler* player = Player.get()) {
            engine::AudioSource* source = player->GetComponent<engine::AudioSource>();
            AudioSource = source ? source : player->gameObject()->AddComponent<engine::AudioSource>();
        }
}

void fp_TouchUIManager::ForceRefresh() {
    Init();
    const bool playing = engine::Application::isPlaying();
    // While playing too: objects left on their scene layers would meet the player's casts.
    if (engine::Camera* camera = UICamera.get()) {
        // The layer number becomes a mask bit: layer 24 gives 1 << 24, or 16777216. The bit is
        // added to the camera's mask, leaving its other layers as they were.
        const int bit = 1 << UILayer;
        if ((camera->cullingMask() & bit) == 0) camera->setCullingMask(camera->cullingMask() | bit);
    }
    for (auto& t : LayerTransforms)
        if (t) t->gameObject()->setLayer(UILayer);
    for (auto& anchor : Anchors)
        if (anchor) anchor->Reposition();
    // Sent last, so listeners find the controls collected and the anchors already moved.
    if (playing) fp_GlobalEvent<>::Send(names::kTouchUIRefreshed);
}

void fp_TouchUIManager::OnEnable() { fp_GlobalEventReturn<bool>::Register(names::kTouchUIEnabled, answer_.value); }

void fp_TouchUIManager::OnDisable() { fp_GlobalEventReturn<bool>::Unregister(names::kTouchUIEnabled, answer_.value); }

void fp_TouchUIManager::RegisterControl(fp_TouchControl* control) {
    if (!control) return;
    // Checked before the input manager is told, so a repeated call reaches neither list.
    if (std::any_of(Controls.begin(), Controls.end(), [control](const auto& c) { return c.get() == control; })) return;
    fp_MobileInputManager::RegisterControl(control);
    Controls.emplace_back(control);
}

void fp_TouchUIManager::UnregisterControl(fp_TouchControl* control) {
    if (!control) return;
    fp_MobileInputManager::UnregisterControl(control);
    std::erase_if(Controls, [control](const auto& c) { return c.get() == control; });
}

}  // namespace fp

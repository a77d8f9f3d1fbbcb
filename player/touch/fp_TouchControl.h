#pragma once
// Base of the on-screen touch controls. It decides whether a touch begins on the control (a ray
// from the UI camera through the touch point must hit the control's own collider), keeps the one
// finger it holds (and records it in the manager's per-touch table), turns touches into press,
// hold, release, double press, double release and value-change callbacks bound by method name
// (from its own object, and from configured `Type.Method` targets), and registers with the
// mobile input manager and the player's hub while enabled.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Camera.h"
#include "player/fp_Uncopied.h"
#include "player/input/fp_TouchInfo.h"

namespace fp {

class fp_TouchUIManager;

class fp_TouchControl : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchControl, engine::MonoBehaviour>& c);

    using Callback = engine::Delegate<void()>;
    using ValueCallback = engine::Delegate<void(fp_TouchControl*)>;

    fp_TouchControl() = default;
    fp_TouchControl(const fp_TouchControl& other);

    int TouchId() const noexcept { return touchId_; }
    // Keeps the manager's per-touch table: a control is listed under the finger it holds.
    void setTouchId(int value);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Touch handlers, bound by name by the mobile input manager: every touch of the phase comes.
    virtual void TouchesBegan(const fp_TouchInfo& touch);
    virtual void TouchesEnded(const fp_TouchInfo& touch);
    // A cancelled touch frees the control without acting (no release, no double release).
    void TouchesCanceled(const fp_TouchInfo& touch) {
        if (touch.FingerId == touchId_) DropTouch();
    }
    // Frees the finger without acting and resets what the control reports; subclasses reset
    // their own readings. Run on disable, on a cancel, and when the platform drops the fingers.
    virtual void DropTouch();
    // The screen changed size and the anchors moved: a held control keeps its reading.
    virtual void ScreenChanged() {}
    // Without a UI camera: false (warned once).
    virtual bool IsTouchOver(const fp_TouchInfo& touch);

    engine::Ref<fp_TouchUIManager> Manager;
    Callback OnPress;
    Callback OnHold;
    Callback OnRelease;
    Callback OnDoublePress;
    Callback OnDoubleRelease;
    ValueCallback OnValueChange;
    std::vector<engine::Ref<engine::Component>> Targets;
    // Parallel to Targets: `<component class>.<method>`.
    std::vector<std::string> TargetMethods;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Collider> HitCollider;
    bool Started = false;
    float DoubleTapDeadline = 0.0f;
    float TapCount = 0.0f;

protected:
    // The callback field a bound method's name selects; any other name is the release.
    Callback& FieldFor(const Callback& callback);

private:
    void BindOwnMethods();
    void BindTargets();

    int touchId_ = -1;
    engine::Ref<engine::Transform> transform_;
    fp_Uncopied<std::vector<Callback>> boundCallbacks_;
    fp_Uncopied<std::vector<ValueCallback>> boundValueCallbacks_;
    bool warnedNoCamera_ = false;
};

}  // namespace fp

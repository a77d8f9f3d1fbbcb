/*
 * Turns finger touches on one on-screen collider into callbacks. Awake finds the camera, manager
 * and collider and collects delegates by method name; OnEnable adds those delegates to the public
 * callback fields and OnDisable takes the same ones out again. A touch that begins over the
 * collider claims the control until that finger ends or is cancelled, or the control is disabled,
 * and Update reports the hold in between. The held finger is in touchId_, with -1 for none; once
 * awake, changes go through setTouchId so that the manager's table agrees with it.
 */
#include "player/touch/fp_TouchControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

namespace {

// Every bit but bit 2 is set, so the ray test leaves out layer 2 alone.
constexpr int kAllButIgnoreRaycast = static_cast<int>(0xFFFFFFFBu);

bool IsBoundCallbackName(std::string_view name) {
    return name == names::kOnTouchPress || name == names::kOnTouchHold || name == names::kOnTouchRelease ||
           name == names::kOnTouchDoublePress || name == names::kOnTouchDoubleRelease;
}

}  // namespace

void fp_TouchControl::Describe(engine::reflection::ClassBuilder<fp_TouchControl, engine::MonoBehaviour>& c) {
    using C = fp_TouchControl;
    c.field("Targets", &C::Targets);
    c.field("TargetMethods", &C::TargetMethods);
    c.method("TouchesBegan", &C::TouchesBegan);
    c.method("TouchesEnded", &C::TouchesEnded);
    c.method("TouchesCanceled", &C::TouchesCanceled);
}

// A copy takes the configured targets; it binds and registers for itself when it wakes.
fp_TouchControl::fp_TouchControl(const fp_TouchControl& other)
    : engine::MonoBehaviour(other), Targets(other.Targets), TargetMethods(other.TargetMethods) {}

void fp_TouchControl::Awake() {
    transform_ = transform();
    engine::Camera* camera = fp_TouchUIManager::GetUICamera(transform());
    if (!camera) camera = transform()->root()->gameObject()->GetComponentInChildren<engine::Camera>();
    UICamera = camera;
    Manager = transform()->root()->gameObject()->GetComponentInChildren<fp_TouchUIManager>();
    touchId_ = -1;
    HitCollider = GetComponent<engine::Collider>();
    // Own methods are collected before targets, so OnEnable also subscribes them first. Nothing
    // fires yet: both calls only fill the bound lists.
    BindOwnMethods();
    BindTargets();
}

// Looks through all behaviours on this object, the control itself included. Only non-static
// methods returning void qualify; unlike in BindTargets, visibility is not checked.
void fp_TouchControl::BindOwnMethods() {
    // Types are compared by address below, which relies on reflection keeping one object per type.
    const auto& controlType = engine::reflection::TypeOf<fp_TouchControl*>();
    for (engine::MonoBehaviour* component : gameObject()->GetComponents<engine::MonoBehaviour>()) {
        for (const engine::reflection::MethodInfo* method : engine::reflection::ClassOf(*component).methods()) {
            if (method->isStatic() || &method->resultType() != &engine::reflection::TypeOf<void>()) continue;
            if (method->parameterCount() == 0 && IsBoundCallbackName(method->name()) && Callback::Fits(*method)) {
                boundCallbacks_.value.push_back(Callback::FromMethod(component, *method));
            } else if (method->parameterCount() == 1 && method->parameterTypes()[0] == &controlType &&
                       method->name() == names::kOnTouchValueChange && ValueCallback::Fits(*method)) {
                boundValueCallbacks_.value.push_back(ValueCallback::FromMethod(component, *method));
            }
        }
    }
}

void fp_TouchControl::BindTargets() {
    auto refuse = [this](std::size_t j, const std::string& entry, const std::string& why) {
        engine::Debug::LogError("fp_TouchControl on '" + gameObject()->name() + "': target " + std::to_string(j) +
                                " '" + entry + "' " + why + "; nothing is bound.");
    };
    for (std::size_t j = 0; j < Targets.size(); ++j) {
        engine::Component* target = Targets[j].get();
        // An unset target, or one without a method entry, counts as not configured and is passed
        // over without an error.
        if (!target || j >= TargetMethods.size() || TargetMethods[j].empty()) continue;
        const std::string& entry = TargetMethods[j];
        const std::size_t cut = entry.find(names::kMethodSeparator);
        // Both halves must be non-empty. With "." as separator, "Door.Open" cuts at 4 into "Door"
        // and "Open", while ".Open" (cut 0) and "Door." (4 + 1 >= 5) are refused.
        if (cut == std::string::npos || cut == 0 || cut + names::kMethodSeparator.size() >= entry.size()) {
            refuse(j, entry, "is not <component>" + std::string(names::kMethodSeparator) + "<method>");
            continue;
        }
        const std::string type = entry.substr(0, cut);
        const std::string name = entry.substr(cut + names::kMethodSeparator.size());
        engine::Component* component = nullptr;
        for (engine::Component* c : target->gameObject()->GetComponents<engine::Component>())
            if (engine::reflection::ClassOf(*c).name() == type) {
                component = c;
                break;
            }
        if (!component) {
            refuse(j, entry, "names a component its object lacks");
            continue;
        }
        // Only what the class publishes can be called: never an arbitrary function.
        const engine::reflection::MethodInfo* found = nullptr;
        // The first published instance method of that name decides. If its signature does not fit,
        // the entry is refused, even if a later overload would.
        for (const engine::reflection::MethodInfo* m : engine::reflection::ClassOf(*component).methods())
            if (m->name() == name && m->isPublic() && !m->isStatic()) {
                found = m;
                break;
            }
        if (found && found->parameterCount() == 0 && Callback::Fits(*found))
            boundCallbacks_.value.push_back(Callback::FromMethod(component, *found));
        else if (found && ValueCallback::Fits(*found))
            boundValueCallbacks_.value.push_back(ValueCallback::FromMethod(component, *found));
        else
            refuse(j, entry, found ? "takes neither nothing nor a touch control" : "names no published method");
    }
}

void fp_TouchControl::Start() {
    Started = true;
    OnEnable();
}

// Reads the name of the first entry, so the callback must not be empty. A configured target method
// with a name of its own, such as "Open", therefore runs on release.
fp_TouchControl::Callback& fp_TouchControl::FieldFor(const Callback& callback) {
    const std::string& name = callback.entries().front().functionName();
    if (name == names::kOnTouchPress) return OnPress;
    if (name == names::kOnTouchHold) return OnHold;
    if (name == names::kOnTouchDoublePress) return OnDoublePress;
    if (name == names::kOnTouchDoubleRelease) return OnDoubleRelease;
    return OnRelease;
}

// Returns at once until Start has set Started; Start then calls this directly for the first
// registration, and later enables pass the check by themselves.
void fp_TouchControl::OnEnable() {
    if (!Started) return;
    fp_TouchUIManager* manager = Manager.get();
    if (manager && manager->Player) manager->Player->Register(this);
    if (manager)
        manager->RegisterControl(this);
    else
        fp_MobileInputManager::RegisterControl(this);
    // The bound lists stay as they are, so OnDisable can subtract equal delegates and a later
    // enable can add them again.
    for (const Callback& callback : boundCallbacks_.value) FieldFor(callback) += callback;
    for (const ValueCallback& callback : boundValueCallbacks_.value) OnValueChange += callback;
}

void fp_TouchControl::OnDisable() {
    fp_TouchUIManager* manager = Manager.get();
    if (manager && manager->Player) manager->Player->Unregister(this);
    if (manager)
        manager->UnregisterControl(this);
    else
        fp_MobileInputManager::UnregisterControl(this);
    for (const Callback& callback : boundCallbacks_.value) FieldFor(callback) -= callback;
    for (const ValueCallback& callback : boundValueCallbacks_.value) OnValueChange -= callback;
    // Unregistered, it would never hear this finger's end: keeping it would leave it held.
    DropTouch();
}

void fp_TouchControl::DropTouch() {
    if (touchId_ != -1) setTouchId(-1);
}

// A value of -1 frees the control; any other value claims that finger. Claiming does not clear an
// earlier listing, so the control must be free first, as TouchesBegan checks. Without a manager
// only the local id changes.
void fp_TouchControl::setTouchId(int value) {
    fp_TouchUIManager* manager = Manager.get();
    if (!manager) {
        touchId_ = value;
        return;
    }
    auto& table = manager->ControlsByTouch;
    if (value == -1) {
        auto found = table.find(touchId_);
        if (found != table.end()) {
            auto& holders = found->second;
            // The last holder takes the whole entry with it, so the table keeps no empty lists;
            // with several holders only this control is removed.
            if (holders.size() == 1) {
                table.erase(found);
            } else {
                auto self = std::find_if(holders.begin(), holders.end(),
                                         [this](const engine::Ref<fp_TouchControl>& c) { return c.get() == this; });
                if (self != holders.end()) holders.erase(self);
            }
        }
        touchId_ = -1;
        return;
    }
    auto& holders = table[value];
    // Several controls may hold one finger, but each is listed under it once.
    if (std::none_of(holders.begin(), holders.end(),
                     [this](const engine::Ref<fp_TouchControl>& c) { return c.get() == this; }))
        holders.emplace_back(this);
    touchId_ = value;
}

void fp_TouchControl::TouchesBegan(const fp_TouchInfo& touch) {
    // A control that already holds a finger ignores further touches, so a second finger can't take
    // it over.
    if (!HitCollider || touchId_ != -1) return;
    if (!IsTouchOver(touch)) return;
    // The press runs before the finger is claimed: a handler that reads TouchId() here still gets
    // -1.
    OnPress();
    const float t = engine::Time::time();
    // The double-tap window starts at the first tap and is not extended. With 0.25 s, taps at 1.0
    // and 1.2 make a double press (deadline 1.25); a third at 1.24 counts as 3 and gives only a
    // press; one at 1.3 starts again from 1.
    if (t > DoubleTapDeadline) TapCount = 0.0f;
    if (TapCount == 0.0f) {
        fp_TouchUIManager* manager = Manager.get();
        DoubleTapDeadline = t + (manager ? manager->DoubleTapInterval : 0.25f);
    }
    TapCount += 1.0f;
    if (TapCount == 2.0f) OnDoublePress();
    setTouchId(touch.FingerId);
}

// Callbacks run while the finger is still held, so handlers can read TouchId(); the control is
// freed last.
void fp_TouchControl::TouchesEnded(const fp_TouchInfo& touch) {
    if (touch.FingerId != touchId_) return;
    OnRelease();
    // TapCount is reset only by a later press, so the second tap's release counts as double
    // however long it was held.
    if (TapCount == 2.0f) OnDoubleRelease();
    setTouchId(-1);
}

void fp_TouchControl::Update() {
    if (touchId_ != -1) OnHold();
}

bool fp_TouchControl::IsTouchOver(const fp_TouchInfo& touch) {
    engine::Camera* camera = UICamera.get();
    if (!camera) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            engine::Debug::LogWarning("fp_TouchControl on '" + gameObject()->name() +
                                      "': no camera under its root; touches never reach it.");
        }
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(touch.Position.x, touch.Position.y, 0.0f));
    // All hits along the ray are searched, not just the nearest, so a collider in front of this
    // one does not block the touch.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, kAllButIgnoreRaycast))
        if (hit.collider.get() == HitCollider.get()) return true;
    return false;
}

}  // namespace fp

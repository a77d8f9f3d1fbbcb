/*
 * Answers action and axis queries from handlers that on-screen controls attach, and falls back to
 * the base class while touch does not answer. Awake copies the stored bindings, becomes the shared
 * instance and gives the bound actions empty handler entries. Update turns the editor mouse and
 * the engine's touches into named events, which Raise passes to the methods that Bind attached
 * when a control registered. The handlers sit in one static table reached through State, so they
 * belong to no single manager and last until a reset.
 */
#include "player/input/fp_MobileInputManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/scene/Resources.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::Vector2;

struct fp_MobileInputManager::Tables {
    ButtonHandlers down, up, held;
    std::map<std::string, TouchHandler, std::less<>> events;
    std::map<std::string, TouchHandler, std::less<>> cache;
    AxisQueryHandler look, move;
    // Fingers already warned about for a position that is no screen point, till they end.
    std::vector<int> warned;
};

namespace {

constexpr std::array<std::string_view, 6> kTouchEventNames = {
    names::kTouchesBegan,   names::kTouchesMoved,    names::kTouchesStationary,
    names::kTouchesEnded,   names::kTouchesCanceled, names::kTouchesFinished,
};

// Far beyond any screen: a coordinate this large, infinite or NaN is a platform fault.
constexpr float kMaxTouchCoordinate = 1.0e6f;

// The limit applies to the absolute value, so a point slightly off the screen passes: (-5, 300) is
// accepted, while 2000000, infinity or NaN in either coordinate is refused.
bool IsScreenPoint(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) <= kMaxTouchCoordinate &&
           std::abs(v.y) <= kMaxTouchCoordinate;
}

bool IsTouchEvent(std::string_view name) {
    for (std::string_view event : kTouchEventNames)
        if (event == name) return true;
    return false;
}

}  // namespace

void fp_MobileInputManager::Describe(engine::reflection::ClassBuilder<fp_MobileInputManager, fp_InputManager>&) {}

fp_MobileInputManager::Tables& fp_MobileInputManager::State() {
    static Tables tables;
    static bool hooked = false;
    if (!hooked) {
        // Set before ResetTables runs, because ResetTables calls State again: the inner call must
        // find the flag true, or the two would call each other without end.
        hooked = true;
        engine::detail::FrameHooks::AddReset(&fp_MobileInputManager::ResetTables);
        ResetTables();
    }
    return tables;
}

// Empties the table in place, so the references handed out by State stay valid, but every handler
// is dropped. Controls have to register again, and the button entries come back with the next
// SetupDefaults.
void fp_MobileInputManager::ResetTables() {
    Tables& t = State();
    t.down.clear();
    t.up.clear();
    t.held.clear();
    t.events.clear();
    for (std::string_view event : kTouchEventNames) t.events.emplace(std::string(event), TouchHandler());
    t.cache.clear();
    t.look = AxisQueryHandler();
    t.move = AxisQueryHandler();
    t.warned.clear();
}

fp_MobileInputManager::ButtonHandlers& fp_MobileInputManager::ButtonDownHandlers() { return State().down; }
fp_MobileInputManager::ButtonHandlers& fp_MobileInputManager::ButtonUpHandlers() { return State().up; }
fp_MobileInputManager::ButtonHandlers& fp_MobileInputManager::ButtonHeldHandlers() { return State().held; }
std::map<std::string, fp_MobileInputManager::TouchHandler, std::less<>>& fp_MobileInputManager::TouchEvents() {
    return State().events;
}
std::map<std::string, fp_MobileInputManager::TouchHandler, std::less<>>& fp_MobileInputManager::TouchHandlerCache() {
    return State().cache;
}
fp_MobileInputManager::AxisQueryHandler& fp_MobileInputManager::LookAxisQuery() { return State().look; }
fp_MobileInputManager::AxisQueryHandler& fp_MobileInputManager::MoveAxisQuery() { return State().move; }

void fp_MobileInputManager::Awake() {
    fp_InputManager* source = nullptr;
    // The cast gives null both when nothing was loaded and when the resource is no GameObject;
    // either way a new object supplies the bindings.
    if (auto* prefab = dynamic_cast<engine::GameObject*>(engine::Resources::Load(names::kBindingsPrefab))) {
        source = prefab->GetComponent<fp_InputManager>();
        if (!source) source = prefab->AddComponent<fp_InputManager>();
    } else {
        source = engine::GameObject::Create(std::string(names::kInputManagerObject))->AddComponent<fp_InputManager>();
    }
    // Has to come before SetupDefaults, which makes the handler entries from ButtonBindings. The
    // lists are copies, so a later change to this manager's bindings does not reach the source.
    if (source != this) {
        AxisMode = source->AxisMode;
        ButtonBindings = source->ButtonBindings;
        ButtonNames = source->ButtonNames;
        ButtonKeys = source->ButtonKeys;
        AxisBindings = source->AxisBindings;
        AxisNames = source->AxisNames;
        AxisKeyPairs = source->AxisKeyPairs;
        EngineAxes = source->EngineAxes;
    }
    setInstance(this);
    setLookupPending(false);
    SetupDefaults();
    engine::Application::setTargetFrameRate(60);
}

// The base call comes first because the entries are made from the bindings it leaves. try_emplace
// leaves an existing entry alone, so running this again keeps the handlers that touch buttons have
// attached.
void fp_MobileInputManager::SetupDefaults(std::string_view section) {
    fp_InputManager::SetupDefaults(section);
    Tables& t = State();
    for (const auto& [action, key] : ButtonBindings) {
        t.held.try_emplace(action);
        t.down.try_emplace(action);
        t.up.try_emplace(action);
    }
}

// Decided afresh for each query; the event is sent only when no finger is down. What
// UpdateEditorMouse raises does not add to touchCount, so those events alone do not move the
// queries from the keyboard to the controls.
bool fp_MobileInputManager::TouchAnswers() {
    return engine::Input::touchCount() > 0 || fp_GlobalEventReturn<bool>::Send(names::kTouchUIEnabled);
}

// Handlers are asked in turn and the first true ends the search, so later ones are not called. An
// action with no entry, or an empty one, answers false.
bool fp_MobileInputManager::AskHandlers(ButtonHandlers& handlers, std::string_view action, bool held) {
    const auto found = handlers.find(action);
    if (found == handlers.end() || found->second.empty()) return false;
    const ButtonQueryHandler chain = found->second;  // a handler may change the entry
    const std::string name(action);
    for (const auto& entry : chain.entries())
        if (!entry.targetDestroyed() && entry.invoke(name, held)) return true;
    return false;
}

bool fp_MobileInputManager::ResolveButton(std::string_view action) {
    if (!TouchAnswers()) return fp_InputManager::ResolveButton(action);
    return AskHandlers(State().held, action, true);
}

bool fp_MobileInputManager::ResolveButtonDown(std::string_view action) {
    if (!TouchAnswers()) return fp_InputManager::ResolveButtonDown(action);
    return AskHandlers(State().down, action, false);
}

bool fp_MobileInputManager::ResolveButtonUp(std::string_view action) {
    if (!TouchAnswers()) return fp_InputManager::ResolveButtonUp(action);
    return AskHandlers(State().up, action, false);
}

bool fp_MobileInputManager::ResolveButtonAny(std::string_view action) {
    return ResolveButtonDown(action) || ResolveButton(action) || ResolveButtonUp(action);
}

// While touch answers, any axis but the two move axes goes to the look handler, unknown names
// included, so that handler must tell the names apart. With no handler attached the axis reads 0
// and the keyboard is not tried.
float fp_MobileInputManager::ResolveAxisRaw(std::string_view axis) {
    if (!TouchAnswers()) return fp_InputManager::ResolveAxisRaw(axis);
    const bool move = axis == names::kMoveHorizontal || axis == names::kMoveVertical;
    const AxisQueryHandler query = move ? State().move : State().look;
    return query.empty() ? 0.0f : query(std::string(axis));
}

void fp_MobileInputManager::Update() {
    UpdateEditorMouse();
    UpdateTouches();
}

void fp_MobileInputManager::Raise(std::string_view event, const fp_TouchInfo& touch) {
    auto& events = State().events;
    const auto found = events.find(event);
    if (found == events.end() || found->second.empty()) return;
    // A copy is called, so a control that registers or unregisters inside its handler changes the
    // table entry and not the delegate being run.
    const TouchHandler handler = found->second;
    handler(touch);
}

void fp_MobileInputManager::UpdateTouches() {
    for (const engine::Touch& t : engine::Input::touches()) {
        const bool finished = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        // A movement from a bad position is no movement; the touch itself still counts.
        fp_TouchInfo touch{t.fingerId, t.position, IsScreenPoint(t.deltaPosition) ? t.deltaPosition : Vector2::zero};
        // For a finger at x = NaN, Began raises nothing, Moved and Stationary both go out as
        // Stationary, and Ended and Canceled both go out as Canceled, then Finished. These events
        // carry (0, 0), which a control must not take for a place on the screen.
        if (!IsScreenPoint(t.position)) {
            // Stopped here, once for every control: the finger rests where it was. A new touch
            // is not pressed; an end still frees the finger, as a cancel does.
            WarnBadTouch(t.fingerId, t.position);
            touch.Position = touch.DeltaPosition = Vector2::zero;
            if (finished) {
                Raise(names::kTouchesCanceled, touch);
                Raise(names::kTouchesFinished, touch);
            } else if (t.phase != engine::TouchPhase::Began) {
                Raise(names::kTouchesStationary, touch);
            }
        } else {
            switch (t.phase) {
                case engine::TouchPhase::Began: Raise(names::kTouchesBegan, touch); break;
                case engine::TouchPhase::Moved: Raise(names::kTouchesMoved, touch); break;
                case engine::TouchPhase::Stationary: Raise(names::kTouchesStationary, touch); break;
                case engine::TouchPhase::Ended: Raise(names::kTouchesEnded, touch); break;
                case engine::TouchPhase::Canceled: Raise(names::kTouchesCanceled, touch); break;
            }
            if (finished) Raise(names::kTouchesFinished, touch);
        }
        // Runs after good and bad positions alike. Finger ids are used again, so a later touch
        // with the same id can warn once more.
        if (finished) std::erase(State().warned, t.fingerId);
    }
}

void fp_MobileInputManager::WarnBadTouch(int fingerId, Vector2 position) {
    auto& warned = State().warned;
    if (std::find(warned.begin(), warned.end(), fingerId) != warned.end()) return;
    warned.push_back(fingerId);
    engine::Debug::LogWarning("fp_MobileInputManager: finger " + std::to_string(fingerId) + " reported at (" +
                              std::to_string(position.x) + ", " + std::to_string(position.y) +
                              "), which is no screen point; the touch is ignored.");
}

void fp_MobileInputManager::UpdateEditorMouse() {
    if (!engine::Application::isEditor()) return;
    const bool held = engine::Input::GetMouseButton(0);
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (!held && !down && !up) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // Read straight from the engine, since ResolveAxisRaw would ask the look handler while touch
    // answers. A reading of 0.5 becomes a movement of 2.
    const Vector2 delta(engine::Input::GetAxisRaw(names::kLookHorizontal) * 4.0f,
                        engine::Input::GetAxisRaw(names::kLookVertical) * 4.0f);
    const fp_TouchInfo touch{0, Vector2(mouse.x, mouse.y), delta};
    // One frame can raise several events: a press with the mouse at rest sends Began, Moved and
    // Stationary in that order. Moved goes out whenever the button is held, whereas UpdateTouches
    // sends a resting finger Stationary alone.
    if (down) Raise(names::kTouchesBegan, touch);
    if (held) {
        Raise(names::kTouchesMoved, touch);
        if (delta == Vector2::zero) Raise(names::kTouchesStationary, touch);
    }
    if (up) {
        Raise(names::kTouchesEnded, touch);
        Raise(names::kTouchesFinished, touch);
    }
}

void fp_MobileInputManager::RegisterControl(engine::Component* control) { Bind(control, true); }
void fp_MobileInputManager::UnregisterControl(engine::Component* control) { Bind(control, false); }

// Covers every component on the object, not just the control, so two controls registered from one
// object bind each matching method twice, and each needs its own UnregisterControl.
void fp_MobileInputManager::Bind(engine::Component* control, bool add) {
    if (!control || !control->gameObject()) return;
    Tables& t = State();
    const auto& touchType = engine::reflection::TypeOf<fp_TouchInfo>();
    const auto& voidType = engine::reflection::TypeOf<void>();
    for (engine::Component* component : control->gameObject()->GetComponents<engine::Component>()) {
        const engine::reflection::ClassInfo& cls = engine::reflection::ClassOf(*component);
        for (const engine::reflection::MethodInfo* method : cls.methods()) {
            if (method->isStatic() || method->parameterCount() != 1 || method->parameterTypes()[0] != &touchType ||
                &method->resultType() != &voidType || !IsTouchEvent(method->name()))
                continue;
            // The cache lets adding and removing use the same bound delegate. The instance id
            // keeps two components of one class apart: component 42 gives 42, the separator and
            // the method name.
            const std::string key = std::to_string(component->GetInstanceID()) +
                                    std::string(names::kTouchCacheSeparator) + method->name();
            auto cached = t.cache.find(key);
            if (cached == t.cache.end()) {
                if (!TouchHandler::Fits(*method)) continue;
                cached = t.cache.emplace(key, TouchHandler::FromMethod(component, *method)).first;
            }
            TouchHandler& event = t.events[method->name()];
            if (add)
                event += cached->second;
            else
                event -= cached->second;
        }
    }
}

}  // namespace fp

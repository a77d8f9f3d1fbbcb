/*
 * Answers queries about named actions and axes through static methods that pass them to one shared
 * manager, looked up at the first query. The stored lists of names and keys are the layout;
 * UpdateDictionaries turns them into the maps that key queries read, so a direct change to those
 * lists has no effect until it runs. Rebinding writes the map at once and the lists only on
 * request. The shared pointer and the lookup flag are static, and the reset hook restores them
 * together.
 */
#include "player/input/fp_InputManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/scene/Resources.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::KeyCode;

namespace {

// Gives the first match, or -1 when the name is absent; callers must test the sign before casting
// to an unsigned index.
std::ptrdiff_t IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : found - names.begin();
}

}  // namespace

void fp_InputManager::Describe(engine::reflection::ClassBuilder<fp_InputManager, engine::MonoBehaviour>& c) {
    c.field("AxisMode", &fp_InputManager::AxisMode);
    c.field("ButtonNames", &fp_InputManager::ButtonNames);
    c.field("AxisNames", &fp_InputManager::AxisNames);
    c.field("EngineAxes", &fp_InputManager::EngineAxes);
}

// Called by each static method that reads or sets the shared pointer or changes the flag, so the
// hook is in place before there is state to reset. The local flag keeps it from being added twice.
void fp_InputManager::EnsureResetHook() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::detail::FrameHooks::AddReset(&fp_InputManager::Reset);
}

// Both must change together: with the pointer cleared but the flag left false, Instance() would go
// on returning null without a search.
void fp_InputManager::Reset() {
    instance_ = nullptr;
    lookupPending_ = true;
}

fp_InputManager* fp_InputManager::Instance() {
    EnsureResetHook();
    if (!lookupPending_) return instance_.get();
    // Cleared before the search, so that if adding the component runs Awake at once, the nested
    // call returns immediately instead of starting a second search. It also means the search is
    // made once, even when it finds nothing.
    lookupPending_ = false;
    // A manager given through setInstance is kept and returned as it is; SetupDefaults is not run
    // on it here.
    if (fp_InputManager* current = instance_.get()) return current;
    fp_InputManager* shared = LoadShared();
    instance_ = shared;
    if (shared) shared->SetupDefaults();
    return shared;
}

// Leaves the lookup flag alone. Passing null after the lookup is done makes the static queries
// answer false or 0 until a new lookup is requested.
void fp_InputManager::setInstance(fp_InputManager* manager) {
    EnsureResetHook();
    instance_ = manager;
}

bool fp_InputManager::LookupPending() { return lookupPending_; }

void fp_InputManager::setLookupPending(bool value) {
    EnsureResetHook();
    lookupPending_ = value;
}

fp_InputManager* fp_InputManager::LoadShared() {
    if (!engine::Application::isPlaying()) return nullptr;
    // A resource that is absent or is no GameObject gives null, and both cases lead to a new
    // object with an empty layout, which Instance() then fills with the defaults.
    auto* prefab = dynamic_cast<engine::GameObject*>(engine::Resources::Load(names::kBindingsPrefab));
    if (!prefab)
        return engine::GameObject::Create(std::string(names::kInputManagerObject))->AddComponent<fp_InputManager>();
    // This is the component on the loaded prefab itself, not on an instance of it, so saved
    // rebinds change that loaded object.
    if (auto* manager = prefab->GetComponent<fp_InputManager>()) return manager;
    return prefab->AddComponent<fp_InputManager>();
}

void fp_InputManager::AddEngineLookAxes() {
    // The names must equal those in EngineAxes, because ResolveAxisRaw passes a listed name on to
    // the engine unchanged. Mouse axis 0 is horizontal, 1 vertical.
    for (const auto& [name, axis] : {std::pair{names::kLookHorizontal, 0}, std::pair{names::kLookVertical, 1}}) {
        engine::InputAxis entry;
        entry.name = std::string(name);
        entry.sensitivity = 0.1f;
        entry.type = engine::AxisType::MouseMovement;
        entry.axis = axis;
        engine::InputSettings::AddAxis(entry);
    }
}

// Like the other static queries, this treats a null manager as no input: false for buttons, 0 for
// axes.
bool fp_InputManager::GetButton(std::string_view action) {
    fp_InputManager* m = Instance();
    return m && m->ResolveButton(action);
}
bool fp_InputManager::GetButtonDown(std::string_view action) {
    fp_InputManager* m = Instance();
    return m && m->ResolveButtonDown(action);
}
bool fp_InputManager::GetButtonUp(std::string_view action) {
    fp_InputManager* m = Instance();
    return m && m->ResolveButtonUp(action);
}
bool fp_InputManager::GetButtonAny(std::string_view action) {
    fp_InputManager* m = Instance();
    return m && m->ResolveButtonAny(action);
}
float fp_InputManager::GetAxisRaw(std::string_view axis) {
    fp_InputManager* m = Instance();
    return m ? m->ResolveAxisRaw(axis) : 0.0f;
}

void fp_InputManager::ChangeButtonKey(std::string_view action, KeyCode key, bool save) {
    fp_InputManager* m = Instance();
    if (!m) return;
    auto found = m->ButtonBindings.find(std::string(action));
    if (found == m->ButtonBindings.end()) {
        engine::Debug::LogWarning("fp_InputManager: no button named '" + std::string(action) +
                                  "' to rebind; the bindings are unchanged.");
        return;
    }
    // Without save only the live map changes: Jump moved from Space to another key goes back to
    // Space at the next UpdateDictionaries.
    if (save) {
        const auto i = IndexOf(m->ButtonNames, action);
        if (i >= 0 && static_cast<std::size_t>(i) < m->ButtonKeys.size()) m->ButtonKeys[static_cast<std::size_t>(i)] = key;
    }
    found->second = key;
}

void fp_InputManager::ChangeAxis(std::string_view axis, KeyCode positive, KeyCode negative, bool save) {
    fp_InputManager* m = Instance();
    if (!m) return;
    // The name is looked for in the stored list, not in the live map, so an axis can be rebound
    // only if the layout names it.
    const auto i = IndexOf(m->AxisNames, axis);
    if (i < 0) {
        engine::Debug::LogWarning("fp_InputManager: no axis named '" + std::string(axis) +
                                  "' to rebind; the bindings are unchanged.");
        return;
    }
    if (save && static_cast<std::size_t>(i) < m->AxisKeyPairs.size())
        m->AxisKeyPairs[static_cast<std::size_t>(i)] = KeyAxis(positive, negative);
    m->AxisBindings[std::string(axis)] = KeyAxis(positive, negative);
}

void fp_InputManager::Awake() {
    // A waking manager does not make itself the shared one; with none set, it asks Instance() for
    // it.
    if (!instance_) instance_ = Instance();
}

void fp_InputManager::SetupDefaults(std::string_view section) {
    const bool all = section.empty();
    // Defaults go into an empty list only, so a stored layout is never mixed with them: one that
    // names a single button gets no others.
    if ((all || section == names::kButtonsSection) && ButtonNames.empty()) {
        const std::pair<std::string_view, KeyCode> defaults[] = {
            {names::kAttack, KeyCode::Mouse0},      {names::kNextWeapon, KeyCode::E},
            {names::kPrevWeapon, KeyCode::Q},       {names::kHolster, KeyCode::Backspace},
            {names::kZoom, KeyCode::Mouse1},        {names::kReload, KeyCode::R},
            {names::kJump, KeyCode::Space},         {names::kCrouch, KeyCode::C},
            {names::kRun, KeyCode::LeftShift},      {names::kInteract, KeyCode::F},
            {names::kConfirm, KeyCode::Return},     {names::kConfirmAlt, KeyCode::KeypadEnter},
            {names::kPause, KeyCode::P},            {names::kCancel, KeyCode::Escape},
        };
        for (const auto& [action, key] : defaults) AddButton(action, key);
    }
    if ((all || section == names::kAxesSection) && AxisNames.empty()) {
        AddAxis(names::kMoveVertical, KeyCode::W, KeyCode::S);
        AddAxis(names::kMoveHorizontal, KeyCode::D, KeyCode::A);
    }
    if ((all || section == names::kEngineAxesSection) && EngineAxes.empty()) {
        AddEngineAxis(names::kLookHorizontal);
        AddEngineAxis(names::kLookVertical);
    }
    // Runs for whichever section was asked for, so the maps are rebuilt even when no default was
    // added.
    UpdateDictionaries();
}

// ButtonNames and ButtonKeys are matched by index and must grow together. A known action gets its
// new key in place, so calling this twice leaves one entry.
void fp_InputManager::AddButton(std::string_view action, KeyCode key) {
    const auto i = IndexOf(ButtonNames, action);
    if (i >= 0 && static_cast<std::size_t>(i) < ButtonKeys.size()) {
        ButtonKeys[static_cast<std::size_t>(i)] = key;
        return;
    }
    ButtonNames.emplace_back(action);
    ButtonKeys.push_back(key);
}

void fp_InputManager::AddAxis(std::string_view axis, KeyCode positive, KeyCode negative) {
    const auto i = IndexOf(AxisNames, axis);
    if (i >= 0 && static_cast<std::size_t>(i) < AxisKeyPairs.size()) {
        AxisKeyPairs[static_cast<std::size_t>(i)] = KeyAxis(positive, negative);
        return;
    }
    AxisNames.emplace_back(axis);
    AxisKeyPairs.emplace_back(positive, negative);
}

void fp_InputManager::AddEngineAxis(std::string_view axis) {
    const auto i = IndexOf(EngineAxes, axis);
    if (i >= 0)
        EngineAxes[static_cast<std::size_t>(i)] = std::string(axis);
    else
        EngineAxes.emplace_back(axis);
}

void fp_InputManager::UpdateDictionaries() {
    if (!engine::Application::isPlaying()) return;
    auto duplicate = [this](const std::string& name, const char* list) {
        engine::Debug::LogError("fp_InputManager on '" + gameObject()->name() + "': the stored " + list + " name '" +
                                name + "' is there twice; its first binding is kept.");
    };
    // New bindings: a name still missing from them is reported again, once.
    reportedMissing_.clear();
    ButtonBindings.clear();
    // A name without a key, or a key without a name, is left out: three names and two keys bind
    // two buttons.
    const std::size_t buttons = std::min(ButtonNames.size(), ButtonKeys.size());
    // emplace does not overwrite an existing entry, which is what keeps the first of two equal
    // names.
    for (std::size_t i = 0; i < buttons; ++i)
        if (!ButtonBindings.emplace(ButtonNames[i], ButtonKeys[i]).second) duplicate(ButtonNames[i], "button");
    AxisBindings.clear();
    const std::size_t axes = std::min(AxisNames.size(), AxisKeyPairs.size());
    for (std::size_t i = 0; i < axes; ++i)
        if (!AxisBindings.emplace(AxisNames[i], AxisKeyPairs[i]).second) duplicate(AxisNames[i], "axis");
}

// The kind goes in front of the name, so an action and an axis both called Run are stored as bRun
// and aRun and reported separately. The insertion succeeds only the first time, and that is the
// result.
bool fp_InputManager::FirstReportOfMissing(char kind, std::string_view name) {
    std::string key(1, kind);
    key += name;
    return reportedMissing_.insert(std::move(key)).second;
}

// The pointer leads into ButtonBindings and is good only until the map is cleared, so callers use
// it at once and do not keep it.
const KeyCode* fp_InputManager::BoundKey(std::string_view action) {
    const auto found = ButtonBindings.find(std::string(action));
    if (found != ButtonBindings.end()) return &found->second;
    // Queries come every frame: one error says it.
    if (FirstReportOfMissing('b', action))
        engine::Debug::LogError("fp_InputManager: the action '" + std::string(action) +
                                "' has no binding; add it to the input bindings.");
    return nullptr;
}

bool fp_InputManager::ResolveButton(std::string_view action) {
    const KeyCode* key = BoundKey(action);
    return key && engine::Input::GetKey(*key);
}

bool fp_InputManager::ResolveButtonDown(std::string_view action) {
    const KeyCode* key = BoundKey(action);
    return key && engine::Input::GetKeyDown(*key);
}

bool fp_InputManager::ResolveButtonUp(std::string_view action) {
    const KeyCode* key = BoundKey(action);
    return key && engine::Input::GetKeyUp(*key);
}

// True from the frame of the press through the frame of the release, one frame longer than the
// held query alone.
bool fp_InputManager::ResolveButtonAny(std::string_view action) {
    const KeyCode* key = BoundKey(action);
    if (!key) return false;
    return engine::Input::GetKey(*key) || engine::Input::GetKeyDown(*key) || engine::Input::GetKeyUp(*key);
}

float fp_InputManager::ResolveAxisRaw(std::string_view axis) {
    // In mode 0 key pairs come first, and an axis without a pair falls through to the engine's
    // axes; this is how the look axes work beside keyed movement. Other modes skip the pairs.
    if (AxisMode == 0) {
        const auto found = AxisBindings.find(std::string(axis));
        if (found != AxisBindings.end()) {
            float value = engine::Input::GetKey(found->second.Positive) ? 1.0f : 0.0f;
            // The negative key wins when both are held: with D and A on the horizontal axis, D
            // alone gives 1, A alone -1, and both together -1.
            if (engine::Input::GetKey(found->second.Negative)) value = -1.0f;
            return value;
        }
    }
    if (std::find(EngineAxes.begin(), EngineAxes.end(), axis) != EngineAxes.end())
        return engine::Input::GetAxisRaw(axis);
    if (FirstReportOfMissing('a', axis))
        engine::Debug::LogError("fp_InputManager: the axis '" + std::string(axis) +
                                "' has no binding; add it to the input axes.");
    return 0.0f;
}

}  // namespace fp

#pragma once
// Named actions and axes over device input: gameplay asks whether the action Jump is held, went
// down or up this frame, or what the axis MoveVertical reads, and never names a key. The
// bindings (action to key, axis to a key pair, axes the engine answers) come from a stored
// layout in the resources, filled with the built-in defaults where a list is empty, and are
// answered through static queries that reach one shared instance. The touch-screen form derives
// from it and answers the same queries from the on-screen controls.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_InputManager : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_InputManager, engine::MonoBehaviour>& c);

    struct KeyAxis {
        KeyAxis() = default;
        KeyAxis(engine::KeyCode positive, engine::KeyCode negative) : Positive(positive), Negative(negative) {}
        engine::KeyCode Positive = engine::KeyCode::None;
        engine::KeyCode Negative = engine::KeyCode::None;
    };

    // The shared manager: found or made on the first read while playing (the bindings prefab's
    // component, or a new object with the defaults), then kept.
    static fp_InputManager* Instance();
    static void setInstance(fp_InputManager* manager);
    static bool LookupPending();
    static void setLookupPending(bool value);

    // Without an instance (not playing) these answer false or 0.
    static bool GetButton(std::string_view action);
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    static bool GetButtonAny(std::string_view action);
    static float GetAxisRaw(std::string_view axis);
    static void ChangeButtonKey(std::string_view action, engine::KeyCode key, bool save);
    static void ChangeAxis(std::string_view axis, engine::KeyCode positive, engine::KeyCode negative, bool save);

    // The engine's input set-up gains the two mouse-motion axes the default layout answers
    // through the engine (LookHorizontal x, LookVertical y); call after a reset of the engine.
    static void AddEngineLookAxes();

    void Awake() override;

    virtual void SetupDefaults(std::string_view section = {});
    virtual void AddButton(std::string_view action, engine::KeyCode key);
    virtual void AddAxis(std::string_view axis, engine::KeyCode positive, engine::KeyCode negative);
    virtual void AddEngineAxis(std::string_view axis);
    // A name stored twice keeps its first binding (one error names it).
    virtual void UpdateDictionaries();
    virtual bool ResolveButtonAny(std::string_view action);
    virtual bool ResolveButton(std::string_view action);
    virtual bool ResolveButtonDown(std::string_view action);
    virtual bool ResolveButtonUp(std::string_view action);
    virtual float ResolveAxisRaw(std::string_view axis);

    int AxisMode = 0;
    std::unordered_map<std::string, engine::KeyCode> ButtonBindings;
    std::vector<std::string> ButtonNames;
    std::vector<engine::KeyCode> ButtonKeys;
    std::unordered_map<std::string, KeyAxis> AxisBindings;
    std::vector<std::string> AxisNames;
    std::vector<KeyAxis> AxisKeyPairs;
    std::vector<std::string> EngineAxes;

protected:
    // The bindings prefab's manager (one added when it has none), or a new object's; null while
    // not playing.
    static fp_InputManager* LoadShared();
    // The bound key, or an error naming the action (once per name until the bindings change).
    const engine::KeyCode* BoundKey(std::string_view action);
    // True the first time a missing name of that kind ('b' action, 'a' axis) is met.
    bool FirstReportOfMissing(char kind, std::string_view name);
    static void EnsureResetHook();

private:
    std::unordered_set<std::string> reportedMissing_;
    static void Reset();
    static inline engine::Ref<fp_InputManager> instance_;
    static inline bool lookupPending_ = true;
};

}  // namespace fp

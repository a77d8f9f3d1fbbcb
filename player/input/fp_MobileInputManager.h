#pragma once
// The touch-screen input manager: the same stored bindings and static queries as the input
// manager, answered from the on-screen controls whenever a finger is down or the touch
// interface reports itself on (the keyboard answers otherwise). It is also the touch hub: each
// frame it turns the engine's touches into the six touch events and calls the controls'
// methods of those names, bound when a control registers.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "player/input/fp_InputManager.h"
#include "player/input/fp_TouchInfo.h"

namespace fp {

class fp_MobileInputManager : public fp_InputManager {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_MobileInputManager, fp_InputManager>& c);

    using TouchInfo = fp_TouchInfo;
    // A touch button's answer to a query for its action; held is true for the held query.
    using ButtonQueryHandler = engine::Delegate<bool(std::string, bool)>;
    using TouchHandler = engine::Delegate<void(const fp_TouchInfo&)>;
    using AxisQueryHandler = engine::Delegate<float(std::string)>;
    using ButtonHandlers = std::map<std::string, ButtonQueryHandler, std::less<>>;

    // Every action of the bindings has an entry (no handler at first); touch buttons add theirs.
    static ButtonHandlers& ButtonDownHandlers();
    static ButtonHandlers& ButtonUpHandlers();
    static ButtonHandlers& ButtonHeldHandlers();
    // The six touch events by name, in the engine's phase order, then the finished event.
    static std::map<std::string, TouchHandler, std::less<>>& TouchEvents();
    static std::map<std::string, TouchHandler, std::less<>>& TouchHandlerCache();
    // Every axis but the two move axes (the look pad), and the move axes (the joystick).
    static AxisQueryHandler& LookAxisQuery();
    static AxisQueryHandler& MoveAxisQuery();

    // Binds or unbinds each described method named as a touch event, taking one fp_TouchInfo and
    // returning nothing, of every component on the control's object. Twice registered, twice called.
    static void RegisterControl(engine::Component* control);
    static void UnregisterControl(engine::Component* control);

    void Awake() override;
    void Update() override;

    void SetupDefaults(std::string_view section = {}) override;
    bool ResolveButtonAny(std::string_view action) override;
    bool ResolveButton(std::string_view action) override;
    bool ResolveButtonDown(std::string_view action) override;
    bool ResolveButtonUp(std::string_view action) override;
    float ResolveAxisRaw(std::string_view axis) override;

    virtual void UpdateEditorMouse();
    virtual void UpdateTouches();

private:
    struct Tables;
    static Tables& State();
    static void ResetTables();
    static void Bind(engine::Component* control, bool add);
    // A finger is down, or the touch interface says it is on.
    static bool TouchAnswers();
    static bool AskHandlers(ButtonHandlers& handlers, std::string_view action, bool held);
    static void Raise(std::string_view event, const fp_TouchInfo& touch);
    // Once per finger until it ends: a position that is not finite or far off any screen.
    static void WarnBadTouch(int fingerId, engine::Vector2 position);
};

}  // namespace fp

/*
 * Draws the console window, runs the typed text through Lua::Run and turns the result or the error
 * into output text. OnGUI handles the key combination and places the window; DrawWindow then
 * handles the keys inside it and passes them on to RunCommand, MoveHistory or Close. IsAllowed
 * gates opening and drawing. The input, output and history live in the component's fields, so they
 * survive closing the window.
 */
#include "dialogue/core/tools/LuaConsole.h"

#include <algorithm>
#include <any>
#include <stdexcept>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/device/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"
#include "lua/LuaInterpreter.h"

namespace dialogue {

namespace {

bool KeyDown(const engine::Event* e, engine::KeyCode key) {
    return e && e->type == engine::EventType::KeyDown && e->keyCode == key;
}

// A host value's text; a nested table shows as its wrapper.
std::string HostText(const lua::HostObject& value) {
    // Throwing is enough to report this: RunCommand catches it and shows the message as the
    // output.
    if (!value.has_value()) throw std::runtime_error("a table value that converts to nothing");
    if (std::any_cast<LuaTableWrapper>(&value)) return "LuaTableWrapper";
    return Lua::Result(lua::LuaInterpreter::ToLuaValue(value)).AsString();
}

// Lists one level of a table only, so a table that contains itself cannot make this loop. A table
// with name = Anna gives the header and then "[name]: Anna".
std::string ResultText(const Lua::Result& result) {
    if (!result.HasReturnValue()) return std::string(LuaConsole::NoValueText);
    if (!result.IsTable()) return result.AsString();
    const LuaTableWrapper table(result.luaValue.AsTable());
    std::string text(LuaConsole::TableHeader);
    for (const std::string& key : table.Keys())
        text += engine::StringFormat::Format(LuaConsole::TableLineFormat, key, HostText(table[key]));
    return text;
}

}  // namespace

bool LuaConsole::IsAllowed() {
    // The static's initialiser runs once, on the first call, so the reset hook is registered a
    // single time however often this is asked.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&LuaConsole::Reset), true);
    (void)registered;
    return engine::Debug::isDebugBuild() || allowInReleaseBuilds;
}

void LuaConsole::ApplyPause() const {
    // With pauseWhileOpen off, the time scale is left alone, so other code may control it.
    if (pauseWhileOpen) engine::Time::setTimeScale(visible ? 0.0f : 1.0f);
}

void LuaConsole::setVisible(bool value) {
    visible = value && IsAllowed();
    ApplyPause();
}

void LuaConsole::Start() {
    // The field is public and may already be true before Start, without having passed through
    // setVisible.
    if (!IsAllowed()) visible = false;
    ApplyPause();
}

void LuaConsole::OnGUI() {
    if (!IsAllowed()) return;
    engine::Event* e = engine::Event::current();
    // An event carries one key, so the first key's state is remembered between events. The
    // combination works only if the first key is already down when the second is pressed.
    if (e && e->type == engine::EventType::KeyDown && e->keyCode == firstKey) firstKeyDown = true;
    if (e && e->type == engine::EventType::KeyUp && e->keyCode == firstKey) firstKeyDown = false;
    if (KeyDown(e, secondKey) && firstKeyDown) {
        e->Use();
        visible = !visible;
        ApplyPause();
    }
    if (!visible) return;
    // Repeated on each pass while open, so it also holds when visible was set directly or other
    // code changed the scale.
    if (pauseWhileOpen) engine::Time::setTimeScale(0.0f);
    // A zero width means the window has not been placed yet. On a 1920 by 1080 screen it becomes
    // 480 by 270 at x = 1440, and the close button sits at x = 450, measured inside the window.
    if (windowRect.width <= 0.0f) {
        const float width = std::max(minSize.x, engine::Screen::width() / 4.0f);
        const float height = std::max(minSize.y, engine::Screen::height() / 4.0f);
        windowRect = engine::Rect(engine::Screen::width() - width, 0.0f, width, height);
        closeButtonRect = engine::Rect(width - 30.0f, 2.0f, 26.0f, 16.0f);
    }
    windowRect = engine::GUI::Window(0, windowRect, [this](int id) { DrawWindow(id); }, ConsoleTitle);
}

void LuaConsole::Close() {
    visible = false;
    if (pauseWhileOpen) engine::Time::setTimeScale(1.0f);
}

void LuaConsole::DrawWindow(int) {
    engine::Event* e = engine::Event::current();
    // Keys are taken before the text field is drawn, so that Return and the arrows act on the
    // console and not on the field.
    if (KeyDown(e, engine::KeyCode::Return)) {
        e->Use();
        RunCommand();
    } else if (KeyDown(e, engine::KeyCode::UpArrow)) {
        e->Use();
        MoveHistory(-1);
    } else if (KeyDown(e, engine::KeyCode::DownArrow)) {
        e->Use();
        MoveHistory(1);
    } else {
        const bool escape = KeyDown(e, engine::KeyCode::Escape);
        if (escape) e->Use();
        if (escape || engine::GUI::Button(closeButtonRect, CloseButtonLabel)) return Close();
    }
    engine::GUI::SetNextControlName(InputControlName);
    engine::GUI::FocusControl(InputControlName);
    // With the default keys, opening the console can leave the first key's own character in the
    // focused field. Only an input of exactly that character is dropped; longer text keeps it.
    if (input == DiscardedInputText) input.clear();
    input = engine::GUILayout::TextField(input);
    scrollPosition = engine::GUILayout::BeginScrollView(scrollPosition);
    engine::GUILayout::Label(output);
    engine::GUILayout::EndScrollView();
}

void LuaConsole::RunCommand() {
    if (input.empty()) return;
    try {
        output = std::string(ResultPrefix) + ResultText(Lua::Run(input, DialogueDebug::LogInfo()));
    } catch (const std::exception& error) {
        output = std::string(ErrorPrefix) + error.what();
    }
    // Outside the try, so a command that failed can be recalled and corrected too.
    history.push_back(input);
    if (static_cast<int>(history.size()) >= maxHistory) history.erase(history.begin());
    // Set after the trimming, to one past the newest entry, so the first Up recalls the command
    // just run.
    historyPosition = static_cast<int>(history.size());
    input.clear();
}

// Positions run from 0, the oldest, to size(), which stands for an empty line. With 3 entries and
// position 3, Up gives entry 2, and Down from there clears the input.
void LuaConsole::MoveHistory(int delta) {
    historyPosition = std::clamp(historyPosition + delta, 0, static_cast<int>(history.size()));
    input = !history.empty() && historyPosition < static_cast<int>(history.size())
                ? history[static_cast<std::size_t>(historyPosition)]
                : std::string();
}

}  // namespace dialogue

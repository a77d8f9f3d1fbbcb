#pragma once
// A developers' window in which Lua text is typed and run in the dialogue engine's environment,
// with the result below the input and earlier commands recalled with the arrow keys. Opened and
// closed with a two-key combination; optionally holds game time still while open. It opens only
// in debug builds, or when allowInReleaseBuilds (off by default) says so: it runs any Lua.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace dialogue {

class LuaConsole : public engine::MonoBehaviour {
public:
    engine::KeyCode firstKey = engine::KeyCode::BackQuote;
    engine::KeyCode secondKey = engine::KeyCode::L;
    bool visible = false;
    engine::Vector2 minSize{256.0f, 256.0f};
    int maxHistory = 20;
    bool pauseWhileOpen = false;
    std::vector<std::string> history;
    int historyPosition = 0;
    std::string input;
    std::string output;
    engine::Rect windowRect;
    engine::Rect closeButtonRect;
    engine::Vector2 scrollPosition;
    bool firstKeyDown = false;

    // Lets the console open outside debug builds.
    static inline bool allowInReleaseBuilds = false;
    static bool IsAllowed();
    // Switches the permission off again; part of the stand-in's reset.
    static void Reset() { allowInReleaseBuilds = false; }

    void setVisible(bool value);
    void Start() override;
    void OnGUI() override;

    // Runs `input` (as Return does) and moves in the history (as the arrows do).
    void RunCommand();
    void MoveHistory(int delta);

    static constexpr std::string_view ConsoleTitle = "Lua Console";
    static constexpr std::string_view CloseButtonLabel = "X";
    static constexpr std::string_view InputControlName = "LuaConsoleInput";
    static constexpr std::string_view DiscardedInputText = "`";
    static constexpr std::string_view ResultPrefix = "Result: ";
    static constexpr std::string_view ErrorPrefix = "Error: ";
    static constexpr std::string_view NoValueText = "(no value)";
    static constexpr std::string_view TableHeader = "Table:\n";
    static constexpr std::string_view TableLineFormat = "[{0}]: {1}\n";

private:
    void ApplyPause() const;
    void Close();
    void DrawWindow(int id);
};

}  // namespace dialogue

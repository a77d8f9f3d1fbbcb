#pragma once
// The scripted input run of the showcase: keys, mouse and touches injected frame by frame at 60
// frames a second, each input written to the demo's log as it is given, and the facts the script
// sees checked and logged. A scene's script stops at its first failed check.

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace demo {

class DemoLog;

namespace showcase {

class ShowcaseScript {
public:
    ShowcaseScript(DemoLog& log, std::string snapshots) : log_(log), snapshots_(std::move(snapshots)) {}

    // An event line of what the script does or sees.
    void Note(const std::string& text);

    // ---- time ----
    // Every frame the showcase steps calls `onFrame` after it (a window paces itself there);
    // `stopRequested` is asked before each, and once true no further frame is stepped.
    static void SetPace(std::function<void()> onFrame, std::function<bool()> stopRequested);
    static bool stopped();
    static void Step();
    static void Frames(int frames);
    // Steps until `done` holds, at most `limit` frames; false when it never did.
    static bool Until(const std::function<bool()>& done, int limit);

    // ---- input, logged ----
    void TapKey(engine::KeyCode key, std::string_view why);
    void HoldKey(engine::KeyCode key, std::string_view why);
    void ReleaseKey(engine::KeyCode key);
    // An immediate-mode or canvas control showing `text`; false (and a failure) when none shows.
    bool ClickButton(std::string_view text);
    // A click at a point in GUI pixels (from the top left).
    void ClickAtGUI(engine::Vector2 point, std::string_view what);
    // Press at `from`, move over `frames` frames to `to`, release (screen pixels, bottom left);
    // `eachFrame` looks on after every frame of the press.
    void Drag(int button, engine::Vector2 from, engine::Vector2 to, int frames, std::string_view what,
              const std::function<void()>& eachFrame = {});
    // A click of `button` at a screen point (bottom left).
    void ClickAt(int button, engine::Vector2 point, std::string_view what);
    // A click where the main camera sees `object`'s position.
    void ClickOn(engine::GameObject* object, std::string_view what);
    void Touch(int finger, engine::Vector2 at, std::string_view what);
    void MoveTouch(int finger, engine::Vector2 to);
    void LiftTouch(int finger);
    void SetAxis(std::string_view axis, float value);

    // ---- what the script sees ----
    // Logs `fact` when `ok`, else fails with it.
    bool Check(bool ok, const std::string& fact);
    // Steps until `done`, then logs `fact`; fails with it after `limit` frames.
    bool Expect(const std::function<bool()>& done, int limit, const std::string& fact);
    bool Fail(const std::string& why);
    // The scene by name is the active one, loading it when the previous scene did not.
    bool Arrive(const char* scene, int limit = 120);
    // One named frame into the snapshot folder, when drawing.
    void Snapshot(const char* name);

private:
    DemoLog& log_;
    std::string snapshots_;
};

// printf-style text for the log lines.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace showcase
}  // namespace demo

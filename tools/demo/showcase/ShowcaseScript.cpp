/*
 * Turns a scene script's calls into injected input, simulated frames and log lines. Frames advance
 * through Step alone, which asks the stop hook, steps the runtime and then calls the pacing hook.
 * Input is injected between steps, so the game sees it in the frame that follows. The hooks and
 * the stop flag are shared by all script objects; once the flag is set no frame advances, waits
 * return false and failures go unlogged, which lets a script unwind through its ordinary failure
 * returns.
 */
#include "tools/demo/showcase/ShowcaseScript.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/render/Camera.h"
#include "engine/render/Snapshot.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDriver.h"
#include "tools/demo/DemoLog.h"

namespace demo::showcase {

using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;

std::string Format(const char* pattern, ...) {
    // Text beyond 511 characters is cut, so lines of unbounded length are better joined as
    // strings.
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

namespace {

std::string Point(Vector2 p) { return Format("(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y)); }

}  // namespace

void ShowcaseScript::Note(const std::string& text) { log_.Event(text); }

namespace {
// At file level because Step is static. An empty hook is simply skipped.
std::function<void()> paceFrame;
std::function<bool()> stopRequest;
bool stoppedOnRequest = false;
}  // namespace

void ShowcaseScript::SetPace(std::function<void()> onFrame, std::function<bool()> stopRequested) {
    paceFrame = std::move(onFrame);
    stopRequest = std::move(stopRequested);
    stoppedOnRequest = false;
}

bool ShowcaseScript::stopped() { return stoppedOnRequest; }

// Every frame of the showcase goes through here, so that a window paces them all.
void ShowcaseScript::Step() {
    // The flag latches: after the hook has once said stop it is not asked again until SetPace.
    if (stoppedOnRequest) return;
    if (stopRequest && stopRequest()) {
        stoppedOnRequest = true;
        return;
    }
    Runtime::step();
    if (paceFrame) paceFrame();
}

void ShowcaseScript::Frames(int frames) {
    for (int i = 0; i < frames && !stoppedOnRequest; ++i) Step();
}

bool ShowcaseScript::Until(const std::function<bool()>& done, int limit) {
    // The condition is tested before each step and once more after the last. A limit of 3 steps at
    // most three frames and tests up to four times; a condition that already holds costs no frame.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
        if (stoppedOnRequest) return false;
    }
    return done();
}

void ShowcaseScript::TapKey(engine::KeyCode key, std::string_view why) {
    log_.Event("key " + engine::ToString(key) + ": " + std::string(why));
    // Injected before the step so that this one frame sees the tap; the caller finds its effect
    // already applied.
    InputInjection::TapKey(key);
    Step();
}

void ShowcaseScript::HoldKey(engine::KeyCode key, std::string_view why) {
    log_.Event("key " + engine::ToString(key) + " down: " + std::string(why));
    // No frame is stepped here. The key stays down over the caller's frames until ReleaseKey, or
    // until the release of all input after the scene.
    InputInjection::PressKey(key);
}

void ShowcaseScript::ReleaseKey(engine::KeyCode key) {
    log_.Event("key " + engine::ToString(key) + " up");
    InputInjection::ReleaseKey(key);
    Step();
}

bool ShowcaseScript::ClickButton(std::string_view text) {
    log_.Event("click on the button \"" + std::string(text) + "\"");
    if (!engine::UIDriver::ClickButton(text)) return Fail("no button \"" + std::string(text) + "\" to click");
    return true;
}

void ShowcaseScript::ClickAtGUI(Vector2 point, std::string_view what) {
    log_.Event("click at " + Point(point) + ": " + std::string(what));
    engine::UIDriver::ClickAtGUI(point);
}

void ShowcaseScript::ClickAt(int button, Vector2 point, std::string_view what) {
    log_.Event(Format("mouse button %d click at ", button) + Point(point) + ": " + std::string(what));
    // Move, press and release each get a frame of their own, so the pointer is already in place
    // when the button goes down.
    InputInjection::SetMousePosition(engine::Vector3(point.x, point.y, 0.0f));
    Step();
    InputInjection::PressMouseButton(button);
    Step();
    InputInjection::ReleaseMouseButton(button);
    Step();
}

void ShowcaseScript::ClickOn(engine::GameObject* object, std::string_view what) {
    engine::Camera* camera = engine::Camera::main();
    if (!object || !camera) {
        // The failure is logged but not returned, so the caller's next check has to notice that
        // nothing was clicked.
        Fail("nothing to click for " + std::string(what));
        return;
    }
    const engine::Vector3 p = camera->WorldToScreenPoint(object->transform()->position());
    ClickAt(0, Vector2(p.x, p.y), what);
}

void ShowcaseScript::Drag(int button, Vector2 from, Vector2 to, int frames, std::string_view what,
                          const std::function<void()>& eachFrame) {
    log_.Event(Format("mouse button %d drag from ", button) + Point(from) + " to " + Point(to) + ": " +
               std::string(what));
    InputInjection::SetMousePosition(engine::Vector3(from.x, from.y, 0.0f));
    Step();
    InputInjection::PressMouseButton(button);
    Step();
    if (eachFrame) eachFrame();
    for (int i = 1; i <= frames; ++i) {
        // Dividing by `frames` lands the last move exactly on `to`: from x 760 to 560 in 20 frames
        // the first move gives 750 and the twentieth 560. With `frames` at 0 nothing moves and the
        // button is released at `from`.
        const Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        InputInjection::SetMousePosition(engine::Vector3(at.x, at.y, 0.0f));
        Step();
        if (eachFrame) eachFrame();
    }
    InputInjection::ReleaseMouseButton(button);
    Step();
}

void ShowcaseScript::Touch(int finger, Vector2 at, std::string_view what) {
    log_.Event(Format("touch %d at ", finger) + Point(at) + ": " + std::string(what));
    InputInjection::BeginTouch(finger, at);
}

void ShowcaseScript::MoveTouch(int finger, Vector2 to) { InputInjection::MoveTouch(finger, to); }

void ShowcaseScript::LiftTouch(int finger) {
    log_.Event(Format("touch %d lifted", finger));
    InputInjection::EndTouch(finger);
}

void ShowcaseScript::SetAxis(std::string_view axis, float value) {
    // A string_view need not end in a null character, hence the explicit length.
    log_.Event(Format("axis %.*s at %.1f", static_cast<int>(axis.size()), axis.data(), static_cast<double>(value)));
    InputInjection::SetAxisRaw(axis, value);
}

bool ShowcaseScript::Check(bool ok, const std::string& fact) {
    // The same text serves success and failure, so a fact is worded as what should hold.
    if (!ok) return Fail(fact);
    log_.Event(fact);
    return true;
}

bool ShowcaseScript::Expect(const std::function<bool()>& done, int limit, const std::string& fact) {
    return Check(Until(done, limit), fact);
}

bool ShowcaseScript::Fail(const std::string& why) {
    // Always returns false so that scripts can write `return s.Fail(...)`. After a requested stop
    // the broken-off waits are no failures and stay out of the log.
    if (!stoppedOnRequest) log_.Event("FAILED " + why);
    return false;
}

bool ShowcaseScript::Arrive(const char* scene, int limit) {
    // When the previous scene's script has already led here, the scene is not loaded a second
    // time.
    if (engine::SceneManager::GetActiveScene().name() != scene) {
        log_.Event(std::string("loading \"") + scene + "\"");
        engine::SceneManager::LoadScene(scene);
    }
    if (!Until([scene] { return engine::SceneManager::GetActiveScene().name() == scene; }, limit))
        return Fail(std::string("the scene \"") + scene + "\" never loaded");
    Step();  // the scene's objects start
    return true;
}

void ShowcaseScript::Snapshot(const char* name) {
    if (snapshots_.empty() || !engine::gl::Rendering::backend()) return;
    const std::string file = snapshots_ + "/" + name;
    // A save that does not succeed leaves out the log line but does not fail the scene.
    if (engine::Snapshot::Save(file)) log_.Event("snapshot " + file);
}

}  // namespace demo::showcase

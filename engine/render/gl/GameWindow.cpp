/*
 * Opens an SDL window with an OpenGL 3.3 context, installs a render backend that shows its frames
 * there, and turns SDL events into the engine's injected input. Open builds everything in order
 * and hands back null, with a reported reason, when a step fails. After that, PumpEvents empties
 * SDL's event queue and TakeRealDelta measures the time between its own calls. The backend uses
 * the window's context, so it has to be gone before State destroys the context and the window.
 */
#include "engine/render/gl/GameWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputInjection.h"
#include "engine/input/KeyCode.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/Rendering.h"

namespace engine::gl {

// Owns the SDL handles. Open creates it as soon as the video subsystem is up, so each later early
// return cleans up whatever exists by then.
struct GameWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Zero means that TakeRealDelta has not been called yet.
    Uint64 lastTicks = 0;
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to the engine's small ones
    // The order matters: the context goes before its window, and both before the video subsystem
    // shuts down. Either handle is still null when Open stopped early.
    ~State() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
};

namespace {

// Maps an SDL key to the engine's code, or to nothing for keys the engine is not told about. The
// ranges rely on both sides numbering letters, digits and function keys consecutively: SDLK_c is
// two past SDLK_a, so it gives KeyCode::A + 2.
std::optional<KeyCode> keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return static_cast<KeyCode>(274);
        case SDLK_RIGHT: return static_cast<KeyCode>(275);
        case SDLK_LEFT: return static_cast<KeyCode>(276);
        case SDLK_RSHIFT: return static_cast<KeyCode>(303);
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return static_cast<KeyCode>(305);
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return static_cast<KeyCode>(307);
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // Printable ASCII keys carry their character's code, as the engine's key codes do.
    if (k > 32 && k < 127) return static_cast<KeyCode>(k);
    return std::nullopt;
}

// SDL counts left, middle, right as 1, 2, 3, while the engine's order is left 0, right 1, middle
// 2. Other buttons give -1, which PumpEvents drops.
int mouseButtonOf(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

}  // namespace

// The backend is installed only after the window and context both exist, so a failure on the way
// installs nothing.
std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title) {
    // Without a display SDL falls back to a window nobody sees; unless a driver is asked for by
    // name, no window is the truer answer.
    const bool driverAsked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Rendering::ReportOff("no window: no display, DISPLAY and WAYLAND_DISPLAY are unset");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Rendering::ReportOff(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GameWindow> out(new GameWindow());
    out->state_ = std::make_unique<State>();
    State& s = *out->state_;
    // The name may be null, and a std::string must not be built from a null pointer.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Catches the case where a display variable is set but SDL still settled on a driver that
    // shows nothing.
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        Rendering::ReportOff("no window: no display, only SDL's '" + driver + "' video driver");
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                                Screen::height(), SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!s.window) {
        Rendering::ReportOff(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Rendering::ReportOff(std::string("no OpenGL 3.3 context for the window: ") + SDL_GetError());
        return nullptr;
    }
    // The backend is constructed on the current context, so this comes before it; the swap
    // interval also applies to the current context. An interval of 1 makes each swap wait for the
    // display's refresh.
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(1);
    // Null because State owns this context, not the backend.
    auto backend = std::make_unique<GLRenderBackend>(nullptr);
    SDL_Window* window = s.window;
    // Captures the raw window pointer, which stays valid because the destructor disables rendering
    // before State destroys the window.
    backend->setPresenter([window](unsigned framebuffer, int width, int height) {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &ww, &wh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Stretches the frame when the drawable's size differs from it. Linear filtering is
        // allowed because only colour is copied; a blit that included depth would need GL_NEAREST.
        glBlitFramebuffer(0, 0, width, height, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(window);
    });
    RenderBackend::Install(std::move(backend));
    // Text events arrive only while text input is on; PumpEvents relies on them for typed
    // characters.
    SDL_StartTextInput();
    return out;
}

GameWindow::~GameWindow() {
    // The backend draws with this window's context: it goes first.
    if (Rendering::backend()) Rendering::Disable();
}

// Applies the cursor state first, so a change made by the game takes effect at the next call, then
// handles every queued event.
void GameWindow::PumpEvents() {
    State& s = *state_;
    const int height = Screen::height();
    const bool locked = Cursor::lockState() == CursorLockMode::Locked;
    // In relative mode SDL hides the cursor and keeps reporting movement even where it would have
    // met the window's edge.
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(Cursor::visible() && !locked ? SDL_ENABLE : SDL_DISABLE);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-down events; only the first counts as a press.
                // Repeated characters still arrive as text input.
                if (e.key.repeat) break;
                if (auto k = keyOf(e.key.keysym.sym)) InputInjection::PressKey(*k);
                break;
            case SDL_KEYUP:
                if (auto k = keyOf(e.key.keysym.sym)) InputInjection::ReleaseKey(*k);
                break;
            case SDL_TEXTINPUT: InputInjection::TypeText(e.text.text); break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches; the finger events below already
                // carry those, so taking both would report one touch twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // SDL measures y from the top and the engine from the bottom: with a height of
                // 720, y 20 becomes 700. The movement's y changes sign for the same reason.
                InputInjection::SetMousePosition(Vector3(static_cast<float>(e.motion.x),
                                                         static_cast<float>(height - e.motion.y), 0.0f));
                InputInjection::MoveMouse(Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int b = mouseButtonOf(e.button.button);
                if (b < 0) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) InputInjection::PressMouseButton(b);
                else InputInjection::ReleaseMouseButton(b);
                break;
            }
            case SDL_MOUSEWHEEL:
                InputInjection::ScrollMouse(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions come as fractions of the window, with y from the top: at a
                // height of 720, a y of 0.25 becomes 540.
                const Vector2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                                (1.0f - e.tfinger.y) * static_cast<float>(height));
                if (e.type == SDL_FINGERDOWN) {
                    // Takes the smallest id not in use: with 0 and 2 held down, a new finger gets
                    // 1. Ids therefore stay small and are reused after a finger lifts.
                    int id = 0;
                    while (true) {
                        bool used = false;
                        for (const auto& [sdl, ours] : s.fingers) used = used || ours == id;
                        if (!used) break;
                        ++id;
                    }
                    s.fingers[e.tfinger.fingerId] = id;
                    InputInjection::BeginTouch(id, p);
                } else if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
                    if (e.type == SDL_FINGERMOTION) {
                        InputInjection::MoveTouch(it->second, p);
                    } else {
                        InputInjection::EndTouch(it->second);
                        s.fingers.erase(it);
                    }
                }
                break;
            }
            default: break;
        }
    }
}

// Gives the seconds since the previous call, so a second call in the same frame would split that
// frame's time between them.
float GameWindow::TakeRealDelta() {
    State& s = *state_;
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first call has nothing to measure from and assumes one sixtieth of a second. After that,
    // the counters are subtracted as integers before the conversion, since a float cannot hold a
    // large counter exactly: 16,000,000 ticks at 1,000,000,000 per second give 0.016.
    const float delta = s.lastTicks == 0 ? 1.0f / 60.0f
                                         : static_cast<float>(now - s.lastTicks) /
                                               static_cast<float>(SDL_GetPerformanceFrequency());
    s.lastTicks = now;
    return delta;
}

}  // namespace engine::gl

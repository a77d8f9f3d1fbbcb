#pragma once
// GameWindow: the game in an SDL2 window of Screen's size, where a display exists. It makes its
// own GL context, installs the drawing backend to present each frame in the window, and feeds the
// window's keyboard, mouse, wheel, text and touch events into the input stand-in through the
// injection API. Cursor lock and visibility follow Cursor each frame. Closing the window asks
// Application to quit.

#include <memory>
#include <string>

namespace engine::gl {

class GameWindow {
public:
    // Null when no window can be opened (no display, no GL); the reason is logged once and the
    // run goes on headless.
    static std::unique_ptr<GameWindow> Open(const std::string& title);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands this frame's events to the input stand-in; call once before each frame.
    void PumpEvents();
    // Seconds of real time since the last call (the first call: one 60th).
    float TakeRealDelta();

private:
    GameWindow() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::gl

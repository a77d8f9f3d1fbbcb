#pragma once
// Drives the engine's main loop. Programs and tests step frames of simulated time:
// per frame, the pending Starts, the fixed steps (FixedUpdate), Update, LateUpdate,
// and at the end of the frame the destruction of what was destroyed.

namespace engine {

class Runtime {
public:
    // Frames of `frameDelta()` real seconds each.
    static void step(int frames = 1);
    // One frame of the given real length.
    static void stepFrame(float realDelta);
    // Frames of `frameDelta()` until `seconds` of real time have passed.
    static void runFor(float seconds);

    static float frameDelta();
    static void setFrameDelta(float seconds);

    // The whole stand-in back to a clean start: objects, time, log settings, devices, randomness;
    // then the start-up handlers run again (FrameHooks::AddStartup).
    static void reset();
};

}  // namespace engine

/*
 * Keeps the cursor's lock mode and visibility in one function-local static that the getters and
 * setters share; no real cursor is touched.
 */
#include "engine/input/Cursor.h"

#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace {

struct CursorState {
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
};

CursorState& state() {
    static CursorState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Registered once, on first use; the lambda needs no capture because s is static.
        detail::FrameHooks::AddReset([] { s = CursorState(); });
    }
    return s;
}

}  // namespace

CursorLockMode Cursor::lockState() { return state().lockState; }
void Cursor::setLockState(CursorLockMode mode) { state().lockState = mode; }
bool Cursor::visible() { return state().visible; }
void Cursor::setVisible(bool value) { state().visible = value; }

}  // namespace engine

#pragma once
// The mouse cursor's lock and visibility: plain state in the stand-in, back to unlocked and
// visible on reset.

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

class Cursor {
public:
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool visible();
    static void setVisible(bool value);
};

}  // namespace engine

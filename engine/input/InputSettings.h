#pragma once
// The input set-up: named axes and buttons, as the engine's input settings list them. Several
// entries may share a name (keys and a stick for "Horizontal"); a query reads them all. The
// default set-up is the engine's: Horizontal, Vertical, Fire1, Fire2, Fire3, Jump, Mouse X,
// Mouse Y, Mouse ScrollWheel, Submit and Cancel. Buttons are spelled by their input names
// ("left ctrl", "mouse 0", "joystick button 1").

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AxisType { KeyOrMouseButton = 0, MouseMovement = 1, JoystickAxis = 2 };

struct InputAxis {
    std::string name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    std::string negativeButton;
    std::string positiveButton;
    std::string altNegativeButton;
    std::string altPositiveButton;
    float gravity = 0.0f;      // units per second back to 0 when no button is held
    float dead = 0.0f;         // values closer to 0 than this read as 0
    float sensitivity = 1.0f;  // units per second toward the target (a factor for mouse and stick axes)
    bool snap = false;         // jump to 0 when the opposite direction is pressed
    bool invert = false;
    AxisType type = AxisType::KeyOrMouseButton;
    int axis = 0;  // mouse movement: 0 x, 1 y, 2 wheel
    int joyNum = 0;
};

class InputSettings {
public:
    static const std::vector<InputAxis>& axes();
    static void AddAxis(InputAxis axis);
    // Removes every entry of that name.
    static void RemoveAxes(std::string_view name);
    static void Clear();
    // Back to the engine's default set-up (also part of the stand-in's reset).
    static void ResetToDefaults();
    static std::vector<InputAxis> Defaults();
    // Counts changes, so that readers of the set-up know to refresh.
    static int revision();
};

}  // namespace engine

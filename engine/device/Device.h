#pragma once
// The phone's model as the engine classifies it: a generation number derived from the model
// identifier (31 for "iPhone9,1" and "iPhone9,3", 39 for "iPhone10,3" and "iPhone10,6", ...).
// Settable for tests; by default a value that names no model, as on a desktop or an unknown device.

namespace engine {

class Device {
public:
    static constexpr int kUnknownGeneration = 0;

    static int generation();
    static void setGeneration(int value);
    // Part of Runtime::reset.
    static void Reset();
};

}  // namespace engine

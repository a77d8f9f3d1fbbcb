#pragma once
// A plain mouse look on the engine's look axes: yaw about the local up axis, pitch held within
// limits, or both.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/input/AxisSelection.h"

namespace utilities {

class AxisMouseLook : public engine::MonoBehaviour {
public:
    static constexpr const char* kComponentMenu = "Camera-Control/Mouse Look";
    static void Describe(engine::reflection::ClassBuilder<AxisMouseLook, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    float pitch() const noexcept { return pitch_; }

    AxisSelection lookAxes = AxisSelection::XAndY;
    float xSensitivity = 15.0f;
    float ySensitivity = 15.0f;
    float minPitch = -60.0f;
    float maxPitch = 60.0f;

private:
    float pitch_ = 0.0f;
};

}  // namespace utilities

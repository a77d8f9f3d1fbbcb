#pragma once
// LightningDemoController: the lightning demo scene's controls. Keys 1 and 2 fire a normal and an
// intense strike of the thunder sky, 3 toggles the particle system's playback speed between 50
// and 1; W, A, S, D fly the main camera, the mouse turns this object; F1 to F6 set the quality
// levels 0 to 5; Escape loads the first scene. The frame time and rate show at the bottom.

#include <string>

#include "effects/lightning/ThunderSky.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"

namespace engine {
class ParticleSystem;
}

namespace effects {

enum class RotationAxes { Both = 0, HorizontalOnly = 1, VerticalOnly = 2 };

class LightningDemoController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningDemoController, engine::MonoBehaviour>& c);
    static constexpr const char* kHorizontalAxis = "Mouse X";
    static constexpr const char* kVerticalAxis = "Mouse Y";

    engine::Ref<ThunderSkyScript> ThunderSky;
    engine::Ref<engine::ParticleSystem> Particles;
    float MoveSpeed = 250.0f;
    RotationAxes Axes = RotationAxes::Both;
    float SensitivityX = 15.0f, SensitivityY = 15.0f;
    float MinimumX = -360.0f, MaximumX = 360.0f;
    float MinimumY = -60.0f, MaximumY = 60.0f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Wraps once by 360 when beyond ±360, then clamps.
    static float ClampAngle(float angle, float minimum, float maximum);
    // "<ms> ms (<fps> fps)" of a smoothed frame time.
    static std::string FrameText(float frameTime);

    float horizontalAngle() const noexcept { return rotationX_; }
    float verticalAngle() const noexcept { return rotationY_; }
    const std::string& frameText() const noexcept { return text_; }

private:
    float rotationX_ = 0.0f, rotationY_ = 0.0f;
    engine::Quaternion startRotation_ = engine::Quaternion::identity;
    float frameTime_ = 0.0f;
    float timer_ = 0.0f;
    std::string text_;
};

}  // namespace effects

#pragma once
// A damped spring over one three-component quantity of a transform (local or world position,
// Euler angles, or local scale). A plain object, not a component: its owner builds it on a
// transform, tunes the public fields, pushes forces into it and calls FixedUpdate once per
// physics step. Owners may also read State and apply it themselves.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace fp {

class fp_Spring {
public:
    // Which quantity RefreshTransformType reads and the bound writer writes every step.
    enum class UpdateMode : std::int32_t {
        LocalPosition = 0,
        LocalPositionAdditive = 1,
        WorldPositionAdditive = 2,
        SelfTranslate = 3,
        LocalEuler = 4,
        LocalEulerAdditive = 5,
        WorldEulerAdditive = 6,
        LocalScale = 7,
        LocalScaleAdditive = 8,
    };

    // The writer run at the end of every step. A plain function of the spring, so that copying
    // a spring keeps a writer bound to the copy and a step never allocates.
    using UpdateDelegate = void (*)(fp_Spring&);

    static constexpr int kSoftForceFrameCount = 120;

    // Reads the mode's quantity into State and RestState and always binds the mode's writer;
    // `autoUpdate` only matters when Transform is assigned again later.
    fp_Spring(engine::Transform* transform, UpdateMode mode, bool autoUpdate = true);

    UpdateMode Mode;
    bool AutoUpdate = true;
    UpdateDelegate UpdateFunc = &fp_Spring::None;
    engine::Vector3 State = engine::Vector3::zero;
    engine::Vector3 Velocity = engine::Vector3::zero;
    engine::Vector3 RestState = engine::Vector3::zero;
    engine::Vector3 Stiffness{0.5f, 0.5f, 0.5f};
    engine::Vector3 Damping{0.75f, 0.75f, 0.75f};
    float VelocityFadeInFactor = 1.0f;
    float VelocityFadeInEndTime = 0.0f;
    float VelocityFadeInLength = 0.0f;
    // Queued soft forces; slot 0 is applied at the next step.
    std::array<engine::Vector3, kSoftForceFrameCount> SoftForceFrames{};
    float MaxVelocity = 10000.0f;
    float MinVelocity = 0.0000001f;
    engine::Vector3 MaxState{10000.0f, 10000.0f, 10000.0f};
    engine::Vector3 MinState{-10000.0f, -10000.0f, -10000.0f};

    // The driven transform; null once it is destroyed (the writers then do nothing).
    engine::Transform* Transform() const noexcept { return transform_.get(); }
    // Re-targets: reads the mode's quantity again and binds its writer only when AutoUpdate.
    // A null transform logs an error; the spring then reads and writes nothing.
    void setTransform(engine::Transform* value);

    // One physics step: fade-in, the next queued soft force, the spring itself, then the writer.
    void FixedUpdate();
    // An instant push (spread over one step in slow motion).
    void AddForce(const engine::Vector3& force);
    // A push spread over `frames` steps (1 to 120).
    void AddSoftForce(const engine::Vector3& force, float frames);
    // Kills the velocity, and the queued soft forces when asked; the state stays.
    void Stop(bool includeSoftForce = false);
    void StopSoftForce();
    // Forces added from now on ramp in from nothing over `seconds` of game time.
    void ForceVelocityFadeIn(float seconds);

    // Writers: None does nothing; the others write the state to the transform per mode.
    static void None(fp_Spring& spring);
    static void WriteLocalPosition(fp_Spring& spring);
    static void WriteLocalPositionAdditive(fp_Spring& spring);
    static void WriteWorldPositionAdditive(fp_Spring& spring);
    static void WriteSelfTranslate(fp_Spring& spring);
    static void WriteLocalEuler(fp_Spring& spring);
    static void WriteLocalEulerAdditive(fp_Spring& spring);
    static void WriteWorldEulerAdditive(fp_Spring& spring);
    static void WriteLocalScale(fp_Spring& spring);
    static void WriteLocalScaleAdditive(fp_Spring& spring);

private:
    void RefreshTransformType();
    void Calculate();
    void AddForceInternal(const engine::Vector3& force);
    void ApplyVelocity();
    void SnapToRest();

    engine::Ref<engine::Transform> transform_;
};

}  // namespace fp

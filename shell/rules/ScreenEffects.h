#pragma once
// The shell's full-screen image effects: frost creeping in from the edges, a darkening vignette
// and a cold desaturation. Each is a Behaviour whose OnRenderImage blits the frame through its
// own program with one intensity (0 leaves the frame as it is, 1 is the full effect). The body
// temperature drives one by its intensity and enabled flag; trigger zones switch them on and off.

#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"

namespace game {

// What the temperature model drives: a behaviour with one intensity.
class IntensityEffect : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<IntensityEffect, engine::MonoBehaviour>& c);

    float Intensity = 1.0f;

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void OnDestroy() override;

    // Defines the three shaders and registers their blit programs, once for the process.
    static void EnsureShaders();

protected:
    explicit IntensityEffect(std::string_view shaderName);
    IntensityEffect(const IntensityEffect& other);

private:
    std::string_view shaderName_;
    // Made at the first frame drawn, not saved, destroyed with the effect.
    engine::Ref<engine::Material> material_;
};

// Effect type A, and the temperature's own: white frost growing from the corners.
class FrostEffect final : public IntensityEffect {
public:
    FrostEffect();
};

// Effect type B: the edges darken.
class VignetteEffect final : public IntensityEffect {
public:
    VignetteEffect();
};

// Effect type C: colours drain towards a cold grey-blue.
class DesaturationEffect final : public IntensityEffect {
public:
    DesaturationEffect();
};

}  // namespace game

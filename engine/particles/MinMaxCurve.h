#pragma once
// MinMaxCurve and MinMaxGradient: the particle system's values that are a constant, a curve, or a
// random pick between two of them, evaluated at a normalised time (0..1 over a particle's life or
// the system's duration) and a random factor.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, RandomColor = 4 };

struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    float curveMultiplier = 1.0f;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curve(std::move(c)) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMultiplier(multiplier),
          curveMin(std::move(min)),
          curveMax(std::move(max)) {}

    // lerpFactor picks between the two values of the random modes (0: min, 1: max).
    float Evaluate(float time, float lerpFactor = 0.0f) const;
    // The scale of the value: the constant, the larger constant, or the curve multiplier; setting
    // it scales the value to match.
    float multiplier() const;
    void setMultiplier(float value);
};

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::white;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradient;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : color(c), colorMin(c), colorMax(c) {}
    MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(const Gradient& g) : mode(ParticleSystemGradientMode::Gradient), gradient(g) {}
    MinMaxGradient(const Gradient& min, const Gradient& max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(min), gradientMax(max) {}

    Color Evaluate(float time, float lerpFactor = 0.0f) const;
};

}  // namespace engine

/*
 * Turns a mode and its stored constants, curves or gradients into one value for a given time and
 * random factor. The mode decides which fields are read; the others are left unused.
 */
#include "engine/particles/MinMaxCurve.h"

#include <algorithm>

namespace engine {

float MinMaxCurve::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            // The factor is not clamped, so one outside 0..1 goes beyond the two constants.
            return constantMin + (constantMax - constantMin) * lerpFactor;
        case ParticleSystemCurveMode::Curve:
            return curve.Evaluate(time) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            const float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
            // Both curves are read at the same time and blended before scaling: 2 and 4 with
            // factor 0.5 and multiplier 10 give 30.
            return (a + (b - a) * lerpFactor) * curveMultiplier;
        }
    }
    return constant;
}

float MinMaxCurve::multiplier() const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            return constantMax;
        default:
            return curveMultiplier;
    }
}

void MinMaxCurve::setMultiplier(float value) {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            constant = value;
            break;
        case ParticleSystemCurveMode::TwoConstants:
            // Uses the old maximum, so it must run before the next line. With 2 and 4, setting 8
            // gives 4 and 8; a maximum of 0 has no ratio to keep, so both become the new value.
            constantMin = constantMax != 0.0f ? constantMin * value / constantMax : value;
            constantMax = value;
            break;
        default:
            curveMultiplier = value;
            break;
    }
}

Color MinMaxGradient::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color:
            return color;
        case ParticleSystemGradientMode::TwoColors:
            return Color::LerpUnclamped(colorMin, colorMax, lerpFactor);
        case ParticleSystemGradientMode::Gradient:
            return gradient.Evaluate(time);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerpFactor);
        case ParticleSystemGradientMode::RandomColor:
            // Here the random factor is the position on the gradient, and time plays no part.
            return gradient.Evaluate(std::clamp(lerpFactor, 0.0f, 1.0f));
    }
    return color;
}

}  // namespace engine

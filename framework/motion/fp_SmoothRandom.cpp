#include "framework/motion/fp_SmoothRandom.h"

#include <memory>

#include "engine/runtime/Time.h"

namespace fp {
namespace {

engine::Vector3 VectorAt(float t) {
    const fp_FractalNoise& noise = fp_SmoothRandom::SharedNoise();
    // Three unrelated rows of the 2-D noise, one per component.
    return {noise.HybridMultifractal(t, 15.73f, 0.58f), noise.HybridMultifractal(t, 63.94f, 0.58f),
            noise.HybridMultifractal(t, 0.2f, 0.58f)};
}

}  // namespace

fp_FractalNoise& fp_SmoothRandom::SharedNoise() {
    // Lives for the process: sequences stay continuous in time across runs of the loop.
    static std::unique_ptr<fp_FractalNoise> shared;
    if (!shared) shared = std::make_unique<fp_FractalNoise>(1.27f, 2.04f, 8.36f);
    return *shared;
}

engine::Vector3 fp_SmoothRandom::GetVector3(float speed) { return VectorAt(engine::Time::time() * 0.01f * speed); }

engine::Vector3 fp_SmoothRandom::GetVector3Centered(float speed) {
    const float now = engine::Time::time();
    return VectorAt(now * 0.01f * speed) - VectorAt((now - 1.0f) * 0.01f * speed);
}

float fp_SmoothRandom::Get(float speed) {
    return SharedNoise().HybridMultifractal(engine::Time::time() * 0.01f * speed * 0.01f, 15.7f, 0.65f);
}

}  // namespace fp

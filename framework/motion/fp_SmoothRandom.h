#pragma once
// Smoothly wandering random values over game time, from one fractal noise shared for the rest
// of the process (made on first use). Within one frame the same speed gives the same value.

#include "engine/math/Vector3.h"
#include "framework/motion/fp_FractalNoise.h"

namespace fp {

class fp_SmoothRandom {
public:
    // Each component in roughly [0, 2]; continuous in time.
    static engine::Vector3 GetVector3(float speed);
    // GetVector3 now minus GetVector3 one second of game time earlier: wanders around zero.
    static engine::Vector3 GetVector3Centered(float speed);
    static float Get(float speed);
    // h 1.27, lacunarity 2.04, 8.36 octaves.
    static fp_FractalNoise& SharedNoise();
};

}  // namespace fp

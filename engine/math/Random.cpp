/*
 * Draws random numbers, vectors, rotations and colours from one process-wide generator state.
 * Everything funnels through Next, which advances that state by one step per draw, so the number
 * and order of draws in each method are part of what a seed reproduces. Adding, removing or
 * reordering a draw changes all later results for the same seed.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

Random::State MakeState(std::uint32_t seed) {
    Random::State s;
    s.s0 = seed;
    // The 1 added matters for seed 0: s1 becomes 1, so a seeded state is never all zero.
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Global() {
    // Built on first use, so drawing works without a prior InitState call.
    static Random::State state = MakeState(static_cast<std::uint32_t>(Random::kDefaultSeed));
    return state;
}

std::uint32_t Next() {
    Random::State& s = Global();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    // s3 still holds its old value here, already copied to s2. The shifting down must come before
    // this line, or that value is lost.
    s.s3 = (s.s3 ^ (s.s3 >> 19)) ^ (t ^ (t >> 8));
    return s.s3;
}

// 23 random bits over 2^23 - 1 steps, so both 0 and 1 come out.
float NextFloat() { return static_cast<float>(Next() & 0x007FFFFFu) * (1.0f / 8388607.0f); }

float RangeFloat(float min, float max) {
    float t = NextFloat();
    // The weights run backwards: a draw of 0 gives max and a draw of 1 gives min. Swapping them
    // would keep the range but change the seeded sequences.
    return min * t + (1.0f - t) * max;
}

Vector3 UnitVector() {
    // Slices of equal height on a sphere have equal area, so a uniform z and a uniform angle
    // spread the points evenly.
    float z = RangeFloat(-1.0f, 1.0f);
    float a = RangeFloat(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

void Random::InitState(int seed) { Global() = MakeState(static_cast<std::uint32_t>(seed)); }

Random::State Random::state() { return Global(); }

void Random::setState(State value) {
    // An all-zero xorshift state would only ever give zeros; treat it as the default seed.
    if (value == State{}) value = MakeState(static_cast<std::uint32_t>(kDefaultSeed));
    Global() = value;
}

float Random::value() { return NextFloat(); }

float Random::Range(float min, float max) { return RangeFloat(min, max); }

int Random::Range(int min, int max) {
    // Returns without a draw, leaving the state untouched, and keeps the modulo below from
    // dividing by zero.
    if (min == max) return min;
    // Unsigned arithmetic: the span of any two ints fits, and the wrap back to int is exact.
    if (min < max) {
        // Range(-3, 2) has span 5, so offsets 0 to 4 give -3 to 1.
        std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
        return static_cast<int>(static_cast<std::uint32_t>(min) + Next() % span);
    }
    // Counts down from min: Range(5, 2) has span 3 and gives 5, 4 or 3.
    std::uint32_t span = static_cast<std::uint32_t>(min) - static_cast<std::uint32_t>(max);
    return static_cast<int>(static_cast<std::uint32_t>(min) - Next() % span);
}

Vector3 Random::insideUnitSphere() {
    Vector3 v = UnitVector();
    // Volume grows with the cube of the radius, so the cube root evens out the density; a draw of
    // 0.125 gives radius 0.5.
    return v * std::pow(NextFloat(), 1.0f / 3.0f);
}

Vector2 Random::insideUnitCircle() {
    float a = RangeFloat(0.0f, 2.0f * Mathf::PI);
    Vector2 v(std::cos(a), std::sin(a));
    // Area grows with the square of the radius, hence the square root: 0.25 gives 0.5.
    return v * std::sqrt(RangeFloat(0.0f, 1.0f));
}

Vector3 Random::onUnitSphere() { return UnitVector(); }

Quaternion Random::rotation() {
    Quaternion q;
    q.x = RangeFloat(-1.0f, 1.0f);
    q.y = RangeFloat(-1.0f, 1.0f);
    q.z = RangeFloat(-1.0f, 1.0f);
    q.w = RangeFloat(-1.0f, 1.0f);
    q = Quaternion::Normalize(q);
    // The dot with identity is just w, so this picks the sign with w not negative; the rotation
    // stays the same.
    if (Quaternion::Dot(q, Quaternion::identity) < 0.0f) q = Negated(q);
    return q;
}

Quaternion Random::rotationUniform() {
    // Hopf coordinates: uniform over the rotations without rejection.
    float u1 = RangeFloat(0.0f, 1.0f);
    float theta = RangeFloat(0.0f, 2.0f * Mathf::PI);
    float rho = RangeFloat(0.0f, 2.0f * Mathf::PI);
    // The squares of i and j sum to 1, so the quaternion has unit length without normalising.
    float i = std::sqrt(1.0f - u1);
    float j = std::sqrt(u1);
    Quaternion q(i * std::sin(theta), i * std::cos(theta), j * std::sin(rho), j * std::cos(rho));
    if (Quaternion::Dot(q, Quaternion::identity) < 0.0f) q = Negated(q);
    return q;
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order as hue, saturation, value, alpha. Equal bounds still
    // use up a draw.
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color result = Color::HSVToRGB(h, s, v, true);
    result.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return result;
}

}  // namespace engine

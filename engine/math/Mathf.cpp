/*
 * Implements the scalar helpers that are too long for the header: list minimum and maximum,
 * rounding, angle arithmetic, easing, powers of two, gradient noise and the sRGB curves. The
 * functions keep no state; SmoothDamp hands its velocity back through a reference that the caller
 * must keep between calls. Angle functions rest on Repeat, which folds a difference into one turn
 * before the shorter way is chosen. Integer rounding first rounds in double, then goes through one
 * saturating conversion.
 */
#include "engine/math/Mathf.h"

#include <cstdint>
#include <stdexcept>

#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// Double to int as the device converts: saturating, NaN to 0 (C++ leaves it undefined).
int ToIntSaturating(double d) {
    // NaN must be caught first: it fails both range tests below and would reach the cast.
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// Rounds to the nearest integer, halves to even, whatever the current rounding mode.
double RoundHalfEven(double d) {
    double floor = std::floor(d);
    double diff = d - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // An exact half goes to whichever neighbour is even. For -2.5 the floor is -3 and fmod gives
    // -1, so the result is -2; for 2.5 the floor 2 is already even and stays.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

float Mathf::Log(float f, float p) {
    // The quotient is formed in double, so rounding to float happens once, at the end.
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}

int Mathf::Abs(int value) {
    // The test has to come before the negation below, which would be signed overflow for this
    // value.
    if (value == std::numeric_limits<int>::min()) {
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    }
    return value < 0 ? -value : value;
}

float Mathf::Min(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float m = values[0];
    // A NaN fails the comparison, so one later in the list is skipped, while a NaN in first place
    // stays the result.
    for (float v : values.subspan(1)) m = v < m ? v : m;
    return m;
}

int Mathf::Min(std::span<const int> values) {
    if (values.empty()) return 0;
    int m = values[0];
    for (int v : values.subspan(1)) m = v < m ? v : m;
    return m;
}

float Mathf::Max(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float m = values[0];
    for (float v : values.subspan(1)) m = v > m ? v : m;
    return m;
}

int Mathf::Max(std::span<const int> values) {
    if (values.empty()) return 0;
    int m = values[0];
    for (int v : values.subspan(1)) m = v > m ? v : m;
    return m;
}

float Mathf::Round(float f) {
    // Infinity minus its own floor would be NaN, so non-finite values skip the half test.
    if (!std::isfinite(f)) return f;
    return static_cast<float>(RoundHalfEven(static_cast<double>(f)));
}

int Mathf::CeilToInt(float f) { return ToIntSaturating(std::ceil(static_cast<double>(f))); }
int Mathf::FloorToInt(float f) { return ToIntSaturating(std::floor(static_cast<double>(f))); }

int Mathf::RoundToInt(float f) {
    if (!std::isfinite(f)) return ToIntSaturating(static_cast<double>(f));
    return ToIntSaturating(RoundHalfEven(static_cast<double>(f)));
}

float Mathf::LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360. The result is not
    // wrapped back into one turn.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Snapping within the last step prevents overshoot and oscillation around the target. A
    // negative maxDelta can never pass this test, so it keeps moving away.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the caller's own target is returned, not its unwrapped equivalent: from 350 to
    // 10 with maxDelta 30 the result is 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Places the target on the same turn as current, so the linear move takes the shorter way: 350
    // to 10 with maxDelta 5 aims at 370 and gives 355.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at both ends; t = 0.25 becomes -0.03125 + 0.1875 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    const auto [clampedTime, omega, exp] = detail::SmoothDampCoefficients(smoothTime, deltaTime);
    smoothTime = clampedTime;
    float change = current - target;
    float originalTo = target;
    // The speed limit works by capping the distance the spring sees, not by clamping the velocity
    // afterwards.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Moves the working target to match the capped distance; originalTo keeps the real one for the
    // arrival test.
    target = current - change;
    // Must be computed before currentVelocity is overwritten, since both the new velocity and the
    // output depend on the old one.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Arrived or overshot: stop at the target. The velocity is then (target - target) / deltaTime,
    // which is 0 except that a zero step would make it NaN and poison every later call.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // The unwrapped target may lie outside 0 to 360, and so may the result; the arrival test in
    // SmoothDamp then compares values on one turn.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude. The Epsilon term keeps it above zero when
    // both values are 0, where the strict comparison would otherwise fail.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Floor rather than truncation makes negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330.
// Clamp absorbs rounding error, and a tiny negative t can round to length itself.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds a double-length period at its middle: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - Abs(t - length);
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Works for a descending range too: a = 20, b = 10, value = 15 gives -5 / -10 = 0.5.
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // The strict test leaves exactly 180 positive; 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value < 0) return 0;
    uint32_t v = static_cast<uint32_t>(value);
    // Subtracting first lets an exact power map to itself: 8 becomes 7 and returns to 8, while 9
    // becomes 8, fills to 15 and gives 16. Zero wraps to all ones, which the final increment turns
    // back into 0; unsigned arithmetic makes that defined.
    v -= 1;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    v += 1;
    // 2^31 does not fit an int; the wrap gives 0 as for any other overflow.
    return v > static_cast<uint32_t>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(v);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value < 0) return 0;
    int64_t next = NextPowerOfTwo(value);
    if (next == 0 && value > 0) next = int64_t{1} << 31;  // past the largest int power
    int64_t prev = next >> 1;
    int64_t v = value;
    // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
    int64_t result = (v - prev < next - v) ? prev : next;
    // 2^31 is not an int, so values nearer to it fall back to 2^30.
    return result > std::numeric_limits<int>::max() ? (1 << 30) : static_cast<int>(result);
}

bool Mathf::IsPowerOfTwo(int value) {
    uint32_t v = static_cast<uint32_t>(value);
    // Clearing the lowest set bit leaves nothing if there was only one: 8 & 7 is 0, 12 & 11 is 8.
    return (v & (v - 1)) == 0;
}

namespace {

// The reference permutation of classic gradient noise; indexes wrap at 256.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Masking keeps nested sums, which reach 511, inside the table.
int Perm(int i) { return kPermutation[i & 255]; }

// First and second derivatives vanish at 0 and 1, so neighbouring cells join without visible
// creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot of one of eight gradients (four diagonals, four axes) with (x, y).
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    // Casting a non-finite cell index to int would be undefined; the midpoint of the range is
    // returned instead.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x);
    float fy = std::floor(y);
    // Only the low eight bits of the cell index matter; fmod keeps huge coordinates defined.
    int xi = static_cast<int>(std::fmod(fx, 256.0f));
    int yi = static_cast<int>(std::fmod(fy, 256.0f));
    // fmod keeps the sign, so cell -1 arrives as -1 and the mask makes it 255. The pattern
    // therefore repeats every 256 units across zero as well.
    xi &= 255;
    yi &= 255;
    x -= fx;
    y -= fy;
    float u = Fade(x);
    float v = Fade(y);
    // Hashes the four cell corners; the first letter is the x side and the second the y side, so
    // ab is the corner at (0, 1).
    int aa = Perm(Perm(xi) + yi);
    int ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi);
    int bb = Perm(Perm(xi + 1) + yi + 1);
    // Each gradient is dotted with the offset from its own corner. On a lattice point the offset
    // and both weights are 0, which leaves n at 0.
    float x1 = LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1.0f, y), u);
    float x2 = LerpUnclamped(Grad(ab, x, y - 1.0f), Grad(bb, x - 1.0f, y - 1.0f), u);
    float n = LerpUnclamped(x1, x2, v);  // within [-1, 1] for these gradients
    return Clamp01(0.5f + 0.5f * n);
}

float Mathf::GammaToLinearSpace(float value) {
    // Negative inputs also take this linear piece and stay negative, unlike in LinearToGammaSpace,
    // which returns 0 for them.
    if (value <= 0.04045f) return value / 12.92f;
    if (value < 1.0f) return Pow((value + 0.055f) / 1.055f, 2.4f);
    return Pow(value, 2.2f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return 12.92f * value;
    // The exponent is a shortened 1/2.4, so a round trip through both curves is close but not
    // exact.
    if (value <= 1.0f) return 1.055f * Pow(value, 0.41666f) - 0.055f;
    return Pow(value, 0.45454545f);
}

}  // namespace engine

#pragma once
// SystemRandom: the class library's seeded generator (Knuth's subtractive method), so that a
// seed gives the same sequence as there. A value type; copying it forks the sequence.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace engine {

class SystemRandom {
public:
    // Seeded from the 32-bit millisecond tick count, as the class library does; code that must
    // repeat itself passes a seed.
    SystemRandom();
    explicit SystemRandom(int seed);
    // Where the default constructor's seed comes from: the tick count, unless a run that must
    // repeat itself (the demo) fixes it. An empty function gives the tick count back.
    static void SetSeedSource(std::function<int()> source);

    // In [0, 2147483647).
    int Next();
    // In [0, maxValue); 0 when maxValue is 0. Throws std::out_of_range when maxValue < 0.
    int Next(int maxValue);
    // In [minValue, maxValue); minValue when they are equal. Throws std::out_of_range when
    // minValue > maxValue.
    int Next(int minValue, int maxValue);
    // In [0, 1).
    double NextDouble();
    void NextBytes(std::span<std::uint8_t> buffer);

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine

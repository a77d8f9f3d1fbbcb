/*
 * Produces seeded pseudo-random numbers from a table of ints. The seeded constructor fills and
 * mixes the table; after that InternalSample alone advances it, and the public draws scale or
 * reduce its result. How many samples a call takes is therefore part of the sequence: changing
 * that shifts the values drawn afterwards.
 */
#include "engine/math/SystemRandom.h"

#include <chrono>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

constexpr int kMBig = std::numeric_limits<int>::max();
constexpr int kMSeed = 161803398;

// The class library does this arithmetic unchecked: two's complement wrap-around.
int WrapSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }

int TickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

// A function-local static is built on first use, so a generator constructed during static
// initialisation can already call this.
std::function<int()>& SeedSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

SystemRandom::SystemRandom() : SystemRandom(SeedSource() ? SeedSource()() : TickCount()) {}

void SystemRandom::SetSeedSource(std::function<int()> source) { SeedSource() = std::move(source); }

SystemRandom::SystemRandom(int seed) {
    // Negating the smallest int would overflow, hence its own case. The sign is dropped: seeds 5
    // and -5 give the same sequence.
    int subtraction = seed == std::numeric_limits<int>::min() ? kMBig : (seed < 0 ? -seed : seed);
    int mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 1 to 54 are each filled once (21, 42, 8, ...). Slot
        // 0 stays unused.
        int ii = (21 * i) % 55;
        seedArray_[static_cast<size_t>(ii)] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += kMBig;
        mj = seedArray_[static_cast<size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int& v = seedArray_[static_cast<size_t>(i)];
            v = WrapSub(v, seedArray_[static_cast<size_t>(1 + (i + 30) % 55)]);
            if (v < 0) v += kMBig;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int SystemRandom::InternalSample() {
    int locINext = inext_;
    int locINextp = inextp_;
    if (++locINext >= 56) locINext = 1;
    if (++locINextp >= 56) locINextp = 1;
    int retVal = WrapSub(seedArray_[static_cast<size_t>(locINext)], seedArray_[static_cast<size_t>(locINextp)]);
    // Keeps the result below kMBig, so that Sample stays below 1.
    if (retVal == kMBig) retVal--;
    if (retVal < 0) retVal += kMBig;
    seedArray_[static_cast<size_t>(locINext)] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

double SystemRandom::SampleForLargeRange() {
    int result = InternalSample();
    bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    // The shift turns -(kMBig - 1)..kMBig - 1 into 0..4294967292; the divisor is 4294967293, so
    // the result stays below 1.
    d += kMBig - 1;
    d /= 2.0 * static_cast<std::uint32_t>(kMBig) - 1;
    return d;
}

int SystemRandom::Next() { return InternalSample(); }

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0) throw std::out_of_range("'maxValue' must be greater than zero.");
    return static_cast<int>(Sample() * maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    // Widened because -2000000000 to 2000000000 spans 4000000000, too much for an int. Such a
    // range takes two samples instead of one.
    long long range = static_cast<long long>(maxValue) - minValue;
    if (range <= kMBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int>(static_cast<long long>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

void SystemRandom::NextBytes(std::span<std::uint8_t> buffer) {
    for (auto& b : buffer) b = static_cast<std::uint8_t>(InternalSample() % 256);
}

}  // namespace engine

#pragma once
// AnimationCurve: a float over time given by keyframes sorted by time, evaluated as a cubic
// Hermite spline between neighbouring keys. A value type (copying copies the keys).
// Keyframe: time, value and the slopes on either side. WrapMode: what happens past the ends.

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key. An infinite slope on either
    // side of a segment makes it a step that holds the left key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

enum class WrapMode : int {
    Once = 1,
    Loop = 2,
    PingPong = 4,
    Default = 0,
    ClampForever = 8,
    Clamp = 1,
};

class AnimationCurve {
public:
    // Before the first and after the last key; every mode but Loop and PingPong holds the end value.
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    AnimationCurve() = default;
    // The keys, sorted by time (keys at equal times keep their order).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::span<const Keyframe> keys);

    // A straight line: the first key's out-tangent and the last key's in-tangent are the slope
    // (the outer tangents 0). A single key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends, easing in and out. A single key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The keys in time order. The reference is invalidated by the next change to the curve.
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Replaces the keys, sorting them by time.
    void setKeys(std::span<const Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Throws std::out_of_range.
    Keyframe operator[](int index) const;

    // 0 for an empty curve, the key's value for a single key.
    float Evaluate(float time) const;

    // Inserts a key with smooth tangents; returns its index, or -1 (nothing added) when a key
    // already exists at that time.
    int AddKey(float time, float value);
    // Inserts the key as given; -1 when a key already exists at its time.
    int AddKey(Keyframe key);
    // Replaces the key at index by `key` and re-sorts; if another key already sits at key.time,
    // the moved key keeps its old time. Returns the new index. Throws std::out_of_range.
    int MoveKey(int index, Keyframe key);
    // Throws std::out_of_range.
    void RemoveKey(int index);
    // Sets both tangents of the key to a weighted mean of the slopes to its neighbours
    // (weight 1 takes the left slope, 0 their average, -1 the right slope); an end key takes the
    // slope to its single neighbour. Throws std::out_of_range.
    void SmoothTangents(int index, float weight);

private:
    void Sort();
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine

/*
 * Evaluates a curve through keys by cubic Hermite interpolation and edits those keys. Everything
 * rests on keys_ being in time order: the constructors and setKeys sort, while AddKey and MoveKey
 * insert at the right place, so Evaluate can use a binary search. Evaluate first wraps the time
 * into the key range, then blends the two keys around it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Slope over a time step too small to divide by counts as flat.
float SafeSlope(float dy, float dx) { return std::fabs(dx) > 1e-7f ? dy / dx : 0.0f; }

// The weights a and d fade from p0 to p1, while b and c shape the slopes and vanish at both ends.
// At t = 0.5 they are 0.5, 0.125, -0.125 and 0.5, so p0 = 0 and p1 = 10 with flat tangents give 5.
// The tangents m0 and m1 are per whole segment, not per unit of time.
float Hermite(float t, float p0, float m0, float m1, float p1) {
    float t2 = t * t;
    float t3 = t2 * t;
    float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float b = t3 - 2.0f * t2 + t;
    float c = t3 - t2;
    float d = -2.0f * t3 + 3.0f * t2;
    return a * p0 + b * m0 + c * m1 + d * p1;
}

void CheckIndex(int index, size_t count) {
    // The sign is tested first because a negative index would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= count) throw std::out_of_range("Index out of bounds.");
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) : keys_(keys.begin(), keys.end()) { Sort(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key with the start value remains.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The inner tangents equal the slope, which makes the cubic a straight line. From (0,0) to
    // (2,10) the slope is 5, and halfway the result is 5.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Flat tangents at both ends give the slow start and finish: a quarter of the way in time, the
    // value has covered about 0.156 of its change.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::setKeys(std::span<const Keyframe> keys) {
    keys_.assign(keys.begin(), keys.end());
    Sort();
}

Keyframe AnimationCurve::operator[](int index) const {
    CheckIndex(index, keys_.size());
    return keys_[static_cast<size_t>(index)];
}

// Stable, so keys that share a time keep the order in which they were given.
void AnimationCurve::Sort() { std::stable_sort(keys_.begin(), keys_.end(), EarlierKey); }

float AnimationCurve::WrapTime(float time) const {
    // Needs at least one key; Evaluate deals with the empty curve before calling.
    float begin = keys_.front().time;
    float end = keys_.back().time;
    float range = end - begin;
    auto wrap = [&](WrapMode mode, float edge) {
        // Keys that all share one time leave no range to repeat.
        if (!(range > 0.0f)) return edge;
        switch (mode) {
            case WrapMode::Loop:
                return begin + Mathf::Repeat(time - begin, range);
            case WrapMode::PingPong:
                return begin + Mathf::PingPong(time - begin, range);
            default:
                return edge;
        }
    };
    if (time < begin) return wrap(preWrapMode, begin);
    if (time > end) return wrap(postWrapMode, end);
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    // NaN compares false with everything, so it would slip past the end checks and the search
    // would return the end of the keys.
    if (std::isnan(time)) return keys_[0].value;
    time = WrapTime(time);
    // At or past an end the end key holds (a step into the last key reaches it there).
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [lhs, rhs) holding time.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // A time strictly between the end keys has a key on either side, so both references are valid.
    // Among keys sharing a time the search passes them all, and lhs is the last of them.
    const Keyframe& lhs = *(it - 1);
    const Keyframe& rhs = *it;
    float dx = rhs.time - lhs.time;
    float t = 0.0f, m0 = 0.0f, m1 = 0.0f;
    if (dx != 0.0f) {
        t = (time - lhs.time) / dx;
        // Key tangents are value per unit of time, but t runs from 0 to 1 over the segment, so
        // they are scaled by its length.
        m0 = lhs.outTangent * dx;
        m1 = rhs.inTangent * dx;
    }
    // An infinite tangent marks a step: the left value holds until the right key is reached.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return lhs.value;
    return Hermite(t, lhs.value, m0, m1, rhs.value);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep their tangents.
    if (index != -1) SmoothTangents(index, 0.0f);
    return index;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // A time already in use is refused and the curve stays as it was.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    CheckIndex(index, keys_.size());
    float oldTime = keys_[static_cast<size_t>(index)].time;
    // Taken out before the search for a clash, so the key cannot clash with itself. If another key
    // has the new time, the old time is kept but the new value and tangents still apply. With keys
    // at 0, 1 and 2, moving index 0 to time 3 returns 2.
    keys_.erase(keys_.begin() + index);
    bool taken = std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == key.time; });
    if (taken) key.time = oldTime;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index, keys_.size());
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    CheckIndex(index, keys_.size());
    if (keys_.size() < 2) return;
    size_t i = static_cast<size_t>(index);
    Keyframe& key = keys_[i];
    float slope = 0.0f;
    // An end key has one neighbour, so its slope comes from that side and the weight plays no
    // part.
    if (i == 0) {
        slope = SafeSlope(keys_[1].value - key.value, keys_[1].time - key.time);
    } else if (i == keys_.size() - 1) {
        slope = SafeSlope(key.value - keys_[i - 1].value, key.time - keys_[i - 1].time);
    } else {
        float left = SafeSlope(key.value - keys_[i - 1].value, key.time - keys_[i - 1].time);
        float right = SafeSlope(keys_[i + 1].value - key.value, keys_[i + 1].time - key.time);
        // Weight 0 averages the two slopes, 1 takes the left alone and -1 the right alone. With
        // left 2 and right 4, weight 0 gives 3 and weight 0.5 gives 2.5.
        slope = (1.0f + weight) * 0.5f * left + (1.0f - weight) * 0.5f * right;
    }
    key.inTangent = slope;
    key.outTangent = slope;
}

}  // namespace engine

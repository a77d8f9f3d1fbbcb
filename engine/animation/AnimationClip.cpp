/*
 * Stores a clip's curves and events and applies the curves to an object at a given time. Curves
 * are unique per path, type and property, and events stay sorted by time through both setEvents
 * and AddEvent. The length is worked out on request, so editing curves needs no update step.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

AnimationClip* AnimationClip::Create(std::string name, float length) {
    auto clip = std::make_unique<AnimationClip>();
    clip->setName(std::move(name));
    clip->setLength(length);
    // The pointer is taken first because the move hands ownership to the World.
    AnimationClip* raw = clip.get();
    detail::World::get().adoptAsset(std::move(clip));
    return raw;
}

AnimationClip::AnimationClip() {
    cloneFunction_ = [](const Object& o) -> Object* { return new AnimationClip(static_cast<const AnimationClip&>(o)); };
}

float AnimationClip::length() const {
    float last = 0.0f;
    for (const CurveBinding& b : curves_)
        if (!b.curve.keys().empty()) last = std::max(last, b.curve.keys().back().time);
    return std::max(last, length_);
}

void AnimationClip::SetCurve(const std::string& relativePath, const std::string& type, const std::string& propertyName,
                             const AnimationCurve& curve) {
    auto it = std::find_if(curves_.begin(), curves_.end(), [&](const CurveBinding& b) {
        return b.path == relativePath && b.type == type && b.property == propertyName;
    });
    if (curve.keys().empty()) {
        if (it != curves_.end()) curves_.erase(it);
        return;
    }
    if (it != curves_.end())
        it->curve = curve;
    else
        curves_.push_back({relativePath, type, propertyName, curve});
}

void AnimationClip::setEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(events);
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
    // upper_bound finds the place after events of equal time, so the new one follows them.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, event);
}

void AnimationClip::SampleAnimation(GameObject* go, float time) const {
    if (!go) throw NullReferenceException("AnimationClip.SampleAnimation: the object is null.");
    // Values are written directly, without weights or layers, and no events fire.
    for (const CurveBinding& b : curves_) detail::ApplyCurveValue(go, b, b.curve.Evaluate(time));
}

}  // namespace engine

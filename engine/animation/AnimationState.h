#pragma once
// AnimationState: one clip of a legacy Animation component as it plays: time, speed, weight,
// wrap mode, layer. The Animation owns its states; a state lives as long as its clip is added.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class Animation;
class AnimationClip;
class Transform;

enum class AnimationBlendMode { Blend = 0, Additive = 1 };

class AnimationState {
public:
    const std::string& name() const noexcept { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    AnimationClip* clip() const noexcept { return clip_.get(); }

    // Playing; a disabled state keeps its time and weight but does not advance.
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool value);
    float weight() const noexcept { return weight_; }
    void setWeight(float value);
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void setWrapMode(WrapMode value) noexcept { wrapMode_ = value; }
    // Seconds from the start; setting it moves playback without firing events in between.
    float time() const noexcept { return static_cast<float>(time_); }
    void setTime(float value);
    float normalizedTime() const;
    void setNormalizedTime(float value);
    float speed() const noexcept { return speed_; }
    void setSpeed(float value) noexcept { speed_ = value; }
    float normalizedSpeed() const;
    void setNormalizedSpeed(float value);
    // The clip's length in seconds.
    float length() const;
    int layer() const noexcept { return layer_; }
    void setLayer(int value) noexcept { layer_ = value; }
    AnimationBlendMode blendMode() const noexcept { return blendMode_; }
    void setBlendMode(AnimationBlendMode value) noexcept { blendMode_ = value; }

    // Limits the state to a part of the hierarchy (recorded only).
    void AddMixingTransform(Transform* mix, bool recursive = true);
    void RemoveMixingTransform(Transform* mix);
    std::vector<Transform*> mixingTransforms() const;

    AnimationState(Animation* owner, AnimationClip* clip, std::string name);

private:
    friend class Animation;

    Animation* owner_;
    Ref<AnimationClip> clip_;
    std::string name_;
    std::vector<Ref<Transform>> mixing_;
    double time_ = 0.0;
    float weight_ = 0.0f;
    float speed_ = 1.0f;
    int layer_ = 0;
    WrapMode wrapMode_ = WrapMode::Default;
    AnimationBlendMode blendMode_ = AnimationBlendMode::Blend;
    bool enabled_ = false;
    // A fade of the weight toward a target, and whether the state stops once faded out.
    float fadeFrom_ = 0.0f;
    float fadeTo_ = 0.0f;
    float fadeLength_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    bool stopWhenFaded_ = false;
    // Playback that began this frame starts counting next frame; events at time 0 fire then.
    int startFrame_ = -1;
    bool fresh_ = false;
    // A queued state waits for the others of its layer (or plays now), then fades in.
    bool queued_ = false;
    bool queuedNow_ = false;
    float queuedFade_ = 0.0f;
    bool isQueuedCopy_ = false;
};

}  // namespace engine

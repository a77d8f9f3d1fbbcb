#pragma once
// Animation: the legacy animation component. Clips are added by name, each with its state;
// Play, CrossFade and Blend start and weight states, which advance with game time after Update
// (wrap modes: Once and Default stop at the end and rewind, Loop repeats, PingPong goes back and
// forth, ClampForever holds the last pose and keeps playing). Each frame the enabled states'
// curves are blended by weight onto the object, and clip events fire as time passes them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };
enum class AnimationCullingType { AlwaysAnimate = 0, BasedOnRenderers = 1 };

class Animation final : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // The default clip; setting one adds it under its name when it is missing.
    AnimationClip* clip() const noexcept { return clip_.get(); }
    void setClip(AnimationClip* value);
    // Plays the default clip when the component is enabled.
    bool playAutomatically() const noexcept { return playAutomatically_; }
    void setPlayAutomatically(bool value) noexcept { playAutomatically_ = value; }
    // The wrap mode given to clips added from now on; setting it also sets every state's.
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void setWrapMode(WrapMode value);
    bool animatePhysics() const noexcept { return animatePhysics_; }
    void setAnimatePhysics(bool value) noexcept { animatePhysics_ = value; }
    AnimationCullingType cullingType() const noexcept { return cullingType_; }
    void setCullingType(AnimationCullingType value) noexcept { cullingType_ = value; }
    Bounds localBounds() const noexcept { return localBounds_; }
    void setLocalBounds(const Bounds& value) noexcept { localBounds_ = value; }

    // Any state playing.
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // A clip under a name (replacing a state of that name); a null clip logs an error.
    void AddClip(AnimationClip* clip, const std::string& newName);
    void AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame,
                 bool addLoopFrame = false);
    void RemoveClip(std::string_view name);
    void RemoveClip(AnimationClip* clip);
    int GetClipCount() const;
    // The state of that name, or null.
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    AnimationState* GetState(std::string_view name) const;
    std::vector<AnimationState*> states() const;

    // Starts the state at full weight at once, stopping the others of its layer (or all). Answers
    // false (with a warning) when there is no such state; Play() plays the default clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in over fadeLength seconds while the others of its layer (or all) fade out
    // and stop.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state's weight toward targetWeight, leaving the others alone.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // A copy of the state that starts once the others of its layer are done (or now), fading in.
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // Stops every state (or one), rewinding it.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Applies the current pose of the enabled states now.
    void Sample();
    void SyncLayer(int layer);

    // The loop's step: advances time, fades, queues and events, then samples.
    void Advance(float deltaTime);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    AnimationState* add(AnimationClip* clip, const std::string& name);
    void stopState(AnimationState& s);
    void startState(AnimationState& s, float weight);
    void stopOthers(const AnimationState& keep, PlayMode mode, float fadeLength);
    void startQueued();

    std::vector<std::unique_ptr<AnimationState>> states_;
    Ref<AnimationClip> clip_;
    Bounds localBounds_;
    WrapMode wrapMode_ = WrapMode::Default;
    AnimationCullingType cullingType_ = AnimationCullingType::AlwaysAnimate;
    bool playAutomatically_ = true;
    bool animatePhysics_ = false;
};

}  // namespace engine

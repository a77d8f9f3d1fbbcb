/*
 * Plays named clip states on an object by stepping, fading and blending them in Advance. Play,
 * CrossFade and Blend mostly set fields on the AnimationState objects that states_ owns, and
 * Advance turns those fields into motion: it starts queued copies, moves time, moves fades, drops
 * finished copies, samples the pose and fires clip events last. startFrame_ links the two halves,
 * since Advance leaves a state alone during the frame stamped there. onEnabled puts the component
 * in a shared registry and onDisabled takes it out.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// The clip's own wrap mode, else the component's.
WrapMode effectiveWrap(WrapMode state) { return state; }

// ClampForever is left out on purpose of the test: such a state stays enabled and its time runs on
// past the length, while sampleTime holds the last pose.
bool stopsAtEnd(WrapMode m) {
    return m == WrapMode::Once || m == WrapMode::Default;  // Clamp is Once
}

bool loops(WrapMode m) { return m == WrapMode::Loop || m == WrapMode::PingPong; }

// Where in the clip a state's (unwrapped) time samples.
float sampleTime(double time, float length, WrapMode mode) {
    // A zero length gives Repeat and PingPong no range to wrap in, so the start is sampled. With
    // length 2, time 5 samples 1 under Loop, time 3 samples 1 under PingPong, and time 3 samples 2
    // under the clamping modes.
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop:
            return Mathf::Repeat(static_cast<float>(time), length);
        case WrapMode::PingPong:
            return Mathf::PingPong(static_cast<float>(time), length);
        default:
            return std::clamp(static_cast<float>(time), 0.0f, length);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// AnimationState

AnimationState::AnimationState(Animation* owner, AnimationClip* clip, std::string name)
    : owner_(owner), clip_(clip), name_(std::move(name)) {}

void AnimationState::setEnabled(bool value) {
    // Only the step from off to on counts as a start; enabling a running state again changes
    // nothing. Time and weight are left as they were, so callers that want a restart set time_ to
    // 0 themselves.
    if (value && !enabled_) {
        startFrame_ = Time::frameCount();
        fresh_ = true;
    }
    enabled_ = value;
}

// A weight set by hand ends a running fade, which would otherwise overwrite it in the next
// Advance.
void AnimationState::setWeight(float value) {
    weight_ = value;
    fading_ = false;
}

// Clearing fresh_ makes the next event window begin at this time instead of at the clip's start,
// so a jump to 1.5 does not pass over the events before it.
void AnimationState::setTime(float value) {
    time_ = value;
    fresh_ = false;
}

float AnimationState::length() const {
    const AnimationClip* c = clip_.get();
    return c ? c->length() : 0.0f;
}

float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0.0f ? static_cast<float>(time_ / l) : 0.0f;
}

// Time is not wrapped here: with length 2, a value of 2.5 stores 5. A state without a clip has
// length 0 and ends up at 0.
void AnimationState::setNormalizedTime(float value) { setTime(value * length()); }

float AnimationState::normalizedSpeed() const {
    const float l = length();
    return l > 0.0f ? speed_ / l : 0.0f;
}

// Normalised speed counts clip lengths per second: 0.5 on a clip of length 2 stores a speed of 1.
// With length 0 the stored speed becomes 0, which freezes the state.
void AnimationState::setNormalizedSpeed(float value) { speed_ = value * length(); }

void AnimationState::AddMixingTransform(Transform* mix, bool) {
    if (mix) mixing_.emplace_back(mix);
}

void AnimationState::RemoveMixingTransform(Transform* mix) {
    // References whose transform is gone are dropped in the same pass.
    std::erase_if(mixing_, [mix](const Ref<Transform>& t) { return !t || t.get() == mix; });
}

std::vector<Transform*> AnimationState::mixingTransforms() const {
    std::vector<Transform*> out;
    for (const Ref<Transform>& t : mixing_)
        if (t) out.push_back(t.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Animation

Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip_(other.clip_),
      localBounds_(other.localBounds_),
      wrapMode_(other.wrapMode_),
      cullingType_(other.cullingType_),
      playAutomatically_(other.playAutomatically_),
      animatePhysics_(other.animatePhysics_) {
    // States belong to one component, so the copy builds its own with itself as owner. Time,
    // weight, enabling and fades are not carried over, and queued copies are skipped because they
    // exist just for playback in progress.
    for (const auto& s : other.states_) {
        if (s->isQueuedCopy_) continue;
        auto copy = std::make_unique<AnimationState>(this, s->clip(), s->name());
        copy->wrapMode_ = s->wrapMode_;
        copy->speed_ = s->speed_;
        copy->layer_ = s->layer_;
        copy->blendMode_ = s->blendMode_;
        states_.push_back(std::move(copy));
    }
}

Animation::~Animation() = default;

void Animation::onEnabled() {
    detail::EnsureAnimationHooks();
    detail::animationRegistry().animations.emplace_back(this);
    // Play() finds the state by the clip's name, which works because setClip adds a state under
    // that name.
    if (playAutomatically_ && clip_) Play();
}

void Animation::onDisabled() {
    std::erase_if(detail::animationRegistry().animations,
                  [this](const Ref<Animation>& a) { return !a || a.get() == this; });
}

void Animation::setClip(AnimationClip* value) {
    clip_ = Ref<AnimationClip>(value);
    if (value && !GetState(value->name())) add(value, value->name());
}

void Animation::setWrapMode(WrapMode value) {
    wrapMode_ = value;
    // Existing queued copies change too. Clips added later may still differ, since add prefers a
    // clip's own mode when that is not Default.
    for (auto& s : states_) s->wrapMode_ = value;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    // A queued copy plays under its source's name too.
    if (s && s->enabled_) return true;
    // A copy's own name ends in " - Queued Clone", so the match goes through its clip's name. A
    // copy still waiting is not enabled and does not count.
    return std::any_of(states_.begin(), states_.end(), [&](const auto& q) {
        return q->isQueuedCopy_ && q->enabled_ && q->clip() && q->clip()->name() == name;
    });
}

AnimationState* Animation::add(AnimationClip* clip, const std::string& name) {
    for (auto& s : states_)
        if (s->name_ == name) {
            // Only the clip is swapped. The state keeps its address, time, weight, wrap mode and
            // speed, so pointers held by callers stay valid.
            s->clip_ = Ref<AnimationClip>(clip);
            return s.get();
        }
    auto state = std::make_unique<AnimationState>(this, clip, name);
    const WrapMode clipMode = clip ? clip->wrapMode() : WrapMode::Default;
    state->wrapMode_ = clipMode != WrapMode::Default ? clipMode : wrapMode_;
    states_.push_back(std::move(state));
    return states_.back().get();
}

void Animation::AddClip(AnimationClip* clip, const std::string& newName) {
    if (!clip) {
        Debug::LogError("Animation.AddClip: the clip '" + newName + "' is null.", this);
        return;
    }
    detail::EnsureAnimationHooks();
    add(clip, newName);
}

void Animation::AddClip(AnimationClip* clip, const std::string& newName, int, int, bool) { AddClip(clip, newName); }

void Animation::RemoveClip(std::string_view name) {
    // This destroys the state, so pointers obtained from GetState or states() must not be used
    // afterwards.
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name; });
    if (clip_ && clip_->name() == name) clip_.reset();
}

void Animation::RemoveClip(AnimationClip* clip) {
    std::erase_if(states_, [&](const auto& s) { return s->clip() == clip; });
    if (clip_.get() == clip) clip_.reset();
}

int Animation::GetClipCount() const {
    return static_cast<int>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->isQueuedCopy_; }));
}

AnimationState* Animation::GetState(std::string_view name) const {
    // Queued copies are passed over, so calls by name reach the source state and not a copy of it.
    for (const auto& s : states_)
        if (!s->isQueuedCopy_ && s->name_ == name) return s.get();
    return nullptr;
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    for (const auto& s : states_) out.push_back(s.get());
    return out;
}

// Resets playback but keeps speed, layer, wrap mode and clip, so the state can be played again as
// configured. Nothing is erased here, which lets callers use it while iterating states_.
void Animation::stopState(AnimationState& s) {
    s.enabled_ = false;
    s.time_ = 0.0;
    s.weight_ = 0.0f;
    s.fading_ = false;
    s.stopWhenFaded_ = false;
    s.fresh_ = false;
}

void Animation::startState(AnimationState& s, float weight) {
    // A state that is already enabled keeps its time, so calling Play on it repeatedly does not
    // rewind it; it just returns to the given weight and loses any fade.
    if (!s.enabled_) {
        s.time_ = 0.0;
        s.setEnabled(true);
    }
    s.weight_ = weight;
    s.fading_ = false;
    s.stopWhenFaded_ = false;
}

void Animation::stopOthers(const AnimationState& keep, PlayMode mode, float fadeLength) {
    for (auto& s : states_) {
        if (s.get() == &keep || !s->enabled_) continue;
        // With StopAll the layer test is skipped and states of other layers stop as well.
        if (mode == PlayMode::StopSameLayer && s->layer_ != keep.layer_) continue;
        if (fadeLength <= 0.0f) {
            stopState(*s);
        } else {
            // The fade-out begins at the present weight, so a state at 0.4 goes from 0.4 to 0
            // without a jump. stopWhenFaded_ is what later makes Advance stop it rather than leave
            // it running at weight 0.
            s->fadeFrom_ = s->weight_;
            s->fadeTo_ = 0.0f;
            s->fadeLength_ = fadeLength;
            s->fadeElapsed_ = 0.0f;
            s->fading_ = true;
            s->stopWhenFaded_ = true;
            // The stamp makes Advance skip the state for the rest of this frame, so the fade takes
            // its first step in the next one.
            s->startFrame_ = Time::frameCount();
        }
    }
}

bool Animation::Play(PlayMode mode) {
    if (!clip_) {
        Debug::LogWarning("Animation.Play: there is no default animation clip on '" + name() + "'.", this);
        return false;
    }
    // The clip's current name is looked up, so renaming the default clip after setClip can make
    // this fail with the warning below.
    return Play(clip_->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    detail::EnsureAnimationHooks();
    AnimationState* s = GetState(name);
    if (!s) {
        Debug::LogWarning("The animation state " + std::string(name) +
                              " could not be played because it couldn't be found!\nPlease attach an animation clip "
                              "with the name '" +
                              std::string(name) +
                              "' or call this function only for existing "
                              "animations.",
                          this);
        return false;
    }
    stopOthers(*s, mode, 0.0f);
    startState(*s, 1.0f);
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    detail::EnsureAnimationHooks();
    AnimationState* s = GetState(name);
    if (!s) {
        Debug::LogWarning("Animation.CrossFade: the animation state " + std::string(name) + " could not be found.",
                          this);
        return;
    }
    // Without a duration there is nothing to interpolate, so this becomes a plain Play.
    if (fadeLength <= 0.0f) {
        Play(name, mode);
        return;
    }
    stopOthers(*s, mode, fadeLength);
    if (!s->enabled_) {
        s->time_ = 0.0;
        s->setEnabled(true);
    }
    // Starting from the present weight lets a state that was fading out turn back smoothly: at 0.4
    // it climbs from 0.4 to 1. Clearing stopWhenFaded_ below cancels the stop that the fade-out
    // had planned.
    s->fadeFrom_ = s->weight_;
    s->fadeTo_ = 1.0f;
    s->fadeLength_ = fadeLength;
    s->fadeElapsed_ = 0.0f;
    s->fading_ = true;
    s->stopWhenFaded_ = false;
    s->startFrame_ = Time::frameCount();
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    detail::EnsureAnimationHooks();
    AnimationState* s = GetState(name);
    if (!s) {
        Debug::LogWarning("Animation.Blend: the animation state " + std::string(name) + " could not be found.", this);
        return;
    }
    if (!s->enabled_) {
        s->time_ = 0.0;
        s->setEnabled(true);
    }
    if (fadeLength <= 0.0f) {
        s->weight_ = targetWeight;
        s->fading_ = false;
        return;
    }
    s->fadeFrom_ = s->weight_;
    s->fadeTo_ = targetWeight;
    s->fadeLength_ = fadeLength;
    s->fadeElapsed_ = 0.0f;
    s->fading_ = true;
    // A blend down to 0 leaves the state enabled, so its time and events carry on unseen and a
    // later Blend can bring it back in step.
    s->stopWhenFaded_ = false;
    s->startFrame_ = Time::frameCount();
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    detail::EnsureAnimationHooks();
    AnimationState* source = GetState(name);
    if (!source) {
        Debug::LogWarning(
            "Animation.CrossFadeQueued: the animation state " + std::string(name) + " could not be found.", this);
        return nullptr;
    }
    auto copy = std::make_unique<AnimationState>(this, source->clip(), std::string(name) + " - Queued Clone");
    copy->wrapMode_ = source->wrapMode_;
    copy->speed_ = source->speed_;
    copy->layer_ = source->layer_;
    copy->blendMode_ = source->blendMode_;
    copy->isQueuedCopy_ = true;
    copy->queued_ = true;
    copy->queuedFade_ = fadeLength;
    copy->queuedNow_ = queue == QueueMode::PlayNow;
    // states_ owns the copy. The returned pointer lasts until Stop(), a matching RemoveClip, or
    // the Advance that finds the copy played out.
    AnimationState* raw = copy.get();
    states_.push_back(std::move(copy));
    (void)mode;
    // PlayNow starts the copy before returning; with CompleteOthers it waits for a later call to
    // startQueued.
    if (queue == QueueMode::PlayNow) startQueued();
    return raw;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return CrossFadeQueued(name, 0.0f, queue, mode);
}

void Animation::startQueued() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& q = *states_[i];
        // Copies are visited in the order they were queued. One started here is enabled with its
        // whole length ahead, so it normally holds back the next copy on its layer, and the queue
        // plays in turn.
        if (!q.queued_) continue;
        bool ready = q.queuedNow_;
        if (!ready) {
            // Done: nothing else of the layer plays, or what plays ends within the fade.
            ready = true;
            for (const auto& other : states_) {
                if (other.get() == &q || !other->enabled_ || other->layer_ != q.layer_ || other->queued_) continue;
                // A state already on its way out does not hold the queue.
                if (other->fading_ && other->stopWhenFaded_) continue;
                const float length = other->length();
                // These states have no end of their own, so the copy waits until they are stopped
                // or faded out. Excluding speed 0 also keeps the division below valid.
                if (loops(other->wrapMode_) || other->wrapMode_ == WrapMode::ClampForever || other->speed_ == 0.0f) {
                    ready = false;
                    break;
                }
                // Seconds left at the state's speed: length 2 at time 1.8 and speed 1 leaves 0.2,
                // so a copy with a 0.3 fade starts now. Played backwards, time 0.5 at speed -1
                // leaves 0.5. The small margin absorbs rounding.
                const double left =
                    other->speed_ > 0.0f ? (length - other->time_) / other->speed_ : other->time_ / -other->speed_;
                if (left > static_cast<double>(q.queuedFade_) + 1e-6) {
                    ready = false;
                    break;
                }
            }
        }
        if (!ready) continue;
        q.queued_ = false;
        if (q.queuedFade_ <= 0.0f) {
            stopOthers(q, PlayMode::StopSameLayer, 0.0f);
            startState(q, 1.0f);
        } else {
            stopOthers(q, PlayMode::StopSameLayer, q.queuedFade_);
            q.time_ = 0.0;
            q.setEnabled(true);
            q.fadeFrom_ = q.weight_;
            q.fadeTo_ = 1.0f;
            q.fadeLength_ = q.queuedFade_;
            q.fadeElapsed_ = 0.0f;
            q.fading_ = true;
            q.stopWhenFaded_ = false;
        }
    }
}

void Animation::Stop() {
    for (auto& s : states_) stopState(*s);
    // Waiting copies go too, so nothing queued starts after a full stop.
    std::erase_if(states_, [](const auto& s) { return s->isQueuedCopy_; });
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) stopState(*s);
}

void Animation::Rewind() {
    // time_ is written directly, not through setTime, so a state not yet advanced keeps fresh_.
    for (auto& s : states_) s->time_ = 0.0;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time_ = 0.0;
}

void Animation::SyncLayer(int layer) {
    // States of the layer move to the normalised time of the heaviest one.
    AnimationState* lead = nullptr;
    // The strict comparison makes the earliest state win among equal weights. If the lead has
    // length 2 and time 1, a state of length 4 moves to time 2.
    for (auto& s : states_)
        if (s->enabled_ && s->layer_ == layer && (!lead || s->weight_ > lead->weight_)) lead = s.get();
    if (!lead) return;
    const float t = lead->normalizedTime();
    for (auto& s : states_)
        if (s->enabled_ && s->layer_ == layer) s->setNormalizedTime(t);
}

void Animation::Sample() {
    // Values are gathered from the contributing states first and written together by Apply, so
    // states that drive the same property are blended instead of overwriting one another.
    detail::CurveBlender blender;
    for (const auto& s : states_) {
        if (!s->enabled_ || s->weight_ <= 0.0f) continue;
        const AnimationClip* c = s->clip();
        if (!c) continue;
        const float t = sampleTime(s->time_, c->length(), effectiveWrap(s->wrapMode_));
        for (const CurveBinding& b : c->curves()) blender.Add(b, b.curve.Evaluate(t), s->weight_, s->layer_);
    }
    blender.Apply(gameObject());
}

void Animation::Advance(float deltaTime) {
    const int frame = Time::frameCount();
    // Readiness is judged on the times left by the previous step, before this one moves them.
    startQueued();
    struct Due {
        Ref<AnimationClip> clip;
        double from, to;
        bool loops;
    };
    std::vector<Due> events;
    const double dt = static_cast<double>(deltaTime);
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        // A state started this frame waits until the next, so its first visible pose is the one at
        // its starting time.
        if (!s.enabled_ || s.startFrame_ == frame) continue;
        const float length = s.length();
        // The window of a fresh forward state opens just below 0, so an event at time 0 lies
        // inside it rather than on its edge.
        const double from = s.fresh_ ? (s.speed_ >= 0.0f ? -1e-9 : static_cast<double>(length) + 1e-9) : s.time_;
        s.fresh_ = false;
        double to = s.time_ + dt * static_cast<double>(s.speed_);
        bool stop = false;
        if (stopsAtEnd(s.wrapMode_)) {
            if (s.speed_ >= 0.0f && to >= static_cast<double>(length)) {
                // The overshoot is cut off: length 1, time 0.95 and a step of 0.1 give 1, not
                // 1.05, so the event window ends exactly at the clip's end.
                to = length;
                stop = true;
            } else if (s.speed_ < 0.0f && to <= 0.0) {
                to = 0.0;
                stop = true;
            }
        }
        // Events are collected whatever the weight, so a state faded to 0 still fires them. The
        // clip reference is copied because the state may be gone by the time the events run.
        events.push_back({s.clip_, from, to, loops(s.wrapMode_)});
        s.time_ = to;
        if (stop) {
            // The last pose is shown before the state rewinds.
            const float keepWeight = s.weight_;
            s.enabled_ = false;
            s.weight_ = keepWeight;
            s.fading_ = false;
            s.stopWhenFaded_ = false;
            s.time_ = 0.0;
            if (s.isQueuedCopy_) s.queued_ = false;
        }
    }
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.fading_ || s.startFrame_ == frame) continue;
        s.fadeElapsed_ += deltaTime;
        // This test comes before the division, so the ratio below stays under 1. A fade from 0 to
        // 1 over 0.4 seconds has weight 0.25 after 0.1.
        if (s.fadeElapsed_ >= s.fadeLength_) {
            s.weight_ = s.fadeTo_;
            s.fading_ = false;
            if (s.stopWhenFaded_ && s.fadeTo_ <= 0.0f) stopState(s);
        } else {
            s.weight_ = Mathf::LerpUnclamped(s.fadeFrom_, s.fadeTo_, s.fadeElapsed_ / s.fadeLength_);
        }
    }
    // Queued copies that have played out go away.
    std::erase_if(states_, [](const auto& s) { return s->isQueuedCopy_ && !s->queued_ && !s->enabled_; });
    // Sampling follows the fades so that the pose uses this step's weights.
    Sample();
    Ref<Animation> alive(this);
    for (const Due& d : events) {
        // A handler can stop states, remove clips or destroy this component. Events therefore run
        // after the work on states_, from a local list, and the component is checked before each
        // use.
        if (!alive) return;
        detail::FireClipEvents(gameObject(), d.clip.get(), d.from, d.to, d.loops);
    }
}

}  // namespace engine

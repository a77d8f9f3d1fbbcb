#include "engine/widgetkit/UITweener.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float BounceLogic(float val) {
    if (val < 0.363636f) return 7.5685f * val * val;
    if (val < 0.727272f) {
        val -= 0.545454f;
        return 7.5625f * val * val + 0.75f;
    }
    if (val < 0.909090f) {
        val -= 0.818181f;
        return 7.5625f * val * val + 0.9375f;
    }
    val -= 0.9545454f;
    return 7.5625f * val * val + 0.984375f;
}

}  // namespace

namespace detail {
void ReportMissingTweenObject() { Debug::LogError("UITweener.Begin: there is no object to tween (null)"); }
}  // namespace detail

void UITweener::Describe(reflection::ClassBuilder<UITweener, MonoBehaviour>& c) {
    c.field("onFinished", &UITweener::onFinished);
    c.field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    c.field("delay", &UITweener::delay);
    c.field("duration", &UITweener::duration);
    c.field("steeperCurves", &UITweener::steeperCurves);
    c.field("tweenGroup", &UITweener::tweenGroup);
    c.method("PlayForward", &UITweener::PlayForward);
    c.method("PlayReverse", &UITweener::PlayReverse);
    c.method("Toggle", &UITweener::Toggle);
    c.method("ResetToBeginning", &UITweener::ResetToBeginning);
}

UITweener* UITweener::current() { return detail::KitState().currentTweener; }

AnimationCurve UITweener::DefaultCurve() {
    return AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 0.0f)};
}

float UITweener::amountPerDelta() const {
    if (duration == 0.0f) return 1000.0f;
    if (duration_ != duration) {
        // The duration changed since the rate was set: keep the direction, take the new rate.
        duration_ = duration;
        amountPerDelta_ = std::fabs(1.0f / duration) * Mathf::Sign(amountPerDelta_);
    }
    return amountPerDelta_;
}

void UITweener::setTweenFactor(float value) { factor_ = Mathf::Clamp01(value); }

void UITweener::restart(float newDuration) {
    started_ = false;
    duration = newDuration;
    factor_ = 0.0f;
    amountPerDelta_ = std::fabs(amountPerDelta());
    style = Style::Once;
    animationCurve = DefaultCurve();
    onFinished.clear();
    setEnabled(true);
}

void UITweener::Start() { Update(); }

void UITweener::Update() {
    float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float time = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    if (!started_) {
        // The first call only marks the start; the time counts from here.
        delta = 0.0f;
        started_ = true;
        startTime_ = time + delay;
    }
    if (time < startTime_) return;

    factor_ += duration == 0.0f ? 1.0f : amountPerDelta() * delta;
    if (style == Style::Loop) {
        if (factor_ > 1.0f) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1.0f) {
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }

    if (style == Style::Once && (duration == 0.0f || factor_ > 1.0f || factor_ < 0.0f)) {
        factor_ = Mathf::Clamp01(factor_);
        Sample(factor_, true);
        setEnabled(false);
        auto& state = detail::KitState();
        if (state.currentTweener != this) {
            UITweener* before = state.currentTweener;
            state.currentTweener = this;
            EventDelegate::Execute(onFinished);
            state.currentTweener = before;
        }
    } else {
        Sample(factor_, false);
    }
}

void UITweener::Sample(float factor, bool isFinished) {
    float val = Mathf::Clamp01(factor);
    switch (method) {
        case Method::EaseIn:
            val = 1.0f - std::sin(0.5f * kPi * (1.0f - val));
            if (steeperCurves) val *= val;
            break;
        case Method::EaseOut:
            val = std::sin(0.5f * kPi * val);
            if (steeperCurves) {
                val = 1.0f - val;
                val = 1.0f - val * val;
            }
            break;
        case Method::EaseInOut:
            val = val - std::sin(val * 2.0f * kPi) / (2.0f * kPi);
            if (steeperCurves) {
                val = val * 2.0f - 1.0f;
                const float sign = Mathf::Sign(val);
                val = 1.0f - std::fabs(val);
                val = 1.0f - val * val;
                val = sign * val * 0.5f + 0.5f;
            }
            break;
        case Method::BounceIn:
            val = 1.0f - BounceLogic(1.0f - val);
            break;
        case Method::BounceOut:
            val = BounceLogic(val);
            break;
        case Method::Linear:
            break;
    }
    OnUpdate(animationCurve.length() > 0 ? animationCurve.Evaluate(val) : val, isFinished);
}

void UITweener::Play(bool forward) {
    amountPerDelta_ = std::fabs(amountPerDelta());
    if (!forward) amountPerDelta_ = -amountPerDelta_;
    if (!enabled()) {
        setEnabled(true);
        started_ = false;
    }
    Update();
}

void UITweener::Toggle() {
    if (factor_ > 0.0f)
        amountPerDelta_ = -amountPerDelta();
    else
        amountPerDelta_ = std::fabs(amountPerDelta());
    setEnabled(true);
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::SetOnFinished(EventDelegate::Callback callback) { EventDelegate::Set(onFinished, std::move(callback)); }

void UITweener::AddOnFinished(EventDelegate::Callback callback) { EventDelegate::Add(onFinished, std::move(callback)); }

}  // namespace engine

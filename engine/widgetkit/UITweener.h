#pragma once
// UITweener: the base of the kit's tweens. A tween moves its factor from 0 to 1 (forward) or
// back over `duration` seconds after `delay`, shapes it with the method and the curve, and
// hands it to the subclass's OnUpdate. Once-tweens stop (disable themselves) at the end and run
// onFinished with `current` pointing at the tween; loop and ping-pong tweens go on. Time is
// real time unless ignoreTimeScale is off.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/widgetkit/EventDelegate.h"

namespace engine {

namespace detail {
void ReportMissingTweenObject();
}  // namespace detail

class UITweener : public MonoBehaviour {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    static void Describe(reflection::ClassBuilder<UITweener, MonoBehaviour>& c);
    UITweener() = default;
    UITweener(const UITweener&) = default;

    // The tween running its onFinished now; null otherwise.
    static UITweener* current();

    Method method = Method::Linear;
    Style style = Style::Once;
    // Applied after the method; the default is the straight line from (0, 0) to (1, 1).
    AnimationCurve animationCurve = DefaultCurve();
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    // Ease-in and ease-out twice as steep.
    bool steeperCurves = false;
    int tweenGroup = 0;
    std::vector<EventDelegate> onFinished;

    float tweenFactor() const noexcept { return factor_; }
    void setTweenFactor(float value);
    // Change of the factor per second, signed by the direction.
    float amountPerDelta() const;
    Direction direction() const { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    // Starts (or goes on) toward the end (forward) or the beginning.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays in the other direction.
    void Toggle();
    // Back to the start of the current direction (factor 0 forward, 1 in reverse), sampled there.
    void ResetToBeginning();
    // Applies the tween at a factor.
    void Sample(float factor, bool isFinished);
    void SetOnFinished(EventDelegate::Callback callback);
    void AddOnFinished(EventDelegate::Callback callback);

    // The first tween of that class (group 0) on the object, added when missing, set to run from
    // now over `duration`, once, with the default curve and no finish callbacks. Null, with an
    // error logged, for no object.
    template <class T>
    static T* Begin(GameObject* go, float duration);

    void Start() override;
    void Update() override;

    static AnimationCurve DefaultCurve();

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    void restart(float newDuration);
    bool started_ = false;
    float startTime_ = 0.0f;
    mutable float duration_ = 0.0f;  // the duration amountPerDelta_ was computed for
    mutable float amountPerDelta_ = 1000.0f;
    float factor_ = 0.0f;
};

template <class T>
T* UITweener::Begin(GameObject* go, float duration) {
    if (go == nullptr) {
        detail::ReportMissingTweenObject();
        return nullptr;
    }
    T* comp = nullptr;
    for (T* t : go->GetComponents<T>())
        if (t->tweenGroup == 0) {
            comp = t;
            break;
        }
    if (comp == nullptr) comp = go->AddComponent<T>();
    comp->restart(duration);
    return comp;
}

}  // namespace engine

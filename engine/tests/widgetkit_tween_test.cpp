// Tweens, the spring and event delegates of the widget kit.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/NGUIMath.h"
#include "engine/widgetkit/SpringPosition.h"
#include "engine/widgetkit/TweenAlpha.h"
#include "engine/widgetkit/TweenColor.h"
#include "engine/widgetkit/TweenPosition.h"
#include "engine/widgetkit/TweenRotation.h"
#include "engine/widgetkit/TweenScale.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPopupList.h"

namespace engine {

// A behaviour whose described method an EventDelegate calls by name.
class DelegateTarget : public MonoBehaviour {
public:
    // Registers the methods under the names an EventDelegate looks up. A name that is not listed
    // here cannot be called that way, which the "Missing" case relies on.
    static void Describe(reflection::ClassBuilder<DelegateTarget, MonoBehaviour>& c) {
        c.method("Hit", &DelegateTarget::Hit);
        c.method("Throw", &DelegateTarget::Throw);
        c.method("Picked", &DelegateTarget::Picked);
    }
    void Hit() { ++hits; }
    // Stands for a handler that fails, so that a test can see the exception stop at the delegate.
    void Throw() { throw std::runtime_error("handler failed"); }
    // Each call adds one entry ending in a semicolon, so the string records both the order and the
    // number of calls. A null list is written as "null;".
    void Picked(UIPopupList* list) { picked += list != nullptr ? list->value() + ";" : "null;"; }
    std::string picked;
    int hits = 0;
};

}  // namespace engine

namespace engine::testing {
namespace {

// Every test builds its own GameObject or delegate list, and time advances only when a test calls
// Runtime::step or Runtime::runFor.
class WidgetKitTweenTest : public EngineTest {};

TEST_F(WidgetKitTweenTest, ColorTweenOnLabelReachesEndInItsDurationAndFinishesOnce) {
    GameObject* go = GameObject::Create("Label");
    UILabel* label = go->AddComponent<UILabel>();
    label->setColor(Color::white);
    // The tween starts from the label's present colour, which is why white is set first. Green and
    // alpha then both run from 1 to 0.
    TweenColor* tween = TweenColor::Begin(go, 1.0f, Color(1.0f, 0.0f, 0.0f, 0.0f));
    int finished = 0;
    UITweener* currentInCallback = nullptr;
    tween->AddOnFinished([&] {
        ++finished;
        currentInCallback = UITweener::current();
    });

    Runtime::runFor(0.5f);
    // The tolerance of 0.02 is a little more than the change in one frame, 1/60 or about 0.017.
    EXPECT_NEAR(label->color().g, 0.5f, 0.02f);
    EXPECT_NEAR(label->color().a, 0.5f, 0.02f);
    EXPECT_EQ(finished, 0);

    Runtime::runFor(0.5f);
    EXPECT_EQ(label->color(), Color(1.0f, 0.0f, 0.0f, 0.0f));
    Runtime::step();  // the factor passes 1 within a frame of the duration's end
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(currentInCallback, tween);
    // The current tween is set only while its callbacks run, so it has to be read inside the
    // callback above.
    EXPECT_EQ(UITweener::current(), nullptr);
    EXPECT_FALSE(tween->enabled());

    // A further second shows that a finished tween stays off and does not notify again.
    Runtime::runFor(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(WidgetKitTweenTest, ReverseResetAndRealTime) {
    GameObject* go = GameObject::Create("Mover");
    TweenPosition* tween = go->AddComponent<TweenPosition>();
    tween->from = Vector3(0.0f, 0.0f, 0.0f);
    tween->to = Vector3(100.0f, 0.0f, 0.0f);
    tween->duration = 1.0f;
    Time::setTimeScale(0.0f);  // tweens run on real time by default

    // The run is a tenth of a second longer than the duration, so the end is reached whatever the
    // rounding of frames.
    Runtime::runFor(1.1f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(tween->direction(), UITweener::Direction::Forward);

    // Reversing picks up from the end position, so half a second later the object is halfway back,
    // within about one frame's movement of 1.7 units.
    tween->PlayReverse();
    EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
    Runtime::runFor(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 50.0f, 2.0f);
    Runtime::runFor(0.6f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
    EXPECT_FALSE(tween->enabled());

    // Reverse's beginning is the end.
    tween->ResetToBeginning();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(100.0f, 0.0f, 0.0f));
    tween->PlayForward();
    tween->ResetToBeginning();
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.0f);

    // With the time scale honoured, a stopped clock holds the tween.
    tween->ignoreTimeScale = false;
    Runtime::runFor(0.5f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
}

TEST_F(WidgetKitTweenTest, StylesDelayAndOtherTweens) {
    GameObject* go = GameObject::Create("Thing");
    UILabel* label = go->AddComponent<UILabel>();

    TweenAlpha* alpha = TweenAlpha::Begin(go, 0.0f, 0.25f);  // no duration: applied at once
    EXPECT_FLOAT_EQ(label->alpha(), 0.25f);
    EXPECT_FALSE(alpha->enabled());

    TweenScale* scale = TweenScale::Begin(go, 1.0f, Vector3(3.0f, 3.0f, 3.0f));
    // The delay is set after Begin but before the first frame, in time to hold back the whole
    // movement.
    scale->delay = 0.5f;
    TweenRotation* rotation = TweenRotation::Begin(go, 1.0f, Vector3(0.0f, 0.0f, 90.0f));
    rotation->style = UITweener::Style::PingPong;
    Runtime::runFor(0.45f);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);  // still in its delay
    // The total is now 1.55 s. The scale tween needs 0.5 s of delay and 1 s of movement, so it is
    // done.
    Runtime::runFor(1.1f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(3.0f, 3.0f, 3.0f));
    // 1.55 s into a 1 s ping-pong: on the way back, near 45 degrees.
    EXPECT_TRUE(rotation->enabled());
    EXPECT_EQ(rotation->direction(), UITweener::Direction::Reverse);
    // The way back has used 0.55 of its second, which leaves 90 * (1 - 0.55) = 40.5 degrees. One
    // frame turns it by 1.5 degrees, well within the tolerance.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 40.5f, 3.0f);

    // Ease-in starts slower than linear.
    TweenAlpha* eased = TweenAlpha::Begin(go, 1.0f, 1.0f);
    // Begin starts from the label's current alpha of 0.25. With 0 to 1 instead, the alpha equals
    // the eased factor, so a linear curve would give exactly 0.5.
    eased->from = 0.0f;
    eased->method = UITweener::Method::EaseIn;
    // Sampling applies the value directly, without a frame having to pass.
    eased->Sample(0.5f, false);
    EXPECT_LT(label->alpha(), 0.5f);
}

TEST_F(WidgetKitTweenTest, BeginRestartsTheSameTween) {
    GameObject* go = GameObject::Create("Label");
    UILabel* label = go->AddComponent<UILabel>();
    TweenColor* first = TweenColor::Begin(go, 1.0f, Color::black);
    Runtime::runFor(0.5f);
    const Color midway = label->color();
    TweenColor* second = TweenColor::Begin(go, 1.0f, Color::white);
    // Begin reuses the component already on the object, takes the colour reached so far as the new
    // start and drops the old callbacks. A second tween would fight the first over the same label.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->from, midway);
    EXPECT_TRUE(second->onFinished.empty());
    EXPECT_EQ(go->GetComponents<TweenColor>().size(), 1u);

    LogCapture log;
    // Without an object both Begin functions return null and log one error each, which makes two.
    EXPECT_EQ(TweenColor::Begin(nullptr, 1.0f, Color::white), nullptr);
    EXPECT_EQ(SpringPosition::Begin(nullptr, Vector3::zero, 1.0f), nullptr);
    EXPECT_EQ(log.count(LogType::Error), 2);
}

TEST_F(WidgetKitTweenTest, SpringPositionSettlesOnTargetAndNotifies) {
    GameObject* go = GameObject::Create("Spring");
    SpringPosition* spring = SpringPosition::Begin(go, Vector3(100.0f, 0.0f, 0.0f), 10.0f);
    int finished = 0;
    EventDelegate::Add(spring->onFinished, [&] {
        ++finished;
        EXPECT_EQ(SpringPosition::current(), spring);
    });
    Runtime::step();
    // One frame of 1/60 s: 17 millisecond steps of 1 %.
    const float covered = 1.0f - std::pow(0.99f, 17.0f);
    EXPECT_NEAR(go->transform()->localPosition().x, 100.0f * covered, 0.01f);
    // The short form returns the fraction covered, which is the same as springing from 0 to 1.
    EXPECT_FLOAT_EQ(NGUIMath::SpringLerp(10.0f, 1.0f / 60.0f), NGUIMath::SpringLerp(0.0f, 1.0f, 10.0f, 1.0f / 60.0f));
    // Three seconds leave a remainder far too small to matter. The spring then settles on the
    // target, switches itself off and notifies once.
    Runtime::runFor(3.0f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(100.0f, 0.0f, 0.0f));
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(finished, 1);
}

TEST_F(WidgetKitTweenTest, EventDelegatesAddRemoveExecute) {
    GameObject* go = GameObject::Create("Target");
    auto* target = go->AddComponent<DelegateTarget>();
    std::vector<EventDelegate> list;
    int calls = 0;

    EventDelegate::Add(list, EventDelegate(target, "Hit"));
    EventDelegate::Add(list, EventDelegate(target, "Hit"));  // equal entries are added once
    // A lambda has no target or name to compare by, so the entry returned by Add is kept as the
    // handle for removing it later.
    const EventDelegate lambda = EventDelegate::Add(list, [&] { ++calls; });
    EventDelegate::Add(
        list, [&] { calls += 10; }, true);  // one-shot
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(EventDelegate::IsValid(list));

    EventDelegate::Execute(list);
    EXPECT_EQ(target->hits, 1);
    // The plain lambda adds 1 and the one-shot adds 10.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(list.size(), 2u);  // the one-shot is gone

    EXPECT_TRUE(EventDelegate::Remove(list, lambda));
    // The entry is already gone, so the second removal reports false and leaves the list alone.
    EXPECT_FALSE(EventDelegate::Remove(list, lambda));
    EventDelegate::Execute(list);
    EXPECT_EQ(target->hits, 2);
    EXPECT_EQ(calls, 11);

    // A method name the class does not describe, and a destroyed target, are invalid and skipped.
    EXPECT_FALSE(EventDelegate(target, "Missing").isValid());
    EventDelegate bad(target, "Throw");
    LogCapture log;
    // The result says that the method was found and called, not that it succeeded.
    EXPECT_TRUE(bad.Execute());  // the exception is logged, not thrown
    EXPECT_EQ(log.count(LogType::Exception), 1);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(EventDelegate::IsValid(list));
    // The "Hit" entry is still in the list after its target is destroyed. Execute has to pass over
    // it without calling into the object.
    EventDelegate::Execute(list);
}

TEST_F(WidgetKitTweenTest, DelegateByNameHandsItsParametersToTheMethod) {
    // A change handler called by name with the widget that changed.
    GameObject* go = GameObject::Create("Options");
    auto* target = go->AddComponent<DelegateTarget>();
    UIPopupList* popup = go->AddComponent<UIPopupList>();
    // The popup is bound as an argument when the delegate is made, so the popup's own notification
    // need not pass anything.
    const EventDelegate byName(target, "Picked", {reflection::Value(popup)});
    EXPECT_TRUE(byName.isValid());
    EventDelegate::Add(popup->onChange, byName);
    // Each change of value runs the handler once, and the handler reads the value already updated.
    popup->setValue("Fixed");
    popup->setValue("Hidden");
    EXPECT_EQ(target->picked, "Fixed;Hidden;");

    // The argument count and types choose the method; none that fits is an invalid entry.
    EXPECT_FALSE(EventDelegate(target, "Picked").isValid());
    EXPECT_FALSE(EventDelegate(target, "Picked", {reflection::Value(3)}).isValid());
    EXPECT_FALSE(EventDelegate(target, "Hit", {reflection::Value(popup)}).isValid());
    // Executing an invalid delegate returns false and calls nothing.
    EXPECT_FALSE(EventDelegate(target, "Picked", {reflection::Value(3)}).Execute());

    // Equal by target and method, as the list's duplicate check and Remove need.
    EXPECT_EQ(EventDelegate::Add(popup->onChange, EventDelegate(target, "Picked")).parameters().size(), 1u);
    EXPECT_EQ(popup->onChange.size(), 1u);
    EXPECT_TRUE(EventDelegate::Remove(popup->onChange, EventDelegate(target, "Picked")));
}

TEST_F(WidgetKitTweenTest, CallbackMayChangeTheListItRunsFrom) {
    std::vector<EventDelegate> list;
    int second = 0;
    EventDelegate::Add(list, [&] { list.clear(); });
    EventDelegate::Add(list, [&] { ++second; });
    // The first callback empties the list while Execute is still going through it. The second must
    // run all the same, so Execute cannot depend on the list's own storage during the calls.
    EventDelegate::Execute(list);
    EXPECT_EQ(second, 1);
    // Execute must not put the entries back afterwards: what the callback did to the list stands.
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace engine::testing

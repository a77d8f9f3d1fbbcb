/*
 * Drives a transform towards its target frame by frame until it is close enough, then snaps it
 * there and reports the end. Begin sets up or retargets the component, and Update does the moving.
 * The stopping threshold is worked out lazily, with 0 meaning not yet known. The spring whose
 * callbacks are running is kept in the kit's shared state.
 */
#include "engine/widgetkit/SpringPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/NGUIMath.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void SpringPosition::Describe(reflection::ClassBuilder<SpringPosition, MonoBehaviour>& c) {
    c.field("onFinished", &SpringPosition::onFinished);
    c.field("target", &SpringPosition::target);
    c.field("strength", &SpringPosition::strength);
    c.field("worldSpace", &SpringPosition::worldSpace);
    c.field("ignoreTimeScale", &SpringPosition::ignoreTimeScale);
}

SpringPosition* SpringPosition::current() { return detail::KitState().currentSpring; }

void SpringPosition::Start() { threshold_ = 0.0f; }

void SpringPosition::Update() {
    const float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Transform* t = transform();
    const Vector3 before = worldSpace ? t->position() : t->localPosition();
    // A start 100 units away gives 10000 x 0.001 = 10, so the spring stops within about 3.16
    // units. Starting on the target leaves 0 and finishes in this same frame.
    if (threshold_ == 0.0f) threshold_ = (target - before).sqrMagnitude() * 0.001f;
    Vector3 now = NGUIMath::SpringLerp(before, target, strength, delta);
    const bool done = threshold_ >= (target - now).sqrMagnitude();
    if (done) now = target;
    if (worldSpace)
        t->setPosition(now);
    else
        t->setLocalPosition(now);
    if (!done) return;
    // Disabled before the callbacks, so one that enables it again leaves it running.
    setEnabled(false);
    auto& state = detail::KitState();
    SpringPosition* before2 = state.currentSpring;
    state.currentSpring = this;
    EventDelegate::Execute(onFinished);
    // Restores the previous value, so nested finishes each see their own spring.
    state.currentSpring = before2;
}

SpringPosition* SpringPosition::Begin(GameObject* go, const Vector3& position, float strength) {
    if (go == nullptr) {
        Debug::LogError("SpringPosition.Begin: there is no object to move (null)");
        return nullptr;
    }
    SpringPosition* sp = go->GetComponent<SpringPosition>();
    if (sp == nullptr) sp = go->AddComponent<SpringPosition>();
    sp->target = position;
    sp->strength = strength;
    sp->onFinished.clear();
    // Only a stopped spring has its threshold cleared; a running one keeps the value from its
    // earlier start.
    if (!sp->enabled()) {
        sp->threshold_ = 0.0f;
        sp->setEnabled(true);
    }
    return sp;
}

}  // namespace engine

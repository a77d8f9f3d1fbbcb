/*
 * Moves an object along the straight line between two points, in world or local space. Begin reads
 * the start through value() and OnUpdate writes through setValue(); both follow worldSpace, so
 * changing that flag after Begin leaves from and to in the old space.
 */
#include "engine/widgetkit/TweenPosition.h"

#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void TweenPosition::Describe(reflection::ClassBuilder<TweenPosition, UITweener>& c) {
    c.field("from", &TweenPosition::from);
    c.field("to", &TweenPosition::to);
    c.field("worldSpace", &TweenPosition::worldSpace);
}

Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenPosition::setValue(const Vector3& value) {
    if (worldSpace)
        transform()->setPosition(value);
    else
        transform()->setLocalPosition(value);
}

// The factor is not clamped here: from x 10 to x 20, 0.25 gives 12.5 and 1.2 runs past the end to
// 22.
void TweenPosition::OnUpdate(float factor, bool) { setValue(from * (1.0f - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& target) {
    TweenPosition* comp = UITweener::Begin<TweenPosition>(go, duration);
    if (comp == nullptr) return nullptr;
    comp->from = comp->value();
    comp->to = target;
    if (duration <= 0.0f) {
        comp->Sample(1.0f, true);
        comp->setEnabled(false);
    }
    return comp;
}

}  // namespace engine

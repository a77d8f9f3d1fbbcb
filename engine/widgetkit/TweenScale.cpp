/*
 * Grows or shrinks an object between two local scales, blending x, y and z with the same factor.
 * Begin takes the current scale as the start, and OnUpdate writes each blend through setValue.
 */
#include "engine/widgetkit/TweenScale.h"

#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void TweenScale::Describe(reflection::ClassBuilder<TweenScale, UITweener>& c) {
    c.field("from", &TweenScale::from);
    c.field("to", &TweenScale::to);
}

Vector3 TweenScale::value() const { return transform()->localScale(); }

void TweenScale::setValue(const Vector3& value) { transform()->setLocalScale(value); }

// Not clamped here: from 1 to 2, a factor of 1.1 gives 2.1.
void TweenScale::OnUpdate(float factor, bool) { setValue(from * (1.0f - factor) + to * factor); }

TweenScale* TweenScale::Begin(GameObject* go, float duration, const Vector3& target) {
    TweenScale* comp = UITweener::Begin<TweenScale>(go, duration);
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

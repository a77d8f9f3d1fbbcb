/*
 * Turns an object between two sets of local Euler angles. Begin takes the start from the current
 * rotation, and OnUpdate writes either a spherical blend of the two rotations or, through
 * setValue, a blend of each angle by itself.
 */
#include "engine/widgetkit/TweenRotation.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {

void TweenRotation::Describe(reflection::ClassBuilder<TweenRotation, UITweener>& c) {
    c.field("from", &TweenRotation::from);
    c.field("to", &TweenRotation::to);
    c.field("quaternionLerp", &TweenRotation::quaternionLerp);
}

Vector3 TweenRotation::value() const { return transform()->localEulerAngles(); }

void TweenRotation::setValue(const Vector3& value) { transform()->setLocalRotation(Quaternion::Euler(value)); }

void TweenRotation::OnUpdate(float factor, bool) {
    if (quaternionLerp) {
        transform()->setLocalRotation(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), factor));
        return;
    }
    // The angles are blended as plain numbers, with no wrap at 360: from 350 to 10, halfway is
    // 180, so the object turns the long way round instead of through 0.
    setValue(Vector3(Mathf::Lerp(from.x, to.x, factor), Mathf::Lerp(from.y, to.y, factor),
                     Mathf::Lerp(from.z, to.z, factor)));
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, const Vector3& target) {
    TweenRotation* comp = UITweener::Begin<TweenRotation>(go, duration);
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

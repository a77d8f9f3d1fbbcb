/*
 * Builds the target angles from StartAngles in each Update, so earlier offsets do not pile up;
 * only the smooth branch starts from the current rotation. Awake records the angles that OnEnable
 * puts back, so it has to run first.
 */
#include "framework/components/fp_WaveRotation.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {

void fp_WaveRotation::Describe(engine::reflection::ClassBuilder<fp_WaveRotation, engine::MonoBehaviour>& c) {
    using W = fp_WaveRotation;
    c.field("Amplitude", &W::Amplitude);
    c.field("Rate", &W::Rate);
    c.field("YawOffset", &W::YawOffset);
    c.field("RandomizeYawOffset", &W::RandomizeYawOffset);
    c.field("LocalSpace", &W::LocalSpace);
    c.field("Smooth", &W::Smooth);
    c.field("CachedTransform", &W::CachedTransform);
    c.field("StartAngles", &W::StartAngles);
    c.field("CurrentOffset", &W::CurrentOffset);
}

void fp_WaveRotation::Awake() {
    CachedTransform = transform();
    StartAngles = CachedTransform->eulerAngles();
}

void fp_WaveRotation::OnEnable() {
    transform()->setEulerAngles(StartAngles);
    if (RandomizeYawOffset) YawOffset = engine::Random::value();
}

void fp_WaveRotation::Update() {
    engine::Transform* t = transform();
    for (int a = 0; a < 3; ++a)
        if (Rate[a] != 0.0f && Amplitude[a] != 0.0f)
            CurrentOffset[a] = fp_MathUtility::Sine(Rate[a], Amplitude[a], 0.0f);

    const engine::Vector3 yaw = engine::Vector3::up * YawOffset;
    if (LocalSpace) {
        t->setEulerAngles(StartAngles + yaw);
        t->setLocalEulerAngles(t->localEulerAngles() + t->TransformDirection(CurrentOffset));
    } else if (!Smooth) {
        t->setEulerAngles(StartAngles + CurrentOffset + yaw);
    } else {
        // At a frame time of 0.02 s this closes about 2% of the gap to the target, so the object
        // trails the wave.
        t->setRotation(engine::Quaternion::Lerp(
            t->rotation(), engine::Quaternion::Euler(StartAngles + CurrentOffset + yaw), engine::Time::deltaTime()));
    }
}

}  // namespace fp

/*
 * Works out the position from StartPosition in each Update instead of adding to the last one, so
 * offsets do not pile up and a move made by other code is overwritten. Awake must record
 * StartPosition before OnEnable uses it, or the object would be put at the world origin.
 */
#include "framework/components/fp_WaveMotion.h"

#include "engine/math/Random.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {

void fp_WaveMotion::Describe(engine::reflection::ClassBuilder<fp_WaveMotion, engine::MonoBehaviour>& c) {
    using W = fp_WaveMotion;
    c.field("Amplitude", &W::Amplitude);
    c.field("Rate", &W::Rate);
    c.field("Phase", &W::Phase);
    c.field("YOffset", &W::YOffset);
    c.field("RandomizePhase", &W::RandomizePhase);
    c.field("LocalSpace", &W::LocalSpace);
    c.field("CachedTransform", &W::CachedTransform);
    c.field("StartPosition", &W::StartPosition);
    c.field("CurrentOffset", &W::CurrentOffset);
}

void fp_WaveMotion::Awake() {
    CachedTransform = transform();
    StartPosition = CachedTransform->position();
}

void fp_WaveMotion::OnEnable() {
    transform()->setPosition(StartPosition);
    if (RandomizePhase) Phase = engine::Random::value();
}

void fp_WaveMotion::Update() {
    engine::Transform* t = transform();
    for (int a = 0; a < 3; ++a)
        if (Rate[a] != 0.0f && Amplitude[a] != 0.0f)
            CurrentOffset[a] = fp_MathUtility::Sine(Rate[a], Amplitude[a], Phase);

    const engine::Vector3 lift = engine::Vector3::up * YOffset;
    if (LocalSpace) {
        // Goes back to the start first, because the next line adds the offset to the local
        // position it reads back.
        t->setPosition(StartPosition + lift);
        t->setLocalPosition(t->localPosition() + t->TransformDirection(CurrentOffset));
    } else {
        t->setPosition(StartPosition + CurrentOffset + lift);
    }
}

}  // namespace fp

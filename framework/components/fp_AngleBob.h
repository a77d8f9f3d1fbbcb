#pragma once
// Swings its object's rotation about the rotation it had when it woke: a cosine of game time per
// euler axis (a rate and an amplitude each) plus a yaw offset; the smooth mode eases toward the
// swung rotation. The wave itself is fp_WaveRotation's; unlike it, a smooth bob that is enabled
// again eases back from where it stands instead of snapping to its start (a sweeping turret
// resumes from the direction it fought in).

#include "engine/reflection/ClassBuilder.h"
#include "framework/components/fp_WaveRotation.h"

namespace fp {

class fp_AngleBob : public fp_WaveRotation {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_AngleBob, fp_WaveRotation>& c);

    void OnEnable() override;
};

}  // namespace fp

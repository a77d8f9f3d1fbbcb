#include "framework/components/fp_AngleBob.h"

namespace fp {

void fp_AngleBob::Describe(engine::reflection::ClassBuilder<fp_AngleBob, fp_WaveRotation>&) {}

void fp_AngleBob::OnEnable() {
    if (!Smooth) fp_WaveRotation::OnEnable();
}

}  // namespace fp

#pragma once
// A touch control with nothing added: press, hold, release and taps bound by method name.

#include "engine/reflection/ClassBuilder.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

class fp_PlainTouchControl : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PlainTouchControl, fp_TouchControl>&) {}
};

}  // namespace fp

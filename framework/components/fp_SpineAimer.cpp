/*
 * Passes the waking component to fp_BodyAnimator::Retire and registers no fields or methods for
 * reflection.
 */
#include "framework/components/fp_SpineAimer.h"

#include "framework/components/fp_BodyAnimator.h"

namespace fp {

void fp_SpineAimer::Describe(engine::reflection::ClassBuilder<fp_SpineAimer, engine::MonoBehaviour>&) {}

void fp_SpineAimer::Awake() { fp_BodyAnimator::Retire(this); }

}  // namespace fp

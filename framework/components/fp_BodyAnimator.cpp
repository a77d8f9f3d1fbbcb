#include "framework/components/fp_BodyAnimator.h"

#include "engine/log/Debug.h"

namespace fp {

void fp_BodyAnimator::Describe(engine::reflection::ClassBuilder<fp_BodyAnimator, engine::MonoBehaviour>&) {}

std::string fp_BodyAnimator::RetiredMessage(const engine::MonoBehaviour& component) {
    return std::string(kRetiredOpening) + component.ToString() + std::string(kRetiredClosing);
}

void fp_BodyAnimator::Retire(engine::MonoBehaviour* component) {
    if (!component) return;
    engine::Debug::LogError(RetiredMessage(*component), component);
    engine::Object::DestroyImmediate(component);
}

void fp_BodyAnimator::Awake() { Retire(this); }

}  // namespace fp

#pragma once
// A component that can be enabled and disabled.

#include "engine/core/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const noexcept;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
    bool lifecycleEnabled() const noexcept override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace engine

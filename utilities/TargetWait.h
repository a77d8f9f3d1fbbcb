#pragma once
// A component's wait for a target that is not there (never set, or destroyed): the component
// skips its step, and the first skip of each wait logs one warning naming it and the field.

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}

namespace utilities {

class TargetWait {
public:
    // The target, or null while waiting for one.
    template <class T>
    T* Follow(const engine::Ref<T>& target, const engine::Component& owner, std::string_view field) {
        if (T* t = target.get()) {
            waiting_ = false;
            return t;
        }
        if (!waiting_) Report(owner, field);
        waiting_ = true;
        return nullptr;
    }
    // Waiting already, the absence told by the owner itself.
    void Told() noexcept { waiting_ = true; }

private:
    static void Report(const engine::Component& owner, std::string_view field);
    bool waiting_ = false;
};

}  // namespace utilities

#pragma once
// Splits what a mouse stroke crosses: from press to release, rays are cast through rayCount
// evenly spaced samples (the release point itself never), and the first hit is split by the
// plane through it holding the stroke and the ray.

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace meshtools {

class MouseSplitTool : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MouseSplitTool, engine::MonoBehaviour>& c);

    MouseSplitTool() = default;
    MouseSplitTool(const MouseSplitTool& other) : engine::MonoBehaviour(other), rayCount(other.rayCount) {}

    int rayCount = 5;

    void Update() override;

    bool dragging() const noexcept { return dragging_; }

private:
    engine::Vector3 pressPosition_;
    engine::Vector3 releasePosition_;
    bool dragging_ = false;
};

}  // namespace meshtools

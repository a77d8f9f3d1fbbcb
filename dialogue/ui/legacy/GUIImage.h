#pragma once
// A control that shows one image, still or as a frame strip.

#include <optional>

#include "dialogue/ui/legacy/GUIImageParams.h"
#include "dialogue/ui/legacy/GUIVisibleControl.h"
#include "dialogue/ui/legacy/ImageAnimation.h"

namespace dialogue {

class GUIImage : public GUIVisibleControl {
public:
    std::optional<GUIImageParams> image = GUIImageParams();
    ImageAnimation animation;

    void DrawSelf(engine::Vector2 relativeMousePosition) override;
    using GUIVisibleControl::Refresh;
    // Also restarts the frame timing while animating.
    void Refresh() override;
};

}  // namespace dialogue

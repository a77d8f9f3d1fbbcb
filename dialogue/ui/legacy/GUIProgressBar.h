#pragma once
// A bar filled from one side, cropping its full picture to the filled part.

#include "dialogue/ui/legacy/GUIVisibleControl.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace dialogue {

enum class ProgressBarOrigin : int { Top = 0, Bottom = 1, Left = 2, Right = 3, HorizontalCenter = 4, VerticalCenter = 5 };

class GUIProgressBar : public GUIVisibleControl {
public:
    static void Describe(engine::reflection::ClassBuilder<GUIProgressBar, GUIVisibleControl>& c);

    ProgressBarOrigin origin = ProgressBarOrigin::Top;
    engine::Ref<engine::Texture> emptyImage;
    engine::Ref<engine::Texture> fullImage;
    float progress = 0.0f;  // drawn clamped to 0..1

    void DrawSelf(engine::Vector2 relativeMousePosition) override;
    // The filled part of `rect` and the texture coordinates of the full picture that fill it.
    void GetFill(engine::Rect rect, engine::Rect& filled, engine::Rect& texCoords) const;
};

}  // namespace dialogue

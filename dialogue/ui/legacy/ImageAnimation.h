#pragma once
// A horizontal strip of equally wide frames played at a frame rate on the dialogue clock.

#include "engine/math/Rect.h"

namespace engine {
class Texture;
}

namespace dialogue {

class ImageAnimation {
public:
    bool animate = false;
    int frameWidth = 64;         // texels
    float framesPerSecond = 1.0f;  // below 0.05 counts as 0.05

    // Frame count and timing for the texture; in play only.
    void Setup(engine::Texture* texture);
    // Steps the frame when due (frames advance before they show) and draws it.
    void DrawAnimation(engine::Texture* texture, engine::Rect rect);

    int frameCount() const { return numFrames_; }
    float frameFraction() const { return frameFraction_; }
    int currentFrame() const { return currentFrame_; }
    engine::Rect texCoords() const { return texCoords_; }

private:
    void Measure(engine::Texture* texture);
    float FrameInterval() const;

    int numFrames_ = 1;
    float frameFraction_ = 1.0f;
    int currentFrame_ = 0;
    float nextFrameTime_ = 0.0f;
    engine::Rect texCoords_{0.0f, 0.0f, 0.0f, 0.0f};
    float lastDrawTime_ = 0.0f;
};

}  // namespace dialogue

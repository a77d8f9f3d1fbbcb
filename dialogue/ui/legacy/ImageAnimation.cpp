/*
 * Plays a frame strip by moving a texture-coordinate window, one frame wide, along the texture.
 * Setup measures the strip and sets the first due time; each draw then advances at most one frame.
 * Outside play the first frame stands still.
 */
#include "dialogue/ui/legacy/ImageAnimation.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueTime.h"
#include "engine/device/Application.h"
#include "engine/gui/GUI.h"
#include "engine/render/Texture.h"

namespace dialogue {

// The floor caps the wait at 20 seconds and keeps a zero or negative rate from breaking the
// division.
float ImageAnimation::FrameInterval() const { return 1.0f / std::max(framesPerSecond, 0.05f); }

void ImageAnimation::Measure(engine::Texture* texture) {
    // A texture 256 wide with frames of 64 gives 4 frames of 0.25 each.
    numFrames_ = texture->width() / std::max(frameWidth, 1);
    frameFraction_ = 1.0f / static_cast<float>(std::max(numFrames_, 1));
}

void ImageAnimation::Setup(engine::Texture* texture) {
    if (!texture || !engine::Application::isPlaying()) return;
    Measure(texture);
    nextFrameTime_ = DialogueTime::Time() + FrameInterval();
    lastDrawTime_ = DialogueTime::Time();
}

void ImageAnimation::DrawAnimation(engine::Texture* texture, engine::Rect rect) {
    if (!texture) return;
    const float now = DialogueTime::Time();
    if (engine::Application::isPlaying()) {
        // A clock earlier than the last draw was reset: go on at once.
        if (nextFrameTime_ <= now || now < lastDrawTime_) {
            if (numFrames_ == 0 || frameFraction_ == 0.0f) Measure(texture);
            currentFrame_ = (currentFrame_ + 1) % std::max(numFrames_, 1);
            // Frame 2 of 4 starts at 0.5.
            texCoords_ = engine::Rect(frameFraction_ * static_cast<float>(currentFrame_), 0.0f, frameFraction_, 1.0f);
            // Counts from now rather than from the missed due time, so a slow draw causes no burst
            // of catching up.
            nextFrameTime_ = now + FrameInterval();
        }
        lastDrawTime_ = now;
    } else {
        texCoords_ = engine::Rect(0.0f, 0.0f,
                                  static_cast<float>(frameWidth) / static_cast<float>(std::max(texture->width(), 1)),
                                  1.0f);
    }
    // The width starts at zero, so in play nothing shows before the first step.
    if (texCoords_.width > 0.0f) engine::GUI::DrawTextureWithTexCoords(rect, texture, texCoords_, true);
}

}  // namespace dialogue

/*
 * Works out one scale factor from the screen size or dpi and pushes it, with the reference pixels
 * per unit, to the Canvas on the same object. This happens on enabling and again in every update,
 * so a resized screen is picked up without a notification. Canvases that are nested or in world
 * space are left untouched.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Describe(reflection::ClassBuilder<CanvasScaler, UIBehaviour>&) {}

// The lower bound keeps the factor above zero, because the canvas divides the screen size by it.
void CanvasScaler::setScaleFactor(float value) noexcept { scaleFactor_ = std::max(0.01f, value); }

float CanvasScaler::ComputeScaleFactor() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ScaleWithScreenSize: {
            if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
            const float sx = w / referenceResolution_.x;
            const float sy = h / referenceResolution_.y;
            switch (screenMatchMode_) {
                // With an 800x600 reference and a 1600x600 screen, sx is 2 and sy is 1: a match of
                // 0 gives 2, 1 gives 1, and 0.5 gives about 1.41. Expand would give 1 and Shrink
                // 2.
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blended in log space, so that halving and doubling weigh the same.
                    float lw = std::log2(sx);
                    float lh = std::log2(sy);
                    return std::pow(2.0f, Mathf::Lerp(lw, lh, matchWidthOrHeight_));
                }
                case ScreenMatchMode::Expand:
                    return std::min(sx, sy);
                case ScreenMatchMode::Shrink:
                    return std::max(sx, sy);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : fallbackScreenDPI_;
            // The number of chosen units in an inch, so dpi / target is pixels per unit: 96 dpi in
            // points gives 96 / 72, about 1.33.
            float target = 1.0f;
            switch (physicalUnit_) {
                case Unit::Centimeters:
                    target = 2.54f;
                    break;
                case Unit::Millimeters:
                    target = 25.4f;
                    break;
                case Unit::Inches:
                    target = 1.0f;
                    break;
                case Unit::Points:
                    target = 72.0f;
                    break;
                case Unit::Picas:
                    target = 6.0f;
                    break;
            }
            return dpi / target;
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    Canvas* c = GetComponent<Canvas>();
    if (!c || !c->isRootCanvas() || c->renderMode() == RenderMode::WorldSpace) return;
    c->setScaleFactor(ComputeScaleFactor());
    c->setReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::Update() { Handle(); }

void CanvasScaler::uiEnable() { Handle(); }

}  // namespace engine

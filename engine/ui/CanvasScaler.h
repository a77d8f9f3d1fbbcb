#pragma once
// CanvasScaler: sets its root canvas's scale factor from the screen, each frame and when
// enabled. Constant pixel size uses scaleFactor; scale with screen size matches the screen to
// the reference resolution (by width, height or a log-space blend of both, or expanding or
// shrinking to fit); constant physical size keeps the UI a physical size at the screen's dpi.

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    static void Describe(reflection::ClassBuilder<CanvasScaler, UIBehaviour>& c);

    ScaleMode uiScaleMode() const noexcept { return uiScaleMode_; }
    void setUiScaleMode(ScaleMode value) noexcept { uiScaleMode_ = value; }
    float scaleFactor() const noexcept { return scaleFactor_; }
    void setScaleFactor(float value) noexcept;
    Vector2 referenceResolution() const noexcept { return referenceResolution_; }
    void setReferenceResolution(Vector2 value) noexcept { referenceResolution_ = value; }
    ScreenMatchMode screenMatchMode() const noexcept { return screenMatchMode_; }
    void setScreenMatchMode(ScreenMatchMode value) noexcept { screenMatchMode_ = value; }
    float matchWidthOrHeight() const noexcept { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float value) noexcept { matchWidthOrHeight_ = value; }
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float value) noexcept { referencePixelsPerUnit_ = value; }
    Unit physicalUnit() const noexcept { return physicalUnit_; }
    void setPhysicalUnit(Unit value) noexcept { physicalUnit_ = value; }
    float fallbackScreenDPI() const noexcept { return fallbackScreenDPI_; }
    void setFallbackScreenDPI(float value) noexcept { fallbackScreenDPI_ = value; }
    float defaultSpriteDPI() const noexcept { return defaultSpriteDPI_; }
    void setDefaultSpriteDPI(float value) noexcept { defaultSpriteDPI_ = value; }

    // The scale factor for the screen as it is now.
    float ComputeScaleFactor() const;
    // Applies it to the root canvas.
    void Handle();

    void Update() override;

protected:
    void uiEnable() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
    Unit physicalUnit_ = Unit::Points;
    float fallbackScreenDPI_ = 96.0f;
    float defaultSpriteDPI_ = 96.0f;
};

}  // namespace engine

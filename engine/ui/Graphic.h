#pragma once
// Graphic: a visible element of a canvas (Image, RawImage, Text). It has a colour, can be hit by
// the pointer (raycastTarget), and is tinted by its CanvasRenderer, which CrossFadeColor and
// CrossFadeAlpha animate over time (read when asked, so nothing runs per frame). Its depth is
// its place in its canvas's drawing order: hierarchy order, depth first.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;

// The tint and alpha a graphic is drawn with, on top of its colour.
class CanvasRenderer {
public:
    Color GetColor() const;
    void SetColor(Color value);
    float GetAlpha() const { return GetColor().a; }
    void SetAlpha(float value);
    bool cull = false;

    // Moves toward a colour over `duration` seconds of real or game time.
    void CrossFade(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);

private:
    float now() const;
    Color from_ = Color::white;
    Color to_ = Color::white;
    float start_ = 0.0f;
    float duration_ = 0.0f;
    bool unscaled_ = true;
};

class Graphic : public UIBehaviour {
public:
    static void Describe(reflection::ClassBuilder<Graphic, UIBehaviour>& c);

    Color color() const noexcept { return color_; }
    virtual void setColor(Color value);
    bool raycastTarget() const noexcept { return raycastTarget_; }
    void setRaycastTarget(bool value) noexcept { raycastTarget_ = value; }
    CanvasRenderer& canvasRenderer() noexcept { return canvasRenderer_; }
    const CanvasRenderer& canvasRenderer() const noexcept { return canvasRenderer_; }

    // The place in the canvas's drawing order, or -1 when not drawn (inactive, or no canvas).
    int depth() const;

    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // True when nothing on the way up to the canvas refuses the point (groups that do not block
    // raycasts, masks the point is outside of, custom filters).
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);

    // The colour it shows: colour, tint and the alpha of the canvas groups above it.
    Color visibleColor() const;
    // Drawn this frame: active, on an enabled canvas, not fully transparent, not cut away by a
    // mask.
    bool isVisible() const;
    // The rect in pixels, snapped when the canvas is pixel perfect.
    Rect GetPixelAdjustedRect() const;

    // Layout hooks of the engine: the stand-in lays canvases out in full each frame, so these
    // only mark the graphic changed.
    void SetAllDirty() { ++dirtyCount_; }
    void SetLayoutDirty() { ++dirtyCount_; }
    void SetVerticesDirty() { ++dirtyCount_; }
    void SetMaterialDirty() { ++dirtyCount_; }
    int dirtyCount() const noexcept { return dirtyCount_; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    CanvasRenderer canvasRenderer_;
    int dirtyCount_ = 0;
};

}  // namespace engine

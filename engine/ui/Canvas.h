#pragma once
// Canvas: the root of a tree of UI elements and how it is shown. A screen-space overlay canvas
// covers the screen: its rectangle is the screen size divided by the scale factor, its world
// units are screen pixels (from the bottom left) and it is drawn over everything. A screen-space
// camera canvas is placed in front of its camera at planeDistance, filling the view; without a
// camera it behaves as an overlay. A world-space canvas is an object of the scene, sized by its
// RectTransform. A canvas below another is nested: it draws and receives input with its root,
// unless it overrides the sorting.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
public:
    Canvas();
    Canvas(const Canvas& other);
    static void Describe(reflection::ClassBuilder<Canvas, Behaviour>& c);

    RenderMode renderMode() const noexcept { return renderMode_; }
    void setRenderMode(RenderMode value);
    // Of the root canvas; set by a CanvasScaler or by code.
    float scaleFactor() const;
    void setScaleFactor(float value);
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float value) noexcept { referencePixelsPerUnit_ = value; }
    bool pixelPerfect() const noexcept { return pixelPerfect_; }
    void setPixelPerfect(bool value) noexcept { pixelPerfect_ = value; }
    // Sorting among canvases: a higher order draws on top and receives input first.
    bool overrideSorting() const noexcept { return overrideSorting_; }
    void setOverrideSorting(bool value) noexcept { overrideSorting_ = value; }
    int sortingOrder() const;
    void setSortingOrder(int value) noexcept { sortingOrder_ = value; }
    int sortingLayerID() const noexcept { return sortingLayerID_; }
    void setSortingLayerID(int value) noexcept { sortingLayerID_ = value; }
    int targetDisplay() const noexcept { return targetDisplay_; }
    void setTargetDisplay(int value) noexcept { targetDisplay_ = value; }
    Camera* worldCamera() const noexcept;
    void setWorldCamera(Camera* value);
    float planeDistance() const noexcept { return planeDistance_; }
    void setPlaneDistance(float value) noexcept { planeDistance_ = value; }

    bool isRootCanvas() const;
    // The top-most enabled canvas of this one's hierarchy (itself when it is the root).
    Canvas* rootCanvas() const;
    // The order in which root canvases draw: by sorting order, then by when they were enabled.
    int renderOrder() const;
    // The screen area the canvas covers, in pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform() const;
    // The camera input on this canvas is measured with: null for overlays.
    Camera* eventCamera() const;

    // Lays out every canvas now (the engine does so once a frame before drawing).
    static void ForceUpdateCanvases();
    // Enabled canvases, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();

    // Places a root canvas from the screen or its camera; called by the canvas update.
    void UpdateRootPlacement();

protected:
    void onAwake() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool pixelPerfect_ = false;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    int targetDisplay_ = 0;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int enableOrder_ = 0;
};

}  // namespace engine

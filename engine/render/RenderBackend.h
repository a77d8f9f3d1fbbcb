#pragma once
// RenderBackend: what turns the recorded frame into pixels. The recorded model (cameras,
// renderers, materials, blits, the GUI layers) stays the single source of truth; a backend only
// reads it, so a run with a backend keeps the same game state as one without. None is installed
// by default: the stand-in is headless and records only.
//
// The loop calls a backend at fixed points of a frame: BeginFrame at its start, DrawCamera when a
// camera renders (after OnPreRender), CopyCameraImage when the camera's image is handed to its
// image effects, Blit for every Graphics.Blit, DrawImmediate and Clear for GL's immediate mode,
// DrawOverlays after the GUI passes (the
// immediate-mode GUI, the UI canvases and the widget kit over the 3D frame), and EndFrame after
// the end-of-frame waits.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture;

// One GL.Begin ... GL.End of immediate-mode drawing, as the backend draws it.
struct ImmediateBatch {
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    int mode = 0;  // GL::TRIANGLES, QUADS, ...
    std::vector<Vertex> vertices;
    Matrix4x4 matrix;              // vertex to clip space
    Material* material = nullptr;  // the last SetPass, or null
    int pass = 0;
    Texture* texture = nullptr;  // drawn instead of the material's main texture when set
    RenderTexture* target = nullptr;  // RenderTexture::active(); null: the screen
    bool hasViewport = false;         // GL.Viewport, in pixels of the target
    Rect viewport;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Installs the backend (replacing any other); null uninstalls. The backend outlives resets of
    // the stand-in, which only drop what it keeps for the run's objects (OnReset).
    static void Install(std::unique_ptr<RenderBackend> backend);
    static RenderBackend* current() noexcept;

    virtual void BeginFrame() {}
    // Draws the visible renderers of the camera into its target with its clear flags and viewport.
    virtual void DrawCamera(Camera& camera, const std::vector<Ref<Renderer>>& visible) = 0;
    // Before DrawCamera of a camera whose image goes to its image effects: true when it allows HDR
    // off mobile, so its image is drawn and handed over in half floats.
    virtual void PrepareEffectFrame(Camera& camera, bool halfFloat) {}
    // The camera's viewport of its target, copied into the texture its first image effect reads.
    virtual void CopyCameraImage(Camera& camera, RenderTexture& destination) = 0;
    // A null destination is the screen (the current camera's viewport during a camera render).
    virtual void Blit(Texture* source, RenderTexture* destination, Material* material, int pass) = 0;
    // GL's immediate-mode calls into the active target.
    virtual void DrawImmediate(const ImmediateBatch& batch) {}
    virtual void Clear(RenderTexture* target, bool clearDepth, bool clearColor, Color background, float depth) {}
    virtual void DrawOverlays() {}
    virtual void EndFrame() {}
    // Pixels of a block of the render texture (null: the screen), row by row from the bottom.
    // False when the block cannot be read.
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color>& out) = 0;
    // Cube render textures (ReflectionProbe): the camera's view drawn into one face (0..5: +x,
    // -x, +y, -y, +z, -z), and a block of one face read back. A backend without cube targets
    // draws nothing and reads nothing.
    virtual void DrawCameraToCubeFace(Camera& camera, const std::vector<Ref<Renderer>>& visible, RenderTexture& cube,
                                      int face) {}
    virtual bool ReadPixels(RenderTexture* cube, int face, int x, int y, int width, int height,
                            std::vector<Color>& out) {
        return false;
    }
    // The stand-in was reset: what was kept for the run's objects is stale.
    virtual void OnReset() {}
};

}  // namespace engine

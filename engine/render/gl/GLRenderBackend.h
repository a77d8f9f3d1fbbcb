#pragma once
// GLRenderBackend: draws the recorded frame with OpenGL 3.3 (Mesa's software rasteriser
// offscreen, or a window's context). Each camera draws the visible renderers of its culling mask
// into its target with its clear flags, viewport and projection: meshes by sub-mesh with the
// standard material model and the scene's lights, ambient and fog; lines, trails, particles and
// text meshes as camera-facing geometry. Blits run the material's full-screen program; the GUI
// layers are drawn over the frame. It reads the recorded model and never writes it.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine::gl {

class GLContext;
class GLCubeTargets;
class GLDevice;
class GlyphAtlas;
class OverlayRenderer;
struct Vertex;
struct BlitUse;
struct ScenePass;
struct Target;

class GLRenderBackend final : public RenderBackend {
public:
    // On a current context; `context` is kept when the backend made its own (offscreen).
    explicit GLRenderBackend(std::unique_ptr<GLContext> context);
    ~GLRenderBackend() override;

    // Called at the end of every frame with the screen's framebuffer (a window shows it).
    void setPresenter(std::function<void(unsigned framebuffer, int width, int height)> presenter) {
        presenter_ = std::move(presenter);
    }
    bool presents() const noexcept { return static_cast<bool>(presenter_); }
    // Frames drawn since the backend was made.
    int framesDrawn() const noexcept { return frames_; }

    // Off by default. On, a frame's calls are kept rather than drawn, and drawn in their order
    // only when pixels are read (ReadPixels, so Snapshot::Save); a frame whose calls are never
    // read is dropped at the next BeginFrame. The screen is cleared every frame, so its pixels
    // depend on that frame alone; a frame that writes a render texture which outlives it (a
    // camera's own target, a cube face, a blit into one) is drawn whole at its end, so what such
    // textures carry from frame to frame is as if every frame were drawn. Nothing is presented
    // for a frame that is not drawn at its end.
    void setDrawOnDemand(bool on);
    bool drawOnDemand() const noexcept { return onDemand_; }
    // Draws the calls kept so far in this frame (or the last one, between frames).
    void DrawPending();

    void BeginFrame() override;
    void DrawCamera(Camera& camera, const std::vector<Ref<Renderer>>& visible) override;
    void PrepareEffectFrame(Camera& camera, bool halfFloat) override;
    void CopyCameraImage(Camera& camera, RenderTexture& destination) override;
    void Blit(Texture* source, RenderTexture* destination, Material* material, int pass) override;
    void DrawImmediate(const ImmediateBatch& batch) override;
    void Clear(RenderTexture* target, bool clearDepth, bool clearColor, Color background, float depth) override;
    void DrawOverlays() override;
    void EndFrame() override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color>& out) override;
    void DrawCameraToCubeFace(Camera& camera, const std::vector<Ref<Renderer>>& visible, RenderTexture& cube,
                              int face) override;
    bool ReadPixels(RenderTexture* cube, int face, int x, int y, int width, int height,
                    std::vector<Color>& out) override;
    void OnReset() override;

private:
    struct DrawItem;
    struct CameraState;
    void drawCameraInto(Camera& camera, const std::vector<Ref<Renderer>>& visible, Target& target);
    void drawItem(const DrawItem& item, Camera& camera);
    // The camera's draws: opaque and cutout by queue, then what blends from back to front.
    std::vector<DrawItem> drawItems(Camera& camera, const std::vector<Ref<Renderer>>& visible);
    // True when the item's shader draws it with a scene program of its own.
    bool sceneProgramFor(const DrawItem& item) const;
    // Draws the item with its shader's scene program; false when the shader has none.
    bool drawScene(const DrawItem& item, Camera& camera);
    // Pass `index` of the sub-program at `lod` (-1: the default), built once per keyword set.
    unsigned sceneProgram(const std::string& shaderName, int lod, std::size_t index, const ScenePass& pass,
                          Material* material);
    // The rendering camera's matrices, position, the time, lights, ambient and fog.
    void applyCamera(unsigned program);
    void buildCameraFacing(Renderer& renderer, Camera& camera, std::vector<Vertex>& out);
    void buildTextMesh(Renderer& renderer, std::vector<Vertex>& out);
    unsigned surfaceProgram();
    // The material's full-screen (or immediate-mode) program for the pass, built once per keyword
    // set and the defines its shader asks for the blit `use` (none without it).
    unsigned materialProgram(Material* material, int pass, bool immediate, const BlitUse* use = nullptr);
    // The material's declared properties as uniforms of their names.
    void bindMaterial(unsigned program, Material* material);
    void warnOnce(const std::string& what);
    // Copies the target's depth into the camera depth texture, bound as `_CameraDepthTexture`.
    void copyDepth(Target& target);
    void clearScreen();
    // On demand and not replaying: keeps the call and answers true. `writes` is what it draws
    // into (null: the screen); a lasting render texture there has the frame drawn at its end.
    bool keep(std::function<void()> call, RenderTexture* writes, bool lasting = false);
    void blit(Texture* source, RenderTexture* destination, Material* material, int pass, const Rect* screenRect);

    std::unique_ptr<GLContext> context_;
    std::unique_ptr<GLDevice> device_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<OverlayRenderer> overlays_;
    std::unique_ptr<CameraState> camera_;
    std::unique_ptr<GLCubeTargets> cubes_;
    Target* cubeFace_ = nullptr;  // where DrawCamera draws while a cube face is drawn
    std::function<void(unsigned, int, int)> presenter_;
    std::set<std::string> warned_;
    // Cameras whose image goes to effects in half floats: asked before the draw, drawn this frame.
    std::set<int> halfFloatAsked_, halfFloatDrawn_;
    unsigned emptyVao_ = 0;
    int frames_ = 0, framesBegun_ = 0;
    bool onDemand_ = false, replaying_ = false, keepsLasting_ = false;
    std::vector<std::function<void()>> pending_;
    // The depth of the last camera that asked for it (depthTextureMode), as a texture.
    unsigned depthFramebuffer_ = 0, depthTexture_ = 0;
    int depthWidth_ = 0, depthHeight_ = 0;
    bool depthReady_ = false;
};

}  // namespace engine::gl

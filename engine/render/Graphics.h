#pragma once
// Graphics: blits and mesh draws, recorded instead of drawn. Each frame's records are kept until
// the start of the next frame, in call order, so a test reads what the last stepped frame did.
// A blit keeps a snapshot of its material's values and keywords at the time of the call.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RecordNodePool.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;

// A material's values as a blit saw them: the sheet's maps, on the record pool's nodes.
struct RecordedPropertySheet {
    RecordMap<float> floats;
    RecordMap<Vector4> vectors;
    RecordMap<Matrix4x4> matrices;
    RecordMap<Ref<Texture>> textures;
    RecordMap<Vector4> textureScaleOffsets;

    bool empty() const noexcept {
        return floats.empty() && vectors.empty() && matrices.empty() && textures.empty() && textureScaleOffsets.empty();
    }
    bool has(int id) const {
        return floats.contains(id) || vectors.contains(id) || matrices.contains(id) || textures.contains(id);
    }
    void clear() noexcept;
    // Replaces the values by the sheet's; the nodes given back serve the next records.
    void assign(const ShaderPropertySheet& sheet);
};

struct BlitRecord {
    int frame = 0;
    Ref<Texture> source;
    std::string sourceName;
    int sourceWidth = 0;
    int sourceHeight = 0;
    Ref<RenderTexture> destination;  // null: the screen
    bool toScreen = true;
    std::string destinationName;
    int destinationWidth = 0;  // the screen's size for the screen
    int destinationHeight = 0;
    Ref<Material> material;  // null: the engine's copy
    std::string shaderName;
    int pass = -1;  // -1: every pass
    RecordedPropertySheet properties;
    std::vector<std::string> keywords;
    std::string camera;  // the camera rendering when the blit was made, or ""
};

struct DrawMeshRecord {
    int frame = 0;
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    Ref<Material> material;
    int layer = 0;
    int submesh = 0;
    bool immediate = false;  // DrawMeshNow
};

// One camera's render: what it drew and where.
struct CameraRenderRecord {
    int frame = 0;
    Ref<Camera> camera;
    std::string cameraName;
    Ref<RenderTexture> target;  // null: the screen
    std::vector<Ref<Renderer>> visible;
    int imageEffects = 0;  // components whose OnRenderImage ran
};

class Graphics {
public:
    // Records the copy and makes the destination the active render target. With a material, its
    // "_MainTex" becomes the source, as the engine sets it.
    static void Blit(Texture* source, RenderTexture* destination);
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass = -1);
    static void Blit(Texture* source, Material* material, int pass = -1) { Blit(source, nullptr, material, pass); }
    static void SetRenderTarget(RenderTexture* target);
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera = nullptr,
                         int submeshIndex = 0);
    static void DrawMeshNow(Mesh* mesh, const Matrix4x4& matrix, int submeshIndex = 0);
    static void DrawTexture(Rect screenRect, Texture* texture, Material* material = nullptr);

    // This frame's records, in order.
    static const std::vector<BlitRecord>& blits();
    static const std::vector<DrawMeshRecord>& meshDraws();
    static const std::vector<CameraRenderRecord>& cameraRenders();
    // Blits made since the reset, over every frame.
    static int totalBlits();
    static void ClearLog();

    // Internal to the render step.
    static void RecordCameraRender(CameraRenderRecord record);
};

namespace detail {
void BeginGraphicsFrame();
// Blits [begin, end) of this frame that wrote into `from` are recorded as writing into `to`.
void RetargetBlits(std::size_t begin, std::size_t end, const RenderTexture* from, RenderTexture* to);
}  // namespace detail

}  // namespace engine

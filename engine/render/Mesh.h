#pragma once
// Mesh: real vertex, index and attribute data. Channels other than the positions are either empty
// or hold one element per vertex; an assignment that would break that is refused with a logged
// error, as the engine does. Triangles are kept per sub-mesh. A mesh is an asset: make one with
// Mesh::Create, which the engine owns until Object::Destroy or the stand-in's reset.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Up to four bone influences of one vertex.
struct BoneWeight {
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;

    friend constexpr bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// 16-bit indices allow at most 65,535 vertices; 32-bit ones about four billion.
enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

class Mesh;

// One part of a CombineMeshes call: a sub-mesh of a mesh, placed by a matrix.
struct CombineInstance {
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    Vector4 realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

class Mesh : public Object {
public:
    static constexpr int kMaxVertices16 = 65535;

    // A new empty mesh owned by the engine.
    static Mesh* Create(std::string name = "");

    Mesh();
    Mesh(const Mesh& other);  // every channel, sub-mesh, bind pose and blend shape

    int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }

    // Channel getters. On a mesh that is not readable they log an access error and answer empty.
    const std::vector<Vector3>& vertices() const;
    const std::vector<Vector3>& normals() const;
    const std::vector<Vector4>& tangents() const;
    const std::vector<Color>& colors() const;
    std::vector<Color32> colors32() const;
    const std::vector<Vector2>& uv() const { return GetUVs(0); }
    const std::vector<Vector2>& uv2() const { return GetUVs(1); }
    const std::vector<Vector2>& uv3() const { return GetUVs(2); }
    const std::vector<Vector2>& uv4() const { return GetUVs(3); }
    // Channel 0..3; throws std::out_of_range for another channel.
    const std::vector<Vector2>& GetUVs(int channel) const;
    const std::vector<BoneWeight>& boneWeights() const;
    const std::vector<Matrix4x4>& bindposes() const;

    // Positions. More than 65,535 vertices need the 32-bit index format; fewer vertices than the
    // indices reference are refused. Other non-empty channels are cut or zero-padded to the new
    // count. The bounds are not recomputed (call RecalculateBounds).
    void SetVertices(std::vector<Vector3> vertices);
    // Empty clears a channel; otherwise one element per vertex, or refused with an error.
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetColors(std::vector<Color> colors);
    void SetColors(std::span<const Color32> colors);
    void SetUVs(int channel, std::vector<Vector2> uvs);
    void setBoneWeights(std::vector<BoneWeight> weights);
    // Any count: one per bone of the renderer that draws the mesh.
    void setBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }

    // Every sub-mesh's triangle indices, concatenated (other topologies left out).
    std::vector<int> triangles() const;
    // One sub-mesh holding these triangles; recomputes the bounds.
    void setTriangles(std::vector<int> triangles);
    int subMeshCount() const noexcept { return static_cast<int>(subMeshes_.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void setSubMeshCount(int count);
    // The sub-mesh's indices with its base vertex added; logs an error and answers empty for an
    // index out of range or a sub-mesh that is not made of triangles.
    std::vector<int> GetTriangles(int submesh) const;
    std::vector<int> GetIndices(int submesh) const;
    MeshTopology GetTopology(int submesh) const;
    int GetIndexStart(int submesh) const;
    int GetIndexCount(int submesh) const;
    int GetBaseVertex(int submesh) const;
    // Refused with an error when the count is not a multiple of 3, an index is out of range or the
    // sub-mesh does not exist. calculateBounds recomputes the bounds from the vertices.
    void SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds = true, int baseVertex = 0);
    void SetIndices(std::span<const int> indices, MeshTopology topology, int submesh, bool calculateBounds = true,
                    int baseVertex = 0);

    IndexFormat indexFormat() const noexcept { return indexFormat_; }
    // 16 bits are refused while the mesh has more vertices than they can index.
    void setIndexFormat(IndexFormat format);

    const Bounds& bounds() const noexcept { return bounds_; }
    void setBounds(const Bounds& bounds) noexcept { bounds_ = bounds; }
    // The box of all vertices (empty box at the origin for no vertices).
    void RecalculateBounds();
    // Per vertex the normalised sum of the area-weighted normals of its triangles; vertices are
    // not merged, so a vertex split at a seam keeps the normal of its own faces.
    void RecalculateNormals();
    // From the normals and the first uv channel; w is the handedness (+1 or -1). Without uv a
    // tangent is any unit vector orthogonal to the normal.
    void RecalculateTangents();

    // Removes every vertex, attribute and index; keepVertexLayout is accepted for the engine's form.
    void Clear(bool keepVertexLayout = true);
    // A hint for frequent updates; recorded only.
    void MarkDynamic() noexcept { dynamic_ = true; }
    bool isDynamic() const noexcept { return dynamic_; }
    // A mesh whose data was uploaded with markNoLongerReadable can no longer be read by scripts.
    bool isReadable() const noexcept { return readable_; }
    void UploadMeshData(bool markNoLongerReadable);
    // Grows with every change of the data, so that a drawing backend knows when to upload anew.
    unsigned version() const noexcept { return version_; }

    // Blend shapes: named deformations with one or more frames of per-vertex deltas.
    int blendShapeCount() const noexcept { return static_cast<int>(blendShapes_.size()); }
    // Delta arrays have one element per vertex (normals and tangents may be empty); frames of one
    // shape need rising weights. Refused with an error otherwise.
    void AddBlendShapeFrame(const std::string& shapeName, float frameWeight, std::span<const Vector3> deltaVertices,
                            std::span<const Vector3> deltaNormals, std::span<const Vector3> deltaTangents);
    // -1 when there is none by that name.
    int GetBlendShapeIndex(const std::string& shapeName) const;
    // Throw std::out_of_range for a bad index.
    const std::string& GetBlendShapeName(int shapeIndex) const;
    int GetBlendShapeFrameCount(int shapeIndex) const;
    float GetBlendShapeFrameWeight(int shapeIndex, int frameIndex) const;
    void GetBlendShapeFrameVertices(int shapeIndex, int frameIndex, std::vector<Vector3>& deltaVertices,
                                    std::vector<Vector3>& deltaNormals, std::vector<Vector3>& deltaTangents) const;
    void ClearBlendShapes() { blendShapes_.clear(); }

    // Replaces this mesh by the combination. Every vertex of each instance's mesh is copied
    // (through its matrix when useMatrices; mirroring matrices reverse the winding); merged, all
    // chosen sub-meshes become one, otherwise each instance becomes its own sub-mesh. Missing
    // channels are filled with defaults when other meshes have them. Null meshes are skipped.
    void CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes = true, bool useMatrices = true,
                       bool hasLightmapData = false);

private:
    unsigned version_ = 0;
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
        int baseVertex = 0;
    };
    struct BlendShapeFrame {
        float weight = 0.0f;
        std::vector<Vector3> deltaVertices;
        std::vector<Vector3> deltaNormals;
        std::vector<Vector3> deltaTangents;
    };
    struct BlendShape {
        std::string name;
        std::vector<BlendShapeFrame> frames;
    };

    bool checkReadable(const char* channel) const;
    bool checkChannelSize(const char* channel, std::size_t size) const;
    bool checkIndices(std::span<const int> indices, int baseVertex, int submesh) const;
    int highestIndex() const;
    template <class T>
    void fitChannel(std::vector<T>& channel, std::size_t count);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_[4];
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<SubMesh> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    bool dynamic_ = false;
    bool readable_ = true;
};

}  // namespace engine

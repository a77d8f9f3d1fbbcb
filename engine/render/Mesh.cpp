/*
 * Stores a mesh as per-vertex channels, index lists per sub-mesh and blend shapes, and keeps them
 * consistent as they are replaced. The setters check their input before storing it, so a refused
 * call leaves the old data in place. Vertices go in first, because channel sizes and indices are
 * checked against them, and a sub-mesh must exist before its indices can be set. Indices are
 * stored relative to the sub-mesh's baseVertex, which is added wherever they are used. The later
 * parts derive bounds, normals and tangents and combine several meshes into one.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The accessors return references, so a refused read needs a lasting empty vector to refer to; a
// local one would dangle.
const std::vector<Vector3> kNoVector3;
const std::vector<Vector4> kNoVector4;
const std::vector<Vector2> kNoVector2;
const std::vector<Color> kNoColor;
const std::vector<BoneWeight> kNoBoneWeight;
const std::vector<Matrix4x4> kNoMatrix;

// Used in error messages only. The names count from one while channels count from zero, so channel
// 1 is "uv2".
const char* const kUvNames[4] = {"uv", "uv2", "uv3", "uv4"};

}  // namespace

// The World takes ownership, so the raw pointer is saved before the move empties the unique_ptr.
Mesh* Mesh::Create(std::string name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->setName(std::move(name));
    Mesh* raw = mesh.get();
    detail::World::get().adoptAsset(std::move(mesh));
    return raw;
}

Mesh::Mesh() {
    // The cast is unchecked, so this function must only be given a Mesh.
    cloneFunction_ = [](const Object& o) -> Object* { return new Mesh(static_cast<const Mesh&>(o)); };
}

Mesh::Mesh(const Mesh& other)
    : Object(other),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      colors_(other.colors_),
      boneWeights_(other.boneWeights_),
      bindposes_(other.bindposes_),
      subMeshes_(other.subMeshes_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_),
      indexFormat_(other.indexFormat_),
      dynamic_(other.dynamic_),
      readable_(other.readable_) {
    for (int i = 0; i < 4; ++i) uvs_[i] = other.uvs_[i];
}

// ---------------------------------------------------------------------------------------------
// Checks

bool Mesh::checkReadable(const char* channel) const {
    // UploadMeshData(true) turns this flag off. Accessors that call this then return an empty
    // result, which looks the same as a channel that was never set apart from the logged error.
    if (readable_) return true;
    Debug::LogError(std::string("Not allowed to access ") + channel + " on mesh '" + name() +
                        "' (isReadable is false; Read/Write must be enabled in import settings)",
                    this);
    return false;
}

// An empty array is accepted because it means "no such channel"; that is how a caller removes
// normals or colours. Otherwise the size must match the vertices exactly.
bool Mesh::checkChannelSize(const char* channel, std::size_t size) const {
    if (size == 0 || size == vertices_.size()) return true;
    Debug::LogError(std::string("Mesh.") + channel +
                        " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
                    this);
    return false;
}

// Runs before anything is written, so a bad index can't leave a sub-mesh half replaced.
bool Mesh::checkIndices(std::span<const int> indices, int baseVertex, int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.", this);
        return false;
    }
    for (int index : indices) {
        // The sum is made in 64 bits so that a large index plus baseVertex can't overflow int.
        // Only the sum has to be in range: index -3 with baseVertex 10 is vertex 7 and passes.
        const long long v = static_cast<long long>(index) + baseVertex;
        if (v < 0 || v >= static_cast<long long>(vertices_.size())) {
            Debug::LogError(
                "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                    std::to_string(indices.size()) + ", VertexCount: " + std::to_string(vertices_.size()),
                this);
            return false;
        }
    }
    return true;
}

// Gives -1 when there are no indices, which lets SetVertices accept any count, even zero. It walks
// each index of the mesh, so the cost grows with the index count.
int Mesh::highestIndex() const {
    int highest = -1;
    for (const SubMesh& s : subMeshes_)
        for (int i : s.indices) highest = std::max(highest, i + s.baseVertex);
    return highest;
}

// An empty channel stays empty, since filling it would make an absent channel look present. A
// channel in use is cut or extended to the new vertex count.
template <class T>
void Mesh::fitChannel(std::vector<T>& channel, std::size_t count) {
    if (!channel.empty()) channel.resize(count);
}

// ---------------------------------------------------------------------------------------------
// Channels

const std::vector<Vector3>& Mesh::vertices() const { return checkReadable("vertices") ? vertices_ : kNoVector3; }
const std::vector<Vector3>& Mesh::normals() const { return checkReadable("normals") ? normals_ : kNoVector3; }
const std::vector<Vector4>& Mesh::tangents() const { return checkReadable("tangents") ? tangents_ : kNoVector4; }
const std::vector<Color>& Mesh::colors() const { return checkReadable("colors") ? colors_ : kNoColor; }

// Built anew on each call by converting the stored colours, so changing the result does not change
// the mesh.
std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    if (!checkReadable("colors")) return out;
    out.reserve(colors_.size());
    for (const Color& c : colors_) out.emplace_back(c);
    return out;
}

// A bad channel throws, while an unreadable mesh logs and gives an empty list. The range check
// comes first because the channel also indexes kUvNames.
const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel > 3) throw std::out_of_range("Mesh.GetUVs: channel must be 0 to 3");
    return checkReadable(kUvNames[channel]) ? uvs_[channel] : kNoVector2;
}

const std::vector<BoneWeight>& Mesh::boneWeights() const {
    return checkReadable("boneWeights") ? boneWeights_ : kNoBoneWeight;
}

const std::vector<Matrix4x4>& Mesh::bindposes() const { return checkReadable("bindposes") ? bindposes_ : kNoMatrix; }

// Replaces the vertices and resizes the other channels to match. The bounds are not updated here;
// RecalculateBounds has to run afterwards, directly or through setTriangles or an index setter
// that asks for it.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    ++version_;
    // To go past the 16 bit limit, call setIndexFormat before this method.
    if (indexFormat_ == IndexFormat::UInt16 && vertices.size() > static_cast<std::size_t>(kMaxVertices16)) {
        Debug::LogError("Mesh.vertices is too large. A mesh may not have more than 65535 vertices.", this);
        return;
    }
    // Existing indices must stay valid: if the highest is 3, at least 4 vertices are needed. To
    // shrink further, replace the indices or call Clear first.
    if (static_cast<long long>(vertices.size()) <= highestIndex()) {
        Debug::LogError(
            "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
            "triangles array.",
            this);
        return;
    }
    // The count is read before the move, because the parameter's size can't be relied on
    // afterwards.
    const std::size_t count = vertices.size();
    vertices_ = std::move(vertices);
    fitChannel(normals_, count);
    fitChannel(tangents_, count);
    fitChannel(colors_, count);
    for (auto& uv : uvs_) fitChannel(uv, count);
    fitChannel(boneWeights_, count);
    // Blend shape deltas hold one element per vertex too. Frames without normal or tangent deltas
    // keep those lists empty.
    for (BlendShape& shape : blendShapes_)
        for (BlendShapeFrame& f : shape.frames) {
            fitChannel(f.deltaVertices, count);
            fitChannel(f.deltaNormals, count);
            fitChannel(f.deltaTangents, count);
        }
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    ++version_;
    if (checkChannelSize("normals", normals.size())) normals_ = std::move(normals);
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    ++version_;
    if (checkChannelSize("tangents", tangents.size())) tangents_ = std::move(tangents);
}

void Mesh::SetColors(std::vector<Color> colors) {
    ++version_;
    if (checkChannelSize("colors", colors.size())) colors_ = std::move(colors);
}

// Converts from bytes to the stored Color form. The size is checked before the old colours are
// cleared, so a refused call loses nothing.
void Mesh::SetColors(std::span<const Color32> colors) {
    ++version_;
    if (!checkChannelSize("colors32", colors.size())) return;
    colors_.clear();
    colors_.reserve(colors.size());
    for (Color32 c : colors) colors_.push_back(static_cast<Color>(c));
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    ++version_;
    if (channel < 0 || channel > 3) throw std::out_of_range("Mesh.SetUVs: channel must be 0 to 3");
    if (checkChannelSize(kUvNames[channel], uvs.size())) uvs_[channel] = std::move(uvs);
}

void Mesh::setBoneWeights(std::vector<BoneWeight> weights) {
    ++version_;
    if (checkChannelSize("boneWeights", weights.size())) boneWeights_ = std::move(weights);
}

// ---------------------------------------------------------------------------------------------
// Indices

std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    if (!checkReadable("triangles")) return out;
    // Joins the triangle sub-meshes into one list of absolute vertex indices; lines, points and
    // other topologies are left out, so positions in the result need not match GetIndexStart.
    for (const SubMesh& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (int i : s.indices) out.push_back(i + s.baseVertex);
    }
    return out;
}

// Replaces all sub-meshes with a single one, where SetTriangles changes only the sub-mesh it is
// given. An empty list is valid and leaves one empty sub-mesh.
void Mesh::setTriangles(std::vector<int> triangles) {
    ++version_;
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                        this);
        return;
    }
    for (int index : triangles)
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError(
                "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                    std::to_string(triangles.size()) + ", VertexCount: " + std::to_string(vertexCount()),
                this);
            return;
        }
    subMeshes_.assign(1, SubMesh{std::move(triangles), MeshTopology::Triangles, 0});
    RecalculateBounds();
}

// Growing adds empty sub-meshes at the end and shrinking drops the last ones; those that remain
// keep their indices. Call this before SetIndices or SetTriangles on a new sub-mesh.
void Mesh::setSubMeshCount(int count) {
    ++version_;
    if (count < 0) {
        Debug::LogError("Mesh.subMeshCount can't be negative.", this);
        return;
    }
    subMeshes_.resize(static_cast<std::size_t>(count));
}

std::vector<int> Mesh::GetIndices(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed getting indices. Submesh index is out of bounds.", this);
        return {};
    }
    if (!checkReadable("indices")) return {};
    const SubMesh& s = subMeshes_[static_cast<std::size_t>(submesh)];
    std::vector<int> out(s.indices);
    // The result holds absolute indices. Writing them back with the old baseVertex would add it
    // twice, so pass 0 then.
    for (int& i : out) i += s.baseVertex;
    return out;
}

// Does its own range check first, because the topology is read before GetIndices gets to check
// anything.
std::vector<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed getting triangles. Submesh index is out of bounds.", this);
        return {};
    }
    if (subMeshes_[static_cast<std::size_t>(submesh)].topology != MeshTopology::Triangles) {
        Debug::LogError("Failed getting triangles. Submesh topology is not triangles.", this);
        return {};
    }
    return GetIndices(submesh);
}

// Throws on a bad index where GetIndices logs. This and the next queries do not look at readable_,
// so they also work on a mesh that is no longer readable.
MeshTopology Mesh::GetTopology(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) throw std::out_of_range("Mesh.GetTopology: submesh out of range");
    return subMeshes_[static_cast<std::size_t>(submesh)].topology;
}

// Treats the sub-meshes as laid end to end in one index buffer. With counts 6, 3 and 9 the starts
// are 0, 6 and 9.
int Mesh::GetIndexStart(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) throw std::out_of_range("Mesh.GetIndexStart: submesh out of range");
    int start = 0;
    for (int i = 0; i < submesh; ++i) start += static_cast<int>(subMeshes_[static_cast<std::size_t>(i)].indices.size());
    return start;
}

int Mesh::GetIndexCount(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) throw std::out_of_range("Mesh.GetIndexCount: submesh out of range");
    return static_cast<int>(subMeshes_[static_cast<std::size_t>(submesh)].indices.size());
}

int Mesh::GetBaseVertex(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) throw std::out_of_range("Mesh.GetBaseVertex: submesh out of range");
    return subMeshes_[static_cast<std::size_t>(submesh)].baseVertex;
}

void Mesh::SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds, int baseVertex) {
    ++version_;
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                        this);
        return;
    }
    // SetIndices checks the sub-mesh and index range, so only the multiple of 3 is tested here.
    SetIndices(triangles, MeshTopology::Triangles, submesh, calculateBounds, baseVertex);
}

// Touches the one sub-mesh only. Indices are copied as given, without baseVertex added.
void Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, int submesh, bool calculateBounds,
                      int baseVertex) {
    ++version_;
    if (!checkIndices(indices, baseVertex, submesh)) return;
    SubMesh& s = subMeshes_[static_cast<std::size_t>(submesh)];
    s.indices.assign(indices.begin(), indices.end());
    s.topology = topology;
    s.baseVertex = baseVertex;
    // The box covers all vertices of the mesh, not just those this sub-mesh uses, so it can be
    // skipped when the vertices have not changed since the last calculation.
    if (calculateBounds) RecalculateBounds();
}

// Narrowing to 16 bits is refused while the mesh has too many vertices; the old format then stays.
void Mesh::setIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && vertexCount() > kMaxVertices16) {
        Debug::LogError("Mesh.indexFormat: 16 bit indices can not address the " + std::to_string(vertexCount()) +
                            " vertices of this mesh.",
                        this);
        return;
    }
    indexFormat_ = format;
}

// ---------------------------------------------------------------------------------------------
// Recalculation

void Mesh::RecalculateBounds() {
    // Without vertices there is no first element to start from, so the box is reset to the
    // default.
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting at the first vertex keeps the origin out of the box: x values from 2 to 5 give 2 to
    // 5, not 0 to 5.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Sums the face normals at each vertex and normalizes at the end. Vertices shared between
// triangles come out smooth, while separate vertices at the same position keep separate normals
// and give a hard edge.
void Mesh::RecalculateNormals() {
    ++version_;
    std::vector<Vector3> sums(vertices_.size());
    for (const SubMesh& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        // Writing the test as t + 2 < size avoids an unsigned subtraction that would wrap on short
        // lists. It also ignores an incomplete last triangle, which SetIndices does not refuse.
        for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            const auto a = static_cast<std::size_t>(s.indices[t] + s.baseVertex);
            const auto b = static_cast<std::size_t>(s.indices[t + 1] + s.baseVertex);
            const auto c = static_cast<std::size_t>(s.indices[t + 2] + s.baseVertex);
            // Clockwise winding seen from the front, in the engine's left-handed frame.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is added without normalizing. Its length is twice the triangle's
            // area, so large faces weigh more than small ones.
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    }
    for (Vector3& n : sums) n = n.normalized();
    normals_ = std::move(sums);
}

// Needs normals, and the first uv channel for a meaningful direction. It sums the directions of
// growing u and v per vertex, then makes the u direction perpendicular to the normal and keeps the
// side of v in w.
void Mesh::RecalculateTangents() {
    const std::size_t count = vertices_.size();
    // Missing normals are computed and stored, so this call can also change the mesh's normals.
    if (normals_.size() != count) RecalculateNormals();
    const std::vector<Vector2>& uv = uvs_[0];
    std::vector<Vector3> tan1(count), tan2(count);
    // Without uvs both sums stay zero, and each vertex takes the fallback direction below.
    if (uv.size() == count) {
        for (const SubMesh& s : subMeshes_) {
            if (s.topology != MeshTopology::Triangles) continue;
            for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
                const auto i1 = static_cast<std::size_t>(s.indices[t] + s.baseVertex);
                const auto i2 = static_cast<std::size_t>(s.indices[t + 1] + s.baseVertex);
                const auto i3 = static_cast<std::size_t>(s.indices[t + 2] + s.baseVertex);
                const Vector3 e1 = vertices_[i2] - vertices_[i1];
                const Vector3 e2 = vertices_[i3] - vertices_[i1];
                const Vector2 d1 = uv[i2] - uv[i1];
                const Vector2 d2 = uv[i3] - uv[i1];
                // The edges satisfy e1 = d1.x * S + d1.y * T and e2 = d2.x * S + d2.y * T; this is
                // the determinant used to solve for S and T. With e1 = (2, 0, 0), e2 = (0, 2, 0),
                // d1 = (1, 0) and d2 = (0, 1) it is 1, giving S = (2, 0, 0) and T = (0, 2, 0).
                const float det = d1.x * d2.y - d2.x * d1.y;
                // A triangle whose uvs fall on a line or a point has no such solution, and
                // dividing would give huge or infinite values. Its vertices can still get a
                // direction from other triangles.
                if (std::fabs(det) < 1e-12f) continue;
                const float r = 1.0f / det;
                const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
                const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
                for (std::size_t i : {i1, i2, i3}) {
                    tan1[i] += sdir;
                    tan2[i] += tdir;
                }
            }
        }
    }
    std::vector<Vector4> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 n = normals_[i];
        // Removes the part along the normal. With n = (0, 0, 1) and a sum of (3, 0, 4) the dot
        // product is 4 and (3, 0, 0) remains. This relies on n having unit length.
        Vector3 t = tan1[i] - n * Vector3::Dot(n, tan1[i]);
        if (t.sqrMagnitude() < 1e-12f) {
            // No usable uv: any direction orthogonal to the normal.
            Vector3 axis = std::fabs(n.x) < 0.9f ? Vector3::right : Vector3::up;
            // The double cross product leaves the part of the axis that is perpendicular to n: for
            // n = (0, 1, 0) and axis right it gives right again. Changing axis when n is close to
            // x avoids a near-zero result. A zero normal still gives zero, hence the last
            // fallback.
            t = Vector3::Cross(Vector3::Cross(n, axis), n);
            if (t.sqrMagnitude() < 1e-12f) t = Vector3::right;
        }
        t = t.normalized();
        // w tells which side the v direction lies on. For n = (0, 0, 1) and t = (1, 0, 0) the
        // cross product is (0, 1, 0), so a v sum of (0, 2, 0) gives 1 and (0, -2, 0), as with
        // mirrored uvs, gives -1. A zero sum counts as 1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), tan2[i]) < 0.0f ? -1.0f : 1.0f;
        out[i] = Vector4(t.x, t.y, t.z, w);
    }
    tangents_ = std::move(out);
}

void Mesh::Clear(bool) {
    ++version_;
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    for (auto& uv : uvs_) uv.clear();
    boneWeights_.clear();
    bindposes_.clear();
    // The sub-meshes stay, with their count and topology, and only lose their indices. With no
    // index left, SetVertices can then accept fewer vertices than before.
    for (SubMesh& s : subMeshes_) {
        s.indices.clear();
        s.baseVertex = 0;
    }
    blendShapes_.clear();
    bounds_ = Bounds();
}

// Only the flag changes: the data stays in memory, and passing false does not make the mesh
// readable again.
void Mesh::UploadMeshData(bool markNoLongerReadable) {
    if (markNoLongerReadable) readable_ = false;
}

// ---------------------------------------------------------------------------------------------
// Blend shapes

void Mesh::AddBlendShapeFrame(const std::string& shapeName, float frameWeight, std::span<const Vector3> deltaVertices,
                              std::span<const Vector3> deltaNormals, std::span<const Vector3> deltaTangents) {
    // Vertex deltas are required, one per vertex. Normal and tangent deltas may be left empty,
    // which means the frame has none. The sizes are checked before a shape is created, so a
    // refused call does not leave an empty shape behind.
    const std::size_t count = vertices_.size();
    if (deltaVertices.size() != count || (!deltaNormals.empty() && deltaNormals.size() != count) ||
        (!deltaTangents.empty() && deltaTangents.size() != count)) {
        Debug::LogError(
            "Mesh.AddBlendShapeFrame: the delta arrays of '" + shapeName + "' must hold one element per vertex.", this);
        return;
    }
    auto it = std::find_if(blendShapes_.begin(), blendShapes_.end(),
                           [&](const BlendShape& s) { return s.name == shapeName; });
    // A name not seen before starts a new shape; a known one gets another frame. Weights must rise
    // strictly within a shape: 100 after 50 is taken, a second 100 is refused.
    if (it == blendShapes_.end()) {
        blendShapes_.push_back({shapeName, {}});
        // push_back may move the vector's storage, so the iterator is taken again.
        it = blendShapes_.end() - 1;
    } else if (!it->frames.empty() && frameWeight <= it->frames.back().weight) {
        Debug::LogError("Mesh.AddBlendShapeFrame: frame weights of '" + shapeName + "' must rise.", this);
        return;
    }
    it->frames.push_back({frameWeight, std::vector<Vector3>(deltaVertices.begin(), deltaVertices.end()),
                          std::vector<Vector3>(deltaNormals.begin(), deltaNormals.end()),
                          std::vector<Vector3>(deltaTangents.begin(), deltaTangents.end())});
}

// Compares names one by one, so callers that need the index often should keep it. -1 means that
// there is no such shape.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (std::size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

// The returned reference lasts only as long as the shape list is unchanged; adding a shape or
// clearing the mesh can invalidate it.
const std::string& Mesh::GetBlendShapeName(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= blendShapeCount()) throw std::out_of_range("Mesh: blend shape index");
    return blendShapes_[static_cast<std::size_t>(shapeIndex)].name;
}

int Mesh::GetBlendShapeFrameCount(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= blendShapeCount()) throw std::out_of_range("Mesh: blend shape index");
    return static_cast<int>(blendShapes_[static_cast<std::size_t>(shapeIndex)].frames.size());
}

float Mesh::GetBlendShapeFrameWeight(int shapeIndex, int frameIndex) const {
    // GetBlendShapeFrameCount throws on a bad shapeIndex, so both indices are known to be valid
    // once this test has passed.
    if (frameIndex < 0 || frameIndex >= GetBlendShapeFrameCount(shapeIndex))
        throw std::out_of_range("Mesh: blend shape frame index");
    return blendShapes_[static_cast<std::size_t>(shapeIndex)].frames[static_cast<std::size_t>(frameIndex)].weight;
}

void Mesh::GetBlendShapeFrameVertices(int shapeIndex, int frameIndex, std::vector<Vector3>& deltaVertices,
                                      std::vector<Vector3>& deltaNormals, std::vector<Vector3>& deltaTangents) const {
    if (frameIndex < 0 || frameIndex >= GetBlendShapeFrameCount(shapeIndex))
        throw std::out_of_range("Mesh: blend shape frame index");
    const BlendShapeFrame& f =
        blendShapes_[static_cast<std::size_t>(shapeIndex)].frames[static_cast<std::size_t>(frameIndex)];
    // The output vectors are overwritten, not appended to. Normal and tangent deltas come back
    // empty when the frame was added without them.
    deltaVertices = f.deltaVertices;
    deltaNormals = f.deltaNormals;
    deltaTangents = f.deltaTangents;
}

// ---------------------------------------------------------------------------------------------
// Combining

void Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes, bool useMatrices,
                         bool hasLightmapData) {
    // Works in two passes: the first picks the usable parts and the channels, the second builds
    // the result in local vectors. The members are replaced only at the end, so an early return
    // leaves the old geometry, and this mesh can also be one of its own sources.
    ++version_;
    // Which channels the result carries: any source having one fills it for all.
    bool hasNormals = false, hasTangents = false, hasColors = false, allBones = true;
    bool hasUv[4] = {false, false, false, false};
    std::size_t total = 0;
    std::vector<const CombineInstance*> parts;
    for (std::size_t i = 0; i < combine.size(); ++i) {
        const Mesh* m = combine[i].mesh;
        // A null or destroyed mesh, or a bad sub-mesh index, drops just that part. An unreadable
        // source below ends the whole call.
        if (!m || m->isDestroyed()) {
            Debug::LogError("Combine mesh instance " + std::to_string(i) + " is null.", this);
            continue;
        }
        if (!m->checkReadable("vertices")) return;
        if (combine[i].subMeshIndex < 0 || combine[i].subMeshIndex >= m->subMeshCount()) {
            Debug::LogError("Combine mesh instance " + std::to_string(i) + ": sub-mesh index " +
                                std::to_string(combine[i].subMeshIndex) + " is out of range.",
                            this);
            continue;
        }
        parts.push_back(&combine[i]);
        // All vertices of the source are counted, because all are copied even when one sub-mesh is
        // used. Two sub-meshes of a 100 vertex mesh, given as two parts, therefore count 200.
        total += m->vertices_.size();
        hasNormals |= !m->normals_.empty();
        hasTangents |= !m->tangents_.empty();
        hasColors |= !m->colors_.empty();
        for (int c = 0; c < 4; ++c) hasUv[c] |= !m->uvs_[c].empty();
        // Bones differ from the other channels: they are kept only if each part has weights, as no
        // filler value is supplied for them.
        allBones &= !m->boneWeights_.empty();
    }
    if (indexFormat_ == IndexFormat::UInt16 && total > static_cast<std::size_t>(kMaxVertices16)) {
        Debug::LogError("Mesh.CombineMeshes: the result would have " + std::to_string(total) +
                            " vertices; a mesh with 16 bit indices may not have more than 65535.",
                        this);
        return;
    }
    // allBones starts out true, so an empty list of parts has to turn it off here.
    allBones &= !parts.empty();

    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uvs[4];
    std::vector<BoneWeight> bones;
    std::vector<Matrix4x4> poses;
    std::vector<SubMesh> subMeshes;
    if (mergeSubMeshes) subMeshes.resize(1);
    for (const CombineInstance* part : parts) {
        const Mesh& m = *part->mesh;
        const Matrix4x4 matrix = useMatrices ? part->transform : Matrix4x4::identity;
        // Normals need the inverse transpose to stay perpendicular under uneven scale. Scaling x
        // by 2 takes the normal (1, 1, 0) to (0.5, 1, 0), which is still at a right angle to the
        // surface direction (1, -1, 0), now (2, -1, 0).
        const Matrix4x4 normalMatrix = matrix.inverse().transpose();
        // A negative determinant means that the matrix mirrors, for example a scale of -1 on one
        // axis.
        const bool mirrored = matrix.determinant() < 0.0f;
        // Both bases are read before this part adds anything, so they give the number of vertices
        // and bind poses from the parts before it.
        const int base = static_cast<int>(vertices.size());
        const int boneBase = static_cast<int>(poses.size());
        const std::size_t n = m.vertices_.size();
        for (std::size_t v = 0; v < n; ++v) {
            vertices.push_back(matrix.MultiplyPoint3x4(m.vertices_[v]));
            // A source without a channel that the result carries gets filler values here and
            // below. Skipping it would leave the channel shorter than the vertex list.
            if (hasNormals)
                normals.push_back(m.normals_.empty() ? Vector3::zero
                                                     : normalMatrix.MultiplyVector(m.normals_[v]).normalized());
            if (hasTangents) {
                Vector4 t = m.tangents_.empty() ? Vector4(1.0f, 0.0f, 0.0f, 1.0f) : m.tangents_[v];
                Vector3 dir = matrix.MultiplyVector(Vector3(t.x, t.y, t.z)).normalized();
                tangents.emplace_back(dir.x, dir.y, dir.z, t.w);
            }
            if (hasColors) colors.push_back(m.colors_.empty() ? Color::white : m.colors_[v]);
            for (int c = 0; c < 4; ++c) {
                if (!hasUv[c]) continue;
                Vector2 uv = m.uvs_[c].empty() ? Vector2::zero : m.uvs_[c][v];
                // Only the second uv channel is moved into its place in the lightmap. With scale
                // 0.25, 0.25 and offset 0.5, 0 the uv (0.5, 0.5) becomes (0.625, 0.125).
                if (c == 1 && hasLightmapData) {
                    const Vector4 s = part->lightmapScaleOffset;
                    uv = Vector2(uv.x * s.x + s.z, uv.y * s.y + s.w);
                }
                uvs[c].push_back(uv);
            }
            if (allBones) {
                // The bind poses are appended part by part, so bone indices shift by those already
                // there: with 20 poses before this part, bone 3 becomes 23. A skeleton shared by
                // two parts appears twice.
                BoneWeight w = m.boneWeights_[v];
                w.boneIndex0 += boneBase;
                w.boneIndex1 += boneBase;
                w.boneIndex2 += boneBase;
                w.boneIndex3 += boneBase;
                bones.push_back(w);
            }
        }
        if (allBones) poses.insert(poses.end(), m.bindposes_.begin(), m.bindposes_.end());

        const SubMesh& source = m.subMeshes_[static_cast<std::size_t>(part->subMeshIndex)];
        if (!mergeSubMeshes) subMeshes.push_back({{}, source.topology, 0});
        // This is the single shared sub-mesh when merging, or else the one just added for this
        // part.
        SubMesh& target = subMeshes.back();
        const bool triangles = source.topology == MeshTopology::Triangles;
        for (std::size_t i = 0; i < source.indices.size(); ++i) {
            // When the matrix mirrors, k swaps the second and third corner of each triangle:
            // outputs 3, 4, 5 read source positions 3, 5, 4.
            std::size_t k = i;
            // A mirroring matrix turns the faces inside out unless the winding is reversed.
            if (mirrored && triangles) k = i - i % 3 + (i % 3 == 1 ? 2 : i % 3 == 2 ? 1 : 0);
            // The source's baseVertex is folded into the index: index 2 with baseVertex 4, after
            // 24 earlier vertices, becomes 30.
            target.indices.push_back(source.indices[k] + source.baseVertex + base);
        }
    }

    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    tangents_ = std::move(tangents);
    colors_ = std::move(colors);
    for (int c = 0; c < 4; ++c) uvs_[c] = std::move(uvs[c]);
    boneWeights_ = std::move(bones);
    bindposes_ = std::move(poses);
    subMeshes_ = std::move(subMeshes);
    // The old blend shapes hold deltas for the previous vertices, so they can't stay. Those of the
    // sources are not carried over.
    blendShapes_.clear();
    RecalculateBounds();
}

}  // namespace engine

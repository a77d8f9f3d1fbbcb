// The rebuild after the collapse passes and the unused-vertex removal. Removals compact the lists
// through a remap table in one pass instead of shifting them entry by entry; the results are the
// same as removing one entry at a time.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/math/Mathf.h"
#include "meshtools/extensions/Vector3Extensions.h"
#include "meshtools/simplify/MeshSimplifier.h"

namespace meshtools {

using engine::BoneWeight;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

// Null and empty both pass as an absent channel. RemoveUnusedVerticesIn makes this check on every
// channel before it writes to one, so a throw here leaves the caller's lists as they were.
template <class T>
void CheckChannel(const std::vector<T>* channel, std::size_t count, const char* name) {
    if (channel && !channel->empty() && channel->size() != count)
        throw std::out_of_range(std::string("MeshSimplifier.RemoveUnusedVertices: the ") + name +
                                " list does not have one element per vertex.");
}

// Moves the kept elements to the front in place. newIndex counts up over the kept vertices, so a
// target slot is never above v and the write lands only on an element already moved or dropped.
// With newIndex {0, -1, 1} element 2 goes to slot 1 and the list is cut to 2.
template <class T>
void Compact(std::vector<T>* channel, const std::vector<int>& newIndex, int kept) {
    if (!channel || channel->empty()) return;
    std::vector<T>& c = *channel;
    for (std::size_t v = 0; v < newIndex.size(); ++v)
        if (newIndex[v] >= 0) c[newIndex[v]] = std::move(c[v]);
    c.resize(kept);
}

// Keeps the triangles whose flag is set, with their patch entries; every submesh start past a
// dropped triangle's position moves down by 3.
void KeepTriangles(MeshChannels& out, std::vector<int>& patches, std::vector<int>& starts,
                   const std::vector<char>& keep) {
    // keep has one flag per triangle, so out.triangles must hold three indices and patches one
    // entry for each flag. With starts {0, 6, 12} and the second of four triangles dropped,
    // droppedBefore is {0, 0, 1, 1, 1} and the starts become {0, 3, 9}.
    const int count = static_cast<int>(keep.size());
    std::vector<int> droppedBefore(count + 1, 0);
    for (int t = 0; t < count; ++t) droppedBefore[t + 1] = droppedBefore[t] + (keep[t] ? 0 : 1);
    // The starts refer to positions in the old list and need only droppedBefore, so an empty
    // submesh at the end of the list is moved like the others.
    for (int& s : starts) {
        // Triangles at positions below s (3t < s), i.e. t < ceil(s / 3).
        const int below = std::clamp((s + 2) / 3, 0, count);
        s -= 3 * droppedBefore[below];
    }
    // w never passes t, so the copy down overwrites only triangles that have already been read.
    int w = 0;
    for (int t = 0; t < count; ++t) {
        if (!keep[t]) continue;
        for (int k = 0; k < 3; ++k) out.triangles[3 * w + k] = out.triangles[3 * t + k];
        patches[w] = patches[t];
        ++w;
    }
    out.triangles.resize(3 * w);
    patches.resize(w);
}

void RemoveUnusedOf(MeshChannels& m) {
    MeshSimplifier::RemoveUnusedVerticesFlat(m.vertices, &m.normals, &m.uv, &m.uv2, &m.uv3, &m.uv4, &m.colors,
                                             &m.boneWeights, m.triangles);
}

}  // namespace

// All checks come first, then the numbering, then the writes: both throws happen while the
// vertices, channels and indices are still untouched. Each list may appear only once in
// indexLists, because the last loop would otherwise send its indices through the map twice.
void MeshSimplifier::RemoveUnusedVerticesIn(std::vector<Vector3>& vertices, std::vector<Vector3>* normals,
                                            std::vector<Vector2>* uv, std::vector<Vector2>* uv2,
                                            std::vector<Vector2>* uv3, std::vector<Vector2>* uv4,
                                            std::vector<Color32>* colors, std::vector<BoneWeight>* boneWeights,
                                            std::span<std::vector<int>* const> indexLists) {
    const std::size_t count = vertices.size();
    CheckChannel(normals, count, "normals");
    CheckChannel(uv, count, "uv");
    CheckChannel(uv2, count, "uv2");
    CheckChannel(uv3, count, "uv3");
    CheckChannel(uv4, count, "uv4");
    CheckChannel(colors, count, "colors");
    CheckChannel(boneWeights, count, "bone weights");
    // One set of flags serves all the lists, so a vertex stays if a single submesh or material
    // still names it.
    std::vector<char> used(count, 0);
    for (const std::vector<int>* list : indexLists) {
        if (!list) throw std::out_of_range("MeshSimplifier.RemoveUnusedVertices: an index list is missing.");
        for (int i : *list) {
            if (i < 0 || static_cast<std::size_t>(i) >= count)
                throw std::out_of_range("MeshSimplifier.RemoveUnusedVertices: index " + std::to_string(i) +
                                        " is outside the " + std::to_string(count) + " vertices.");
            used[i] = 1;
        }
    }
    // Kept vertices are numbered in their old order. If indices name only vertices 0 and 2 of
    // three, the map is {0, -1, 1} and kept is 2. Without any index kept is 0 and every channel is
    // emptied.
    std::vector<int> newIndex(count, -1);
    int kept = 0;
    for (std::size_t v = 0; v < count; ++v)
        if (used[v]) newIndex[v] = kept++;
    // With every vertex used the map is the identity, so neither channels nor indices would
    // change.
    if (static_cast<std::size_t>(kept) == count) return;
    Compact(&vertices, newIndex, kept);
    Compact(normals, newIndex, kept);
    Compact(uv, newIndex, kept);
    Compact(uv2, newIndex, kept);
    Compact(uv3, newIndex, kept);
    Compact(uv4, newIndex, kept);
    Compact(colors, newIndex, kept);
    Compact(boneWeights, newIndex, kept);
    // Every index was flagged as used above, so the map gives no -1 here.
    for (std::vector<int>* list : indexLists)
        for (int& i : *list) i = newIndex[i];
}

void MeshSimplifier::RemoveUnusedVerticesFlat(std::vector<Vector3>& vertices, std::vector<Vector3>* normals,
                                              std::vector<Vector2>* uv, std::vector<Vector2>* uv2,
                                              std::vector<Vector2>* uv3, std::vector<Vector2>* uv4,
                                              std::vector<Color32>* colors, std::vector<BoneWeight>* boneWeights,
                                              std::vector<int>& indices) {
    std::vector<int>* lists[] = {&indices};
    RemoveUnusedVerticesIn(vertices, normals, uv, uv2, uv3, uv4, colors, boneWeights, lists);
}

void MeshSimplifier::RemoveUnusedVertices(std::vector<Vector3>& vertices, std::vector<Vector3>* normals,
                                          std::vector<Vector2>* uv, std::vector<Vector2>* uv2,
                                          std::vector<Vector2>* uv3, std::vector<Vector2>* uv4,
                                          std::vector<Color32>* colors, std::vector<BoneWeight>* boneWeights,
                                          std::vector<std::vector<int>>& indexLists) {
    // Pointers, so that the renumbering reaches the caller's own lists; they hold because the
    // outer vector is not resized during the call.
    std::vector<std::vector<int>*> lists;
    for (std::vector<int>& list : indexLists) lists.push_back(&list);
    RemoveUnusedVerticesIn(vertices, normals, uv, uv2, uv3, uv4, colors, boneWeights, lists);
}

MeshChannels MeshSimplifier::BuildVertexLists(const MeshChannels& source, const CollapseState& state,
                                              std::vector<int>& newIndex) {
    // An empty channel gives false as well, so the loop below never reads its element map, which
    // is empty too.
    auto anyUv = [](const std::vector<Vector2>& c) {
        for (const Vector2& e : c)
            if (e.x != 0.0f || e.y != 0.0f) return true;
        return false;
    };
    // Alpha is not looked at: colours that are all (0, 0, 0) with differing alpha still count as
    // absent.
    bool anyColor = false;
    for (const Color32& c : source.colors)
        if (c.r != 0 || c.g != 0 || c.b != 0) {
            anyColor = true;
            break;
        }
    const bool hasNormals = !source.normals.empty();
    const bool hasUv[4] = {anyUv(source.uv), anyUv(source.uv2), anyUv(source.uv3), anyUv(source.uv4)};
    const bool hasBones = !source.boneWeights.empty();
    const std::vector<Vector2>* inUv[4] = {&source.uv, &source.uv2, &source.uv3, &source.uv4};
    const std::vector<int>* uvOf[4] = {&state.uvOf, &state.uv2Of, &state.uv3Of, &state.uv4Of};

    MeshChannels out;
    std::vector<Vector2>* outUv[4] = {&out.uv, &out.uv2, &out.uv3, &out.uv4};
    const int n = static_cast<int>(source.vertices.size());
    newIndex.assign(n, -1);
    int next = 0;
    for (int v = 0; v < n; ++v) {
        // Survivors keep their source order. removed {0, 1, 0} gives newIndex {0, -1, 1}.
        if (state.removed[v]) continue;
        newIndex[v] = next++;
        // Read from the source and not from out, so the element may belong to a vertex that was
        // itself removed. Positions, uvs and colours follow the redirection, while normals and
        // bone weights stay the vertex's own.
        out.vertices.push_back(source.vertices[state.positionOf[v]]);
        if (hasNormals) out.normals.push_back(source.normals[v]);
        for (int c = 0; c < 4; ++c)
            if (hasUv[c]) outUv[c]->push_back((*inUv[c])[(*uvOf[c])[v]]);
        if (anyColor) out.colors.push_back(source.colors[state.colorOf[v]]);
        if (hasBones) out.boneWeights.push_back(source.boneWeights[v]);
    }
    return out;
}

void MeshSimplifier::BuildTriangles(std::span<const int> triangles, std::span<const int> patchOf,
                                    std::span<const int> newIndex, std::vector<int>& submeshStarts, MeshChannels& out,
                                    std::vector<int>& outPatches) {
    // patchOf is indexed by the old triangle number, outPatches by the new one; both lists grow
    // together, which the later steps rely on.
    const int count = static_cast<int>(triangles.size() / 3);
    std::vector<char> set(submeshStarts.size(), 0);
    std::vector<int> starts(submeshStarts.size(), 0);
    out.triangles.clear();
    outPatches.clear();
    for (int t = 0; t < count; ++t) {
        // Noted before the triangle is tested, so a submesh whose first triangle is dropped starts
        // at the next one written. Submeshes that share a start all get the same new one.
        for (std::size_t s = 0; s < submeshStarts.size(); ++s)
            if (!set[s] && submeshStarts[s] == 3 * t) {
                starts[s] = static_cast<int>(out.triangles.size());
                set[s] = 1;
            }
        const int a = newIndex[triangles[3 * t]];
        const int b = newIndex[triangles[3 * t + 1]];
        const int c = newIndex[triangles[3 * t + 2]];
        // A collapse writes the target over the source corner, so a triangle that held both now
        // names one vertex twice and goes here.
        if (a < 0 || b < 0 || c < 0 || a == b || b == c || a == c) continue;
        out.triangles.insert(out.triangles.end(), {a, b, c});
        outPatches.push_back(patchOf[t]);
    }
    // A start at the end of the old list meets no triangle in the loop and moves to the end of the
    // new list. Four triangles with starts {0, 6, 12} and the second dropped give {0, 3, 9}.
    for (std::size_t s = 0; s < submeshStarts.size(); ++s)
        submeshStarts[s] = set[s] ? starts[s] : static_cast<int>(out.triangles.size());
}

void MeshSimplifier::RemoveZeroAreaTriangles(MeshChannels& out, std::vector<int>& outPatches,
                                             std::vector<int>& submeshStarts) {
    const int count = static_cast<int>(out.triangles.size() / 3);
    // Flags begin at 0, so the continue below drops the triangle.
    std::vector<char> keep(count, 0);
    for (int t = 0; t < count; ++t) {
        const Vector3 a = out.vertices[out.triangles[3 * t]], b = out.vertices[out.triangles[3 * t + 1]],
                      c = out.vertices[out.triangles[3 * t + 2]];
        // Coincident corners: the area formula's rounding need not give exactly 0 for them.
        if (Vector3Extensions::ExactlyEquals(a, b) || Vector3Extensions::ExactlyEquals(b, c) ||
            Vector3Extensions::ExactlyEquals(a, c))
            continue;
        const float area = TriangleArea(a, b, c);
        // A NaN area fails the comparison with 0, hence the separate test that keeps it.
        keep[t] = area > 0.0f || std::isnan(area);
    }
    KeepTriangles(out, outPatches, submeshStarts, keep);
    // This renumbers the vertices, so the newIndex from BuildVertexLists no longer fits out after
    // this step.
    RemoveUnusedOf(out);
}

void MeshSimplifier::RemoveSmallPatches(MeshChannels& out, std::vector<int>& outPatches,
                                        std::vector<int>& submeshStarts, Vector3 invSize, float quality,
                                        float patchRemoval) {
    // Written as a negation so that NaN also turns the step off.
    if (!(patchRemoval > 0.0f)) return;
    // The power lowers the limit further for small qualities and meets the linear part at 1:
    // quality 1 gives 0.3 and then about 0.164, quality 4 gives 1.2 unchanged.
    float l = quality * 0.3f;
    if (l < 1.0f) l = std::pow(l, 1.5f);
    const int count = static_cast<int>(out.triangles.size() / 3);
    struct Group {
        float area = 0.0f;
        int count = 0;
    };
    std::vector<Group> groups;
    std::vector<int> groupOf(count);
    std::unordered_map<int, int> byPatch;
    float total = 0.0f;
    for (int t = 0; t < count; ++t) {
        int g;
        const int patch = outPatches[t];
        // A triangle without a patch skips the lookup and forms a group of its own, so such
        // triangles are judged one by one.
        auto found = patch >= 0 ? byPatch.find(patch) : byPatch.end();
        if (found != byPatch.end()) {
            g = found->second;
        } else {
            g = static_cast<int>(groups.size());
            groups.emplace_back();
            if (patch >= 0) byPatch.emplace(patch, g);
        }
        groupOf[t] = g;
        // Areas are taken after scaling by invSize, so the measure does not depend on the units of
        // the mesh.
        const float area =
            TriangleArea(Vector3Extensions::MultiplyComponents(out.vertices[out.triangles[3 * t]], invSize),
                         Vector3Extensions::MultiplyComponents(out.vertices[out.triangles[3 * t + 1]], invSize),
                         Vector3Extensions::MultiplyComponents(out.vertices[out.triangles[3 * t + 2]], invSize));
        groups[g].area += area;
        groups[g].count += 1;
        total += area;
    }
    const float limit = engine::Mathf::Clamp(patchRemoval, 0.0f, 5.0f) * 0.0028f * l;
    std::vector<char> dropGroup(groups.size(), 0);
    bool any = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The share of the total area, lowered for patches of many triangles. With quality 1 and
        // patchRemoval 1 the limit is about 0.00046: a share of 0.001 stays with 8 triangles
        // (about 0.0005) and goes with 27 (about 0.00034). A total of 0 gives NaN, which is below
        // no limit, so nothing is dropped.
        const float measure = groups[g].area / std::pow(static_cast<float>(groups[g].count), 0.33f) / total;
        if (measure < limit) dropGroup[g] = any = 1;
    }
    if (!any) return;
    std::vector<char> keep(count);
    for (int t = 0; t < count; ++t) keep[t] = !dropGroup[groupOf[t]];
    // The vertices of dropped patches are still in out afterwards; Rebuild removes them in its
    // last step.
    KeepTriangles(out, outPatches, submeshStarts, keep);
}

MeshChannels MeshSimplifier::Rebuild(const MeshChannels& source, const CollapseState& state,
                                     std::vector<int>& submeshStarts, Vector3 invSize, float quality,
                                     float patchRemoval) {
    return Rebuild(source, source.triangles, state, submeshStarts, invSize, quality, patchRemoval);
}

MeshChannels MeshSimplifier::Rebuild(const MeshChannels& source, std::span<const int> triangles,
                                     const CollapseState& state, std::vector<int>& submeshStarts, Vector3 invSize,
                                     float quality, float patchRemoval) {
    // The order matters: BuildTriangles needs the finished newIndex, and the zero-area triangles
    // must be gone before RemoveSmallPatches, or they would raise the triangle counts of their
    // patches.
    std::vector<int> newIndex;
    MeshChannels out = BuildVertexLists(source, state, newIndex);
    std::vector<int> patches;
    BuildTriangles(triangles, state.patchOf, newIndex, submeshStarts, out, patches);
    RemoveZeroAreaTriangles(out, patches, submeshStarts);
    RemoveSmallPatches(out, patches, submeshStarts, invSize, quality, patchRemoval);
    RemoveUnusedOf(out);
    return out;
}

}  // namespace meshtools

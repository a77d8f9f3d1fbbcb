/*
 * Bakes the world placement of an object's active child meshes into one vertex list and shows the
 * result on the object itself. Combine is the entry point: it lists the filters, counts their
 * vertices and hands the entries to BuildCombinedMesh or, above the limit, the filters to
 * SplitInHalves, which runs Combine again on two new objects. The object's own filter stands first
 * in the list, so loops over filters start at 1. Combine can destroy its combiner or the whole
 * object, so a caller must not count on either afterwards.
 */
#include "meshtools/extensions/MeshCombiner.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/MeshToolsTexts.h"

namespace meshtools {

using engine::CombineInstance;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::Vector4;

// Makes these fields and methods reachable by name through reflection; the CombineFinished
// delegate is not among them.
void MeshCombiner::Describe(engine::reflection::ClassBuilder<MeshCombiner, engine::MonoBehaviour>& c) {
    c.field("sendFinishedCallback", &MeshCombiner::sendFinishedCallback);
    c.field("finishedCallbackData", &MeshCombiner::finishedCallbackData);
    c.method("Combine", &MeshCombiner::Combine);
    c.method("DestroyChildMeshObjects", &MeshCombiner::DestroyChildMeshObjects);
}

void MeshCombiner::Combine() {
    GameObject* own = gameObject();
    engine::MeshFilter* ownFilter = own->GetComponent<engine::MeshFilter>();
    if (!ownFilter) ownFilter = own->AddComponent<engine::MeshFilter>();
    engine::MeshRenderer* ownRenderer = own->GetComponent<engine::MeshRenderer>();
    if (!ownRenderer) ownRenderer = own->AddComponent<engine::MeshRenderer>();

    const std::vector<engine::MeshFilter*> filters = own->GetComponentsInChildren<engine::MeshFilter>(false);
    // The count includes the own filter, so 2 means a single child mesh and nothing to merge. The
    // combiner removes itself, and the return must follow at once.
    if (filters.size() == 2) {
        engine::Object::DestroyImmediate(this);
        return;
    }
    if (filters.size() < 2) return;
    GameObject* first = filters[1]->gameObject();
    if (const auto* r = first->GetComponent<engine::MeshRenderer>())
        ownRenderer->setSharedMaterials(r->sharedMaterials());
    else if (const auto* s = first->GetComponent<engine::SkinnedMeshRenderer>())
        ownRenderer->setSharedMaterials(s->sharedMaterials());

    std::vector<CombineInstance> entries;
    int vertexTotal = 0;
    // Starting at 1 also keeps the result of an earlier Combine out of the new mesh.
    for (std::size_t k = 1; k < filters.size(); ++k) {
        CombineInstance entry;
        entry.mesh = filters[k]->sharedMesh();
        entry.transform = filters[k]->transform()->localToWorldMatrix();
        if (entry.mesh) {
            entry.subMeshIndex = entry.mesh->subMeshCount();
            vertexTotal += entry.mesh->vertexCount();
        }
        entries.push_back(entry);
    }
    // Decided before anything is built. The split destroys this object, so nothing may run after
    // it but the return.
    if (vertexTotal > kMaxVertices) {
        SplitInHalves(filters);
        return;
    }
    // This empty mesh stays in place when no child has a mesh and BuildCombinedMesh returns null.
    ownFilter->setSharedMesh(Mesh::Create());
    if (Mesh* mesh = BuildCombinedMesh(entries, vertexTotal)) ownFilter->setSharedMesh(mesh);
    if (sendFinishedCallback && !CombineFinished.empty()) CombineFinished(own, finishedCallbackData);
}

// vertexTotal must be the sum of the vertex counts of the entries with a mesh: it sizes the target
// lists, and a smaller value makes the checked writes throw.
Mesh* MeshCombiner::BuildCombinedMesh(const std::vector<CombineInstance>& entries, int vertexTotal) {
    std::vector<CombineInstance> valid;
    for (const CombineInstance& e : entries)
        if (HasMesh(e)) valid.push_back(e);
    if (valid.empty()) return nullptr;
    std::vector<Vector3> vertices(vertexTotal);
    std::vector<Vector4> tangents(vertexTotal);
    int offset = 0;
    for (const CombineInstance& e : valid)
        TransformVertices(e.mesh->vertexCount(), e.mesh->vertices(), vertices, offset, e.transform);
    // Both passes advance offset through the reference, so it must return to 0 for tangents to
    // line up with their vertices.
    offset = 0;
    for (const CombineInstance& e : valid)
        TransformTangents(e.mesh->vertexCount(), e.mesh->tangents(), tangents, offset, e.transform);

    const int submeshCount = valid[0].subMeshIndex;
    std::vector<std::vector<int>> submeshes(std::max(0, submeshCount));
    for (int j = 0; j < submeshCount; ++j) {
        // Indices shift by the vertices of the meshes before: after a mesh with 4 vertices,
        // triangle 0, 1, 2 becomes 4, 5, 6. The base also grows for a mesh that lacks submesh j,
        // since its vertices are in the list all the same.
        int base = 0;
        for (const CombineInstance& e : valid) {
            // A child with fewer submeshes adds nothing to the higher ones.
            if (j < e.mesh->subMeshCount())
                for (int i : e.mesh->GetTriangles(j)) submeshes[j].push_back(i + base);
            base += e.mesh->vertexCount();
        }
    }
    std::vector<engine::Vector2> uvAll, uv2All;
    std::vector<engine::Color> colorAll;
    for (const CombineInstance& e : valid) {
        const auto& uv = e.mesh->uv();
        const auto& uv2 = e.mesh->uv2();
        const auto& colors = e.mesh->colors();
        uvAll.insert(uvAll.end(), uv.begin(), uv.end());
        uv2All.insert(uv2All.end(), uv2.begin(), uv2.end());
        colorAll.insert(colorAll.end(), colors.begin(), colors.end());
    }

    Mesh* mesh = Mesh::Create(texts::kCombinedMeshName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTangents(std::move(tangents));
    // Vertices and the submesh count have to be set before SetTriangles, which refers to both.
    mesh->setSubMeshCount(static_cast<int>(submeshes.size()));
    mesh->SetUVs(0, std::move(uvAll));  // a partial list is refused by the engine with its own error
    mesh->RecalculateBounds();
    for (std::size_t j = 0; j < submeshes.size(); ++j) mesh->SetTriangles(submeshes[j], static_cast<int>(j));
    // A second UV set or colours are kept only if they cover all vertices. Meshes of 100 and 50
    // vertices with colours on the first alone give 100 entries against 150, so none are set.
    if (static_cast<int>(uv2All.size()) == vertexTotal) mesh->SetUVs(1, std::move(uv2All));
    if (static_cast<int>(colorAll.size()) == vertexTotal) mesh->SetColors(std::move(colorAll));
    // Normals come from the merged triangles, so this has to follow SetTriangles; the children's
    // own normals are not copied.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void MeshCombiner::SplitInHalves(const std::vector<engine::MeshFilter*>& filters) {
    const std::size_t n = filters.size();
    const std::string name = gameObject()->name();
    GameObject* first = GameObject::Create(name);
    GameObject* second = GameObject::Create(name);
    MeshCombiner* firstCombiner = first->AddComponent<MeshCombiner>();
    MeshCombiner* secondCombiner = second->AddComponent<MeshCombiner>();
    // With 5 children n is 6 and half is 2: filters 1 and 2 go to the first object, 3 to 5 to the
    // second. More than one child is certain here, so neither side is empty.
    const std::size_t half = (n - 1) / 2;
    for (std::size_t k = 1; k < n; ++k)
        filters[k]->transform()->SetParent((k - 1 < half ? first : second)->transform(), true);
    // What the meshes leave behind (inactive children, groups, lights, triggers) would go with
    // this object: it goes under the first half, where it was in the world. The halves' combines
    // see none of it, as ours did not.
    std::vector<engine::Ref<engine::Transform>> left;
    // Collected first, because moving children while counting through them would shift the indices
    // and skip some.
    for (int i = 0; i < transform()->childCount(); ++i) left.emplace_back(transform()->GetChild(i));
    for (const engine::Ref<engine::Transform>& t : left)
        if (engine::Transform* child = t.get()) child->SetParent(first->transform(), true);
    // A half still over the limit splits again. This ends because each half has fewer child meshes
    // than before and Combine stops at one.
    firstCombiner->Combine();
    secondCombiner->Combine();
    // Goes with its object; nothing of this combiner may be touched after.
    engine::Object::DestroyImmediate(gameObject());
}

void MeshCombiner::DestroyChildMeshObjects() {
    // Destroying one object takes nested children with it, so Refs are held and asked again before
    // each use.
    std::vector<engine::Ref<engine::MeshFilter>> filters;
    for (engine::MeshFilter* f : gameObject()->GetComponentsInChildren<engine::MeshFilter>(false)) filters.emplace_back(f);
    for (std::size_t k = 1; k < filters.size(); ++k)
        if (engine::MeshFilter* f = filters[k].get()) engine::Object::DestroyImmediate(f->gameObject());
}

void MeshCombiner::TransformVertices(int vertexCount, const std::vector<Vector3>& source, std::vector<Vector3>& target,
                                     int& offset, const engine::Matrix4x4& matrix) {
    // A source list shorter than vertexCount leaves the rest of its range at default values, while
    // offset still moves by the full count so the next mesh starts in the right place.
    for (int i = 0; i < vertexCount && i < static_cast<int>(source.size()); ++i)
        target.at(offset + i) = matrix.MultiplyPoint(source[i]);
    offset += vertexCount;
}

void MeshCombiner::TransformTangents(int vertexCount, const std::vector<Vector4>& source, std::vector<Vector4>& target,
                                     int& offset, const engine::Matrix4x4& matrix) {
    for (int i = 0; i < vertexCount && i < static_cast<int>(source.size()); ++i) {
        // A direction takes rotation and scale but no translation, and is brought back to length 1
        // afterwards. The w part is a sign, not a coordinate, and is copied unchanged.
        const Vector3 t = matrix.MultiplyVector({source[i].x, source[i].y, source[i].z}).normalized();
        target.at(offset + i) = Vector4{t.x, t.y, t.z, source[i].w};
    }
    offset += vertexCount;
}

}  // namespace meshtools

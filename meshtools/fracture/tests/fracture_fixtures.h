#pragma once
// Small meshes and checks shared by the fracture tests.

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/MeshFracture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace meshtools::testing {

// The engine's unit cube (24 vertices, normals, tangents, uvs), as a mesh of its own.
inline engine::Mesh* Cube(engine::Vector3 scale = engine::Vector3::one) {
    engine::Mesh* mesh = engine::Mesh::Create("TestCube");
    const engine::Mesh* source = engine::PrimitiveMesh(engine::PrimitiveType::Cube);
    std::vector<engine::Vector3> vertices = source->vertices();
    for (engine::Vector3& v : vertices) v = engine::Vector3::Scale(v, scale);
    mesh->SetVertices(vertices);
    mesh->setTriangles(source->triangles());
    mesh->SetNormals(source->normals());
    mesh->SetTangents(source->tangents());
    mesh->SetUVs(0, source->uv());
    mesh->RecalculateBounds();
    return mesh;
}

// A breakable unit box of mass 6 without gravity: mesh, renderer, collider, body, uv mapper, fracture.
inline MeshFracture* BreakableBox(std::string name = "Box", engine::Mesh* mesh = nullptr,
                                  HullKind kind = HullKind::Soup) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name));
    go->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh ? mesh : Cube());
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->setMass(6.0f);
    body->setUseGravity(false);
    go->AddComponent<FittedUvMapper>();
    auto* fracture = go->AddComponent<MeshFracture>();
    fracture->hullKind = kind;
    return fracture;
}

// Intact fracture components whose objects are not on their way out.
inline std::vector<MeshFracture*> LiveFractures() {
    std::vector<MeshFracture*> out;
    for (MeshFracture* f : engine::Object::FindObjectsOfType<MeshFracture>())
        if (f->isIntact() && !f->isDestroyed() && !f->gameObject()->isDestroyed()) out.push_back(f);
    return out;
}

// A mesh of the given corners with recalculated normals and tangents and uv (x, z + y).
inline engine::Mesh* FlatShadedMesh(const char* name, const std::vector<engine::Vector3>& vertices,
                                    const std::vector<int>& triangles) {
    engine::Mesh* mesh = engine::Mesh::Create(name);
    mesh->SetVertices(vertices);
    mesh->setTriangles(triangles);
    mesh->RecalculateNormals();
    std::vector<engine::Vector2> uv;
    for (const engine::Vector3& v : vertices) uv.emplace_back(v.x, v.z + v.y);
    mesh->SetUVs(0, uv);
    mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return mesh;
}

// A closed square ring about y: outer half-width 1, hole half-width 0.5, height 1 (y -0.5 to 0.5).
// Flat-shaded like the cube, so it carries normals, tangents and uvs.
inline engine::Mesh* Ring() {
    using engine::Vector3;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        // Clockwise seen from `facing`, as the engine draws front faces.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), facing) > 0.0f)
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    };
    const float r[2] = {1.0f, 0.5f};
    const Vector3 corners[4] = {{1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}};
    for (int k = 0; k < 4; ++k) {
        const Vector3 c0 = corners[k], c1 = corners[(k + 1) % 4];
        const Vector3 outward = (c0 + c1) * 0.5f;
        for (int w = 0; w < 2; ++w) {
            const Vector3 p0 = c0 * r[w], p1 = c1 * r[w];
            quad(p0 + Vector3(0, -0.5f, 0), p1 + Vector3(0, -0.5f, 0), p1 + Vector3(0, 0.5f, 0),
                 p0 + Vector3(0, 0.5f, 0), w == 0 ? outward : -outward);
        }
        for (float y : {0.5f, -0.5f}) {
            const Vector3 h(0, y, 0);
            quad(c0 * r[0] + h, c1 * r[0] + h, c1 * r[1] + h, c0 * r[1] + h, Vector3(0, y, 0));
        }
    }
    return FlatShadedMesh("TestRing", vertices, triangles);
}

// Positions rounded to a grid, so that seam vertices and cut points compare as one.
using PositionKey = std::tuple<long, long, long>;
inline PositionKey KeyOf(engine::Vector3 p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Every undirected edge between positions used by exactly two triangles (zero-length ones skipped).
inline bool IsClosed(const engine::Mesh& mesh) {
    const std::vector<engine::Vector3>& v = mesh.vertices();
    const std::vector<int> t = mesh.triangles();
    std::map<std::pair<PositionKey, PositionKey>, int> uses;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            PositionKey a = KeyOf(v[static_cast<std::size_t>(t[i + static_cast<std::size_t>(k)])]);
            PositionKey b = KeyOf(v[static_cast<std::size_t>(t[i + static_cast<std::size_t>((k + 1) % 3)])]);
            if (a == b) continue;
            if (b < a) std::swap(a, b);
            ++uses[{a, b}];
        }
    if (uses.empty()) return false;
    for (const auto& [edge, count] : uses)
        if (count != 2) return false;
    return true;
}

inline float ExtentAlong(const engine::Mesh& mesh, engine::Vector3 axis) {
    float low = INFINITY, high = -INFINITY;
    for (const engine::Vector3& v : mesh.vertices()) {
        low = std::fmin(low, engine::Vector3::Dot(v, axis));
        high = std::fmax(high, engine::Vector3::Dot(v, axis));
    }
    return high - low;
}

// Signed volume of a closed mesh (engine winding: clockwise seen from outside).
inline float Volume(const engine::Mesh& mesh) {
    const std::vector<engine::Vector3>& v = mesh.vertices();
    const std::vector<int> t = mesh.triangles();
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += engine::Vector3::Dot(v[static_cast<std::size_t>(t[i])],
                                    engine::Vector3::Cross(v[static_cast<std::size_t>(t[i + 1])],
                                                           v[static_cast<std::size_t>(t[i + 2])]));
    return sum / 6.0f;
}

}  // namespace meshtools::testing

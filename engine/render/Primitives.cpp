/*
 * Builds the six primitive meshes in code and makes game objects that use them. Each shape
 * function fills a Builder, whose build() turns the arrays into a Mesh; the round shapes share
 * lathe(), which spins a profile about the y axis. PrimitiveMesh() keeps each built mesh in a
 * static slot, so objects of one type share it. CreatePrimitive() joins mesh, collider and
 * renderer on a new object.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// The three vertex arrays grow together in vertex(), so an index is valid in all of them and
// build() passes channels of equal length, which the Mesh setters insist on.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int vertex(Vector3 p, Vector3 n, Vector2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    // Wound so that the face looks toward `facing` (clockwise seen from there, as the engine draws).
    void triangle(int a, int b, int c, Vector3 facing) {
        // A negative dot product means the corners are wound for the opposite side, and swapping
        // two of them turns the triangle over. Callers may list corners in either direction, but
        // the vertices must already be added.
        const Vector3 n = Vector3::Cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                                         vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
        if (Vector3::Dot(n, facing) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    void quad(int a, int b, int c, int d, Vector3 facing) {
        triangle(a, b, c, facing);
        triangle(a, c, d, facing);
    }
    Mesh* build(const char* name) {
        Mesh* mesh = Mesh::Create(name);
        // Positions go first because the other channels must match the vertex count and the
        // indices must refer to existing vertices. Tangents come after the normals and uv they are
        // computed from.
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetUVs(0, uv);
        mesh->setTriangles(triangles);
        mesh->RecalculateTangents();
        mesh->RecalculateBounds();
        return mesh;
    }
};

Mesh* cube() {
    Builder b;
    const std::array<Vector3, 6> normals{Vector3::right, Vector3::left,    Vector3::up,
                                         Vector3::down,  Vector3::forward, Vector3::back};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        // u is chosen so that it is never parallel to n, which would make this product zero. For n
        // = right, u is up and v is forward, so the first corner is (0.5, -0.5, -0.5).
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 c = n * 0.5f;
        const int a = b.vertex(c - u * 0.5f - v * 0.5f, n, {0.0f, 0.0f});
        const int b1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1.0f, 0.0f});
        const int c1 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1.0f, 1.0f});
        const int d = b.vertex(c - u * 0.5f + v * 0.5f, n, {0.0f, 1.0f});
        b.quad(a, b1, c1, d, n);
    }
    return b.build("Cube");
}

// Rings of a surface of revolution about y: radius and height per ring, with their normals.
void lathe(Builder& b, const std::vector<std::pair<float, float>>& profile, const std::vector<Vector2>& normals,
           int segments, float vStart, float vEnd) {
    const int first = static_cast<int>(b.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        const float v =
            rings > 1 ? vStart + (vEnd - vStart) * static_cast<float>(r) / static_cast<float>(rings - 1) : vStart;
        // The last vertex repeats the first one's position, but with u = 1 instead of 0, so the
        // texture does not run backwards across the last strip. Each ring therefore takes segments
        // + 1 indices.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), cz = std::sin(a);
            const auto [radius, height] = profile[static_cast<std::size_t>(r)];
            const Vector2 n = normals[static_cast<std::size_t>(r)];
            b.vertex(Vector3(cx * radius, height, cz * radius), Vector3(cx * n.x, n.y, cz * n.x).normalized(),
                     {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int i0 = first + r * (segments + 1) + s, i1 = i0 + 1;
            const int j0 = i0 + segments + 1, j1 = j0 + 1;
            const Vector3 facing = b.normals[static_cast<std::size_t>(i0)] + b.normals[static_cast<std::size_t>(j1)];
            // Equal neighbours mean the ring has shrunk to a point here. A quad would then include
            // a triangle without area, so a single one is made from the three distinct corners.
            if (b.vertices[static_cast<std::size_t>(i0)] == b.vertices[static_cast<std::size_t>(i1)])
                b.triangle(i0, j1, j0, facing);
            else if (b.vertices[static_cast<std::size_t>(j0)] == b.vertices[static_cast<std::size_t>(j1)])
                b.triangle(i0, i1, j0, facing);
            else
                b.quad(i0, i1, j1, j0, facing);
        }
}

Mesh* sphere() {
    Builder b;
    const int rings = 16, segments = 24;
    std::vector<std::pair<float, float>> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= rings; ++r) {
        // phi climbs from -90 to 90 degrees: ring 0 is the bottom pole, ring 8 the equator with
        // radius 0.5 and height 0, ring 16 the top pole.
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings) - Mathf::PI * 0.5f;
        profile.emplace_back(0.5f * std::cos(phi), 0.5f * std::sin(phi));
        normals.emplace_back(std::cos(phi), std::sin(phi));
    }
    lathe(b, profile, normals, segments, 0.0f, 1.0f);
    return b.build("Sphere");
}

Mesh* capsule() {
    Builder b;
    const int capRings = 8, segments = 24;
    std::vector<std::pair<float, float>> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= capRings; ++r) {  // lower cap, from the bottom pole
        const float phi = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings) - Mathf::PI * 0.5f;
        profile.emplace_back(0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi));
        normals.emplace_back(std::cos(phi), std::sin(phi));
    }
    // The equator appears twice, at heights -0.5 and 0.5, and lathe() joins those two rings into
    // the straight wall. v advances by ring, not by height, so with 18 rings the wall gets 1/17 of
    // the texture.
    for (int r = 0; r <= capRings; ++r) {  // upper cap, from the equator
        const float phi = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
        profile.emplace_back(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi));
        normals.emplace_back(std::cos(phi), std::sin(phi));
    }
    lathe(b, profile, normals, segments, 0.0f, 1.0f);
    return b.build("Capsule");
}

Mesh* cylinder() {
    Builder b;
    const int segments = 24;
    lathe(b, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f)}, segments, 0.0f, 1.0f);
    // The caps add their own vertices because those of the side have normals pointing outward. y
    // serves as both the cap's height and its normal, which works because the half height is 1.
    for (float y : {-1.0f, 1.0f}) {
        const Vector3 n(0.0f, y, 0.0f);
        const int centre = b.vertex(Vector3(0.0f, y, 0.0f), n, {0.5f, 0.5f});
        const int ring = static_cast<int>(b.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            b.vertex(Vector3(0.5f * std::cos(a), y, 0.5f * std::sin(a)), n,
                     {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s) b.triangle(centre, ring + s, ring + s + 1, n);
    }
    return b.build("Cylinder");
}

Mesh* plane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.vertex(Vector3(5.0f - static_cast<float>(x), 0.0f, 5.0f - static_cast<float>(z)), Vector3::up,
                     {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // A row has 11 vertices, so the next row lies 11 further on: the cell x = 3, z = 2 has
            // the corners 25, 26, 37 and 36.
            const int i = z * (cells + 1) + x;
            b.quad(i, i + 1, i + cells + 2, i + cells + 1, Vector3::up);
        }
    return b.build("Plane");
}

Mesh* quad() {
    Builder b;
    const Vector3 n = Vector3::back;
    const int a = b.vertex({-0.5f, -0.5f, 0.0f}, n, {0.0f, 0.0f});
    const int c = b.vertex({0.5f, -0.5f, 0.0f}, n, {1.0f, 0.0f});
    const int d = b.vertex({0.5f, 0.5f, 0.0f}, n, {1.0f, 1.0f});
    const int e = b.vertex({-0.5f, 0.5f, 0.0f}, n, {0.0f, 1.0f});
    b.quad(a, c, d, e, n);
    return b.build("Quad");
}

const char* typeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Cube";
}

}  // namespace

Mesh* PrimitiveMesh(PrimitiveType type) {
    static std::array<Ref<Mesh>, 6> meshes;
    // The enum value is the index, so it must stay within 0 to 5. An empty slot is filled on the
    // next call. Editing the returned mesh changes every object that shares it.
    Ref<Mesh>& slot = meshes[static_cast<std::size_t>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Sphere:
                slot = sphere();
                break;
            case PrimitiveType::Capsule:
                slot = capsule();
                break;
            case PrimitiveType::Cylinder:
                slot = cylinder();
                break;
            case PrimitiveType::Cube:
                slot = cube();
                break;
            case PrimitiveType::Plane:
                slot = plane();
                break;
            case PrimitiveType::Quad:
                slot = quad();
                break;
        }
    }
    return slot.get();
}

Material* DefaultMaterial() {
    static Ref<Material> material;
    if (!material) {
        material = Material::Create(Shader::Find("Standard"));
        material->setName("Default-Material");
    }
    return material.get();
}

GameObject* CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(typeName(type));
    Mesh* mesh = PrimitiveMesh(type);
    // Assigned as the shared mesh so that the first mesh() read copies it. With setMesh() the
    // cached mesh would count as the filter's own, and edits would reach every primitive of this
    // type.
    go->AddComponent<MeshFilter>()->setSharedMesh(mesh);
    switch (type) {
        case PrimitiveType::Cube:
            go->AddComponent<BoxCollider>();
            break;
        case PrimitiveType::Sphere:
            go->AddComponent<SphereCollider>();
            break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: {
            // Both meshes reach from y = -1 to 1 with radius 0.5, which these sizes match. A
            // cylinder's collider thus has rounded ends inside its flat caps.
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->setRadius(0.5f);
            capsule->setHeight(2.0f);
            capsule->setDirection(1);
            break;
        }
        case PrimitiveType::Plane:
        case PrimitiveType::Quad:
            go->AddComponent<MeshCollider>()->setSharedMesh(mesh);
            break;
    }
    go->AddComponent<MeshRenderer>()->setSharedMaterial(DefaultMaterial());
    return go;
}

// The engine:: prefix is needed: inside this member the bare name would find the member itself and
// recurse without end.
GameObject* GameObject::CreatePrimitive(PrimitiveType type) { return engine::CreatePrimitive(type); }

}  // namespace engine

/*
 * Turns scene objects into a list of build sources, each a shape with a transform, and passes the
 * list to NavigationWorld to build the mesh. Sources come either from render meshes and terrains
 * or from colliders, filtered by activity and layer. Primitive colliders are described by a size,
 * meshes and terrains by the object holding their data. Settings are checked before the world sees
 * them.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {

float MaxAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources(int includedLayerMask, NavMeshCollectGeometry geometry,
                                                               int defaultArea) {
    std::vector<NavMeshBuildSource> out;
    if (geometry == NavMeshCollectGeometry::RenderMeshes) {
        // The meshes of mesh filters and the terrains of the scene.
        for (MeshFilter* filter : Object::FindObjectsOfType<MeshFilter>()) {
            GameObject* go = filter->gameObject();
            // Shifting the mask right by the layer leaves that layer's bit lowest: mask 256
            // accepts layer 8, since 256 >> 8 is 1. The & 31 keeps the shift within the width of
            // an int.
            if (!go->activeInHierarchy() || !filter->sharedMesh() || !((includedLayerMask >> (go->layer() & 31)) & 1))
                continue;
            NavMeshBuildSource source;
            source.shape = NavMeshBuildSourceShape::Mesh;
            source.transform = filter->transform()->localToWorldMatrix();
            source.sourceObject = filter->sharedMesh();
            source.area = defaultArea;
            out.push_back(std::move(source));
        }
        for (Terrain* terrain : Object::FindObjectsOfType<Terrain>()) {
            GameObject* go = terrain->gameObject();
            if (!terrain->isActiveAndEnabled() || !terrain->terrainData() ||
                !((includedLayerMask >> (go->layer() & 31)) & 1))
                continue;
            NavMeshBuildSource source;
            source.shape = NavMeshBuildSourceShape::Terrain;
            // Only the position is used; a terrain object's rotation and scale do not reach the
            // source.
            source.transform = Matrix4x4::Translate(terrain->GetPosition());
            source.sourceObject = terrain->terrainData();
            source.area = defaultArea;
            out.push_back(std::move(source));
        }
        return out;
    }
    for (Collider* c : Object::FindObjectsOfType<Collider>()) {
        GameObject* go = c->gameObject();
        if (!c->enabled() || c->isTrigger() || !go->activeInHierarchy()) continue;
        if (!((includedLayerMask >> (go->layer() & 31)) & 1)) continue;
        if (dynamic_cast<CharacterController*>(c)) continue;
        // A body that is not kinematic is moved by the simulation, so its collider would leave a
        // stale shape in the mesh; colliders on kinematic bodies stay in.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic()) continue;
        const Transform* t = c->transform();
        const Vector3 scale = t->lossyScale();
        NavMeshBuildSource source;
        source.area = defaultArea;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            source.shape = NavMeshBuildSourceShape::Box;
            // The centre offset is applied in local space first and then carried to the world. The
            // matrix holds the object's scale, so size stays unscaled.
            source.transform = t->localToWorldMatrix() * Matrix4x4::Translate(box->center());
            source.size = box->size();
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            source.shape = NavMeshBuildSourceShape::Sphere;
            // Here the scale goes into size, so the matrix must have unit scale or it would count
            // twice. Radius 0.5 with scale (1, -3, 2) gives 2 * 0.5 * 3 = 3 on every axis, so the
            // sphere stays round.
            source.transform = Matrix4x4::TRS(t->TransformPoint(sphere->center()), t->rotation(), Vector3::one);
            const float d = 2.0f * std::abs(sphere->radius()) * MaxAbs(scale);
            source.size = Vector3(d, d, d);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            source.shape = NavMeshBuildSourceShape::Capsule;
            const int axis = capsule->direction();
            // The size below puts the capsule's length in y, so one lying along x (0) or z (2) is
            // turned by 90 degrees. Both ends are alike, so the sign of the turn does not matter.
            const Quaternion turn = axis == 0   ? Quaternion::AngleAxis(90.0f, Vector3::forward)
                                    : axis == 2 ? Quaternion::AngleAxis(90.0f, Vector3::right)
                                                : Quaternion::identity;
            source.transform = Matrix4x4::TRS(t->TransformPoint(capsule->center()), t->rotation() * turn, Vector3::one);
            const float d = 2.0f * std::abs(capsule->radius()) * MaxAbs(scale);
            // Height follows the scale of its own axis and goes in y because turn maps y onto that
            // axis: height 2, direction 0 and scale (3, 1, 1) give 6.
            source.size = Vector3(d, std::abs(capsule->height() * scale[axis]), d);
        } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(c)) {
            if (!meshCollider->sharedMesh()) continue;
            source.shape = NavMeshBuildSourceShape::Mesh;
            source.transform = t->localToWorldMatrix();
            source.sourceObject = meshCollider->sharedMesh();
        } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
            if (!terrain->terrainData()) continue;
            source.shape = NavMeshBuildSourceShape::Terrain;
            source.transform = Matrix4x4::Translate(t->position());
            source.sourceObject = terrain->terrainData();
        } else {
            // Other collider types are skipped before push_back, so no source goes out without a
            // shape chosen for it.
            continue;
        }
        out.push_back(std::move(source));
    }
    return out;
}

bool NavMeshBuilder::BuildNavMesh(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                                  Bounds bounds) {
    // The negated tests refuse a NaN radius or height as well as 0 and negative values; a climb of
    // exactly 0 is accepted.
    if (!(settings.agentRadius > 0.0f) || !(settings.agentHeight > 0.0f) || settings.agentClimb < 0.0f) {
        Debug::LogError("NavMeshBuilder: the agent radius and height must be above 0 and the climb not below 0.");
        return false;
    }
    return detail::NavigationWorld::get().build(settings, sources, bounds);
}

bool NavMeshBuilder::BuildNavMeshFromScene(const NavMeshBuildSettings& settings, int includedLayerMask) {
    return BuildNavMesh(settings, CollectSources(includedLayerMask));
}

}  // namespace engine

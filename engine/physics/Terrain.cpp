/*
 * Places a TerrainData in the world by the transform's position alone, turns world positions into
 * the data's normalised coordinates, and finds or creates terrain objects.
 */
#include "engine/physics/Terrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

Vector3 Terrain::GetPosition() const { return transform()->position(); }

float Terrain::SampleHeight(Vector3 worldPosition) const {
    const TerrainData* data = terrainData_.get();
    if (!data) return 0.0f;
    const Vector3 size = data->size();
    const Vector3 local = worldPosition - GetPosition();
    // With a size of 1000, a point 250 from the corner gives 0.25. A size of 0 gives 0 instead of
    // dividing by it.
    const float x = size.x > 0.0f ? local.x / size.x : 0.0f;
    const float z = size.z > 0.0f ? local.z / size.z : 0.0f;
    return data->GetInterpolatedHeight(x, z);
}

Terrain* Terrain::activeTerrain() {
    // With several active terrains, the search order decides which is returned.
    for (Terrain* t : Object::FindObjectsOfType<Terrain>())
        if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

std::vector<Terrain*> Terrain::activeTerrains() {
    std::vector<Terrain*> out;
    for (Terrain* t : Object::FindObjectsOfType<Terrain>())
        if (t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

GameObject* Terrain::CreateTerrainGameObject(TerrainData* data) {
    GameObject* go = GameObject::Create("Terrain");
    go->AddComponent<Terrain>()->setTerrainData(data);
    // Both components get the same data, so the collider matches the terrain.
    go->AddComponent<TerrainCollider>()->setTerrainData(data);
    return go;
}

}  // namespace engine

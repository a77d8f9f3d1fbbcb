/*
 * Breaks an object into fragments that take over its mesh pieces, mass and motion. Start builds
 * the hull to be split unless one was handed over. Shatter makes random planes for Split, which
 * brings them into local space, cuts the hull plane by plane and has CreateFragments clone the
 * object once per piece. Split moves the hull out of the component, so cutting it is a one-time
 * step; the clones carry on with their own pieces.
 */
#include "meshtools/fracture/MeshFracture.h"

#include <cmath>
#include <deque>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/ColorMapper.h"
#include "meshtools/fracture/CutUvMapper.h"
#include "meshtools/fracture/LinkedHull.h"
#include "meshtools/fracture/SoupHull.h"

namespace meshtools {

using engine::GameObject;
using engine::Plane;
using engine::Vector3;

// Fields point straight at the members, while the property setters keep generation, limit and cuts
// at 1 or more. A value set as a field can be lower.
void MeshFracture::Describe(engine::reflection::ClassBuilder<MeshFracture, engine::MonoBehaviour>& c) {
    c.field("generation", &MeshFracture::generation);
    c.field("generationLimit", &MeshFracture::generationLimit);
    c.field("cuts", &MeshFracture::cuts);
    c.field("fillCut", &MeshFracture::fillCut);
    c.field("sendPreFractureMessage", &MeshFracture::sendPreFractureMessage);
    c.field("sendPostFractureMessage", &MeshFracture::sendPostFractureMessage);
    c.field("hullKind", &MeshFracture::hullKind);
    c.property("Generation", &MeshFracture::Generation, &MeshFracture::setGeneration);
    c.property("GenerationLimit", &MeshFracture::GenerationLimit, &MeshFracture::setGenerationLimit);
    c.property("Cuts", &MeshFracture::Cuts, &MeshFracture::setCuts);
    c.property("FillCut", &MeshFracture::FillCut, &MeshFracture::setFillCut);
    c.property("SendPreFractureMessage", &MeshFracture::SendPreFractureMessage, &MeshFracture::setSendPreFractureMessage);
    c.property("SendPostFractureMessage", &MeshFracture::SendPostFractureMessage,
               &MeshFracture::setSendPostFractureMessage);
    c.property("HullKind", &MeshFracture::HullKind, &MeshFracture::setHullKind);
    c.property("IsFirstGeneration", &MeshFracture::IsFirstGeneration);
    c.property("IsLastGeneration", &MeshFracture::IsLastGeneration);
    c.method("CalculateCentre", &MeshFracture::CalculateCentre);
    c.method("WorldCentre", &MeshFracture::WorldCentre);
    c.method(kShatterMessage, &MeshFracture::Shatter).parameterNames({"worldPoint"});
    c.method(kSplitMessage, &MeshFracture::Split).parameterNames({"worldPlanes"});
}

// Written by hand because the unique_ptr hull rules out a default copy. A new setting must be
// added here too, or fragments start with its default.
MeshFracture::MeshFracture(const MeshFracture& other)
    : engine::MonoBehaviour(other),
      generation(other.generation),
      generationLimit(other.generationLimit),
      cuts(other.cuts),
      fillCut(other.fillCut),
      sendPreFractureMessage(other.sendPreFractureMessage),
      sendPostFractureMessage(other.sendPostFractureMessage),
      hullKind(other.hullKind) {}

MeshFracture::~MeshFracture() = default;

namespace {

engine::Mesh& SharedMesh(const MeshFracture& fracture) {
    engine::MeshFilter* filter = fracture.GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) throw engine::NullReferenceException(std::string(kMissingMeshError) + "'" + fracture.name() + "'.");
    return *mesh;
}

}  // namespace

void MeshFracture::Start() {
    if (!hull_) {
        const engine::Mesh& mesh = SharedMesh(*this);
        switch (hullKind) {
            // The namespace is needed: inside this class, HullKind alone names the getter.
            case meshtools::HullKind::Soup:
                hull_ = std::make_unique<SoupHull>(mesh);
                break;
            case meshtools::HullKind::Linked:
                // Without the channels the hull stays null, and Split then returns at once.
                if (LinkedHull::HasChannels(mesh))
                    hull_ = std::make_unique<LinkedHull>(mesh);
                else
                    engine::Debug::LogError(std::string(kLinkedHullChannelsError) + "'" + name() + "'.", this);
                break;
        }
    }
    CalculateCentre();
}

void MeshFracture::CalculateCentre() { centre_ = SharedMesh(*this).bounds().center; }

Vector3 MeshFracture::WorldCentre() const { return transform()->TransformPoint(centre_); }

// With the defaults (generation 1, limit 3), fragments get generation 2 and can shatter again;
// their fragments get 3 and refuse. Two planes give at most 4 pieces, so 16 after both rounds.
// Split called directly neither checks nor raises the generation.
void MeshFracture::Shatter(Vector3 worldPoint) {
    if (generation >= generationLimit) return;
    ++generation;
    std::vector<Plane> planes;
    // cuts is a public field and can be negative; cast unchecked, it would ask reserve for a huge
    // size.
    planes.reserve(static_cast<std::size_t>(cuts > 0 ? cuts : 0));
    for (int i = 0; i < cuts; ++i) planes.emplace_back(engine::Random::onUnitSphere(), worldPoint);
    Split(planes);
}

void MeshFracture::Split(const std::vector<Plane>& worldPlanes) {
    // The hull is also null once the pieces are taken, which stops a repeated call from a
    // post-fracture receiver while intact_ is still true.
    if (worldPlanes.empty() || !intact_ || !hull_ || hull_->IsEmpty()) return;
    CutUvMapper* uvMapper = GetComponent<CutUvMapper>();
    ColorMapper* colorMapper = GetComponent<ColorMapper>();
    if (sendPreFractureMessage)
        gameObject()->SendMessage(kPreFractureMessage, engine::reflection::Value(worldPlanes),
                                  engine::SendMessageOptions::DontRequireReceiver);

    // Local planes: the world plane's point nearest the world origin, and its normal scaled as the
    // object's local scale stretches it.
    engine::Transform* t = transform();
    std::vector<std::pair<Vector3, Vector3>> localPlanes;
    localPlanes.reserve(worldPlanes.size());
    for (const Plane& plane : worldPlanes) {
        const Vector3 point = t->InverseTransformPoint(plane.normal * -plane.distance);
        // Going from world to local space, points are divided by the scale but plane normals are
        // multiplied by it. With scale (2,1,1) and no rotation, the world plane x + y = 0 is 2x +
        // y = 0 locally, so (1,1,0) becomes (2,1,0), normalized to about (0.89, 0.45, 0).
        const Vector3 normal = Vector3::Scale(t->InverseTransformDirection(plane.normal), t->localScale()).normalized();
        localPlanes.emplace_back(point, normal);
    }

    std::deque<std::unique_ptr<MeshHull>> pieces;
    pieces.push_back(std::move(hull_));
    for (const auto& [point, normal] : localPlanes) {
        // Counted before the loop, so halves pushed to the back wait for the next plane: 1 piece,
        // then up to 2, then up to 4.
        const std::size_t count = pieces.size();
        for (std::size_t k = 0; k < count; ++k) {
            std::unique_ptr<MeshHull> piece = std::move(pieces.front());
            pieces.pop_front();
            std::unique_ptr<MeshHull> a, b;
            piece->Split(point, normal, fillCut, uvMapper, colorMapper, a, b);
            if (a && !a->IsEmpty()) pieces.push_back(std::move(a));
            if (b && !b->IsEmpty()) pieces.push_back(std::move(b));
        }
    }
    std::vector<std::unique_ptr<MeshHull>> hulls;
    hulls.reserve(pieces.size());
    for (auto& piece : pieces) hulls.push_back(std::move(piece));

    const std::vector<GameObject*> created = CreateFragments(hulls);
    if (sendPostFractureMessage) {
        // Checked references: a receiver may destroy a fragment before the next one reads the list.
        std::vector<engine::Ref<GameObject>> fragments(created.begin(), created.end());
        gameObject()->SendMessage(kPostFractureMessage, engine::reflection::Value(std::move(fragments)),
                                  engine::SendMessageOptions::DontRequireReceiver);
    }
    // The next line still writes to this component, so the code relies on Destroy not freeing it
    // at once.
    engine::Object::Destroy(gameObject());
    intact_ = false;
}

std::vector<GameObject*> MeshFracture::CreateFragments(std::vector<std::unique_ptr<MeshHull>>& hulls) {
    std::vector<engine::Mesh*> meshes;
    std::vector<float> volumes;
    float total = 0.0f;
    // The meshes are made ahead of the clones because each mass share needs the total. Volume here
    // is that of the bounds box, and a null mesh counts as 0.
    for (const auto& h : hulls) {
        engine::Mesh* mesh = h->GetMesh();
        const Vector3 size = mesh ? mesh->bounds().size() : Vector3::zero;
        meshes.push_back(mesh);
        volumes.push_back(size.x * size.y * size.z);
        total += volumes.back();
    }
    // Flat pieces have no volume; their mass is shared equally rather than as 0 / 0.
    const bool byVolume = total > 0.0f && std::isfinite(total);

    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    // Taken off before cloning, so that the clones don't start with the whole mesh.
    if (filter) filter->setSharedMesh(nullptr);
    if (engine::MeshCollider* collider = GetComponent<engine::MeshCollider>()) collider->setSharedMesh(nullptr);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();

    std::vector<GameObject*> fragments;
    fragments.reserve(hulls.size());
    for (std::size_t i = 0; i < hulls.size(); ++i) {
        GameObject* clone = engine::Object::Instantiate(gameObject());
        MeshFracture* fracture = clone->GetComponent<MeshFracture>();
        // Start keeps a hull it finds; without this the clone would build a new one from its mesh.
        if (fracture) fracture->setHull(std::move(hulls[i]));
        if (auto* cloneFilter = clone->GetComponent<engine::MeshFilter>()) cloneFilter->setSharedMesh(meshes[i]);
        if (auto* cloneCollider = clone->GetComponent<engine::MeshCollider>()) cloneCollider->setSharedMesh(meshes[i]);
        engine::Rigidbody* cloneBody = clone->GetComponent<engine::Rigidbody>();
        if (body && cloneBody) {
            // The shares add up to 1: bounds of 2x1x1 and 1x1x1 divide a mass of 6 into 4 and 2.
            const float share = byVolume ? volumes[i] / total : 1.0f / static_cast<float>(hulls.size());
            cloneBody->setMass(share * body->mass());
            if (!cloneBody->isKinematic()) {
                // The velocity at the fragment's own centre of mass includes the spin: at 2 rad/s
                // about z, a piece 1 unit out along x gains 2 along y.
                cloneBody->setVelocity(body->GetPointVelocity(cloneBody->worldCenterOfMass()));
                cloneBody->setAngularVelocity(body->angularVelocity());
            }
        }
        // Must follow setting the filter's mesh; with the mesh still null the lookup throws.
        if (fracture) fracture->CalculateCentre();
        fragments.push_back(clone);
    }
    return fragments;
}

}  // namespace meshtools

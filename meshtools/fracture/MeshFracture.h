#pragma once
// The component on a breakable object: shatters at a point or splits along planes into fragment
// objects, each a clone of the whole object holding one piece's mesh and hull, with the mass
// shared by bounds volume and the motion passed on; the object itself is destroyed. Fragments
// break again until the generation limit. Reached by the engine messages "Shatter" and "Split".
//
// A clone starts intact without a hull; CreateFragments hands it its piece before its Start.

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "meshtools/fracture/MeshHull.h"

namespace engine {
class GameObject;
}

namespace meshtools {

class MeshFracture : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MeshFracture, engine::MonoBehaviour>& c);

    MeshFracture() = default;
    // Settings and generation only: the copy is intact and has no hull.
    MeshFracture(const MeshFracture& other);
    ~MeshFracture() override;

    int generation = 1;
    int generationLimit = 3;
    int cuts = 2;
    bool fillCut = true;
    bool sendPreFractureMessage = false;
    bool sendPostFractureMessage = false;
    meshtools::HullKind hullKind = meshtools::HullKind::Soup;

    int Generation() const noexcept { return generation; }
    void setGeneration(int value) noexcept { generation = value > 1 ? value : 1; }
    int GenerationLimit() const noexcept { return generationLimit; }
    void setGenerationLimit(int value) noexcept { generationLimit = value > 1 ? value : 1; }
    int Cuts() const noexcept { return cuts; }
    void setCuts(int value) noexcept { cuts = value > 1 ? value : 1; }
    bool FillCut() const noexcept { return fillCut; }
    void setFillCut(bool value) noexcept { fillCut = value; }
    bool SendPreFractureMessage() const noexcept { return sendPreFractureMessage; }
    void setSendPreFractureMessage(bool value) noexcept { sendPreFractureMessage = value; }
    bool SendPostFractureMessage() const noexcept { return sendPostFractureMessage; }
    void setSendPostFractureMessage(bool value) noexcept { sendPostFractureMessage = value; }
    meshtools::HullKind HullKind() const noexcept { return hullKind; }
    void setHullKind(meshtools::HullKind value) noexcept { hullKind = value; }
    bool IsFirstGeneration() const noexcept { return generation == 1; }
    bool IsLastGeneration() const noexcept { return generation >= generationLimit; }

    bool isIntact() const noexcept { return intact_; }
    const MeshHull* hull() const noexcept { return hull_.get(); }
    // Hands a piece over; used for fragments, before their Start.
    void setHull(std::unique_ptr<MeshHull> hull) { hull_ = std::move(hull); }
    engine::Vector3 centre() const noexcept { return centre_; }

    void Start() override;
    // The centre of the shared mesh's bounds, in local space.
    void CalculateCentre();
    engine::Vector3 WorldCentre() const;
    // Refused at the generation limit; otherwise raises the generation and cuts with `cuts`
    // random planes through the point.
    void Shatter(engine::Vector3 worldPoint);
    void Split(const std::vector<engine::Plane>& worldPlanes);

private:
    std::vector<engine::GameObject*> CreateFragments(std::vector<std::unique_ptr<MeshHull>>& hulls);

    bool intact_ = true;
    std::unique_ptr<MeshHull> hull_;
    engine::Vector3 centre_;
};

}  // namespace meshtools

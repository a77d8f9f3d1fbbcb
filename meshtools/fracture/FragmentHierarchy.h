#pragma once
// Lets breakable objects live in a hierarchy: at start the object leaves its parent and lets go of
// its children, remembering both; after its fracture the fragment nearest the former parent is put
// back under it and each former child under its nearest fragment, and what stays loose gets a
// rigidbody. Fragments carry a copy, which records the links anew at their own start.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace meshtools {

class MeshFracture;

class FragmentHierarchy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FragmentHierarchy, engine::MonoBehaviour>& c);

    FragmentHierarchy() = default;
    // Settings only: a copy takes its own snapshot at start.
    FragmentHierarchy(const FragmentHierarchy& other);

    bool attachPieceToParent = true;
    float maxPieceToParentDistance = 1.0f;
    bool addRigidbodyToPieces = true;
    bool attachChildrenToPieces = true;
    float maxChildToPieceDistance = 1.0f;
    bool addRigidbodyToChildren = true;

    void Start() override;
    // The post-fracture message of MeshFracture (its sendPostFractureMessage must be on).
    void OnPostFracture(const std::vector<engine::Ref<engine::GameObject>>& fragments);

    // The piece whose world centre is nearest the target's and strictly within maxDistance; ties
    // keep the earlier piece. Null pieces are skipped.
    static MeshFracture* FindClosest(const MeshFracture& target, const std::vector<MeshFracture*>& pieces,
                                     float maxDistance);

    engine::Transform* formerParent() const noexcept { return formerParent_.get(); }
    const std::vector<engine::Ref<engine::Transform>>& formerChildren() const noexcept { return formerChildren_; }

private:
    engine::Ref<engine::Transform> formerParent_;
    std::vector<engine::Ref<engine::Transform>> formerChildren_;
};

}  // namespace meshtools

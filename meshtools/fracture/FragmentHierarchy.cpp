/*
 * Keeps parent and child links sensible when an object breaks apart. Start detaches the object
 * from its parent and children and remembers them. When the post-fracture message arrives with the
 * new fragments, the fragment nearest to the former parent can be attached to it, and each former
 * child can be attached to its nearest fragment. What finds no partner can get a rigid body
 * instead. Start has to run before the message, or there are no relations to restore.
 */
#include "meshtools/fracture/FragmentHierarchy.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/MeshFracture.h"

namespace meshtools {

using engine::GameObject;
using engine::Transform;

void FragmentHierarchy::Describe(engine::reflection::ClassBuilder<FragmentHierarchy, engine::MonoBehaviour>& c) {
    c.field("attachPieceToParent", &FragmentHierarchy::attachPieceToParent);
    c.field("maxPieceToParentDistance", &FragmentHierarchy::maxPieceToParentDistance);
    c.field("addRigidbodyToPieces", &FragmentHierarchy::addRigidbodyToPieces);
    c.field("attachChildrenToPieces", &FragmentHierarchy::attachChildrenToPieces);
    c.field("maxChildToPieceDistance", &FragmentHierarchy::maxChildToPieceDistance);
    c.field("addRigidbodyToChildren", &FragmentHierarchy::addRigidbodyToChildren);
    c.method(kPostFractureMessage, &FragmentHierarchy::OnPostFracture).parameterNames({"fragments"});
}

// The remembered parent and children are not copied; a copy collects its own in Start.
FragmentHierarchy::FragmentHierarchy(const FragmentHierarchy& other)
    : engine::MonoBehaviour(other),
      attachPieceToParent(other.attachPieceToParent),
      maxPieceToParentDistance(other.maxPieceToParentDistance),
      addRigidbodyToPieces(other.addRigidbodyToPieces),
      attachChildrenToPieces(other.attachChildrenToPieces),
      maxChildToPieceDistance(other.maxChildToPieceDistance),
      addRigidbodyToChildren(other.addRigidbodyToChildren) {}

void FragmentHierarchy::Start() {
    Transform* self = transform();
    if (Transform* parent = self->parent()) {
        formerParent_ = parent;
        // The true argument keeps the world placement, so nothing jumps when it is detached.
        self->SetParent(nullptr, true);
    }
    formerChildren_.clear();
    // The list is a copy taken before any detaching, because SetParent changes the object's set of
    // children.
    const std::vector<Transform*> children = self->children();
    for (Transform* child : children) formerChildren_.emplace_back(child);
    for (Transform* child : children) child->SetParent(nullptr, true);
}

namespace {
// A body only where there is none: a second one on an object is refused by the engine.
void EnsureRigidbody(GameObject& object) {
    if (!object.GetComponent<engine::Rigidbody>()) object.AddComponent<engine::Rigidbody>();
}
}  // namespace

void FragmentHierarchy::OnPostFracture(const std::vector<engine::Ref<GameObject>>& fragments) {
    // A fragment gone by now ends the call with the engine's null-reference error.
    std::vector<engine::Ref<MeshFracture>> pieces;
    pieces.reserve(fragments.size());
    // A fragment without a MeshFracture leaves an empty entry here, which the code below skips.
    for (const engine::Ref<GameObject>& fragment : fragments) pieces.emplace_back(fragment->GetComponent<MeshFracture>());
    const std::vector<MeshFracture*> candidates(pieces.begin(), pieces.end());

    // A former parent that has no MeshFracture gets no piece, and in that case the pieces receive
    // no bodies here either.
    if (Transform* parent = formerParent_.get())
        if (MeshFracture* parentFracture = parent->GetComponent<MeshFracture>()) {
            // Stays null when attaching is off or no piece is in range; then every piece qualifies
            // for a body. An attached piece gets none, so that it follows its parent.
            MeshFracture* nearest = nullptr;
            if (attachPieceToParent) {
                nearest = FindClosest(*parentFracture, candidates, maxPieceToParentDistance);
                if (nearest) nearest->transform()->SetParent(parent, true);
            }
            if (addRigidbodyToPieces)
                for (const engine::Ref<MeshFracture>& piece : pieces)
                    if (piece && piece.get() != nearest) EnsureRigidbody(*piece->gameObject());
        }

    for (const engine::Ref<Transform>& childRef : formerChildren_) {
        Transform* child = childRef.operator->();  // a child gone since start ends the call with the null error
        MeshFracture* childFracture = child->GetComponent<MeshFracture>();
        if (!childFracture) continue;
        MeshFracture* best = FindClosest(*childFracture, candidates, maxChildToPieceDistance);
        // With attaching on but no piece in range, the child falls through to the body branch.
        if (attachChildrenToPieces && best)
            child->SetParent(best->transform(), true);
        else if (addRigidbodyToChildren)
            EnsureRigidbody(*child->gameObject());
    }
}

MeshFracture* FragmentHierarchy::FindClosest(const MeshFracture& target, const std::vector<MeshFracture*>& pieces,
                                             float maxDistance) {
    const engine::Vector3 c = target.WorldCentre();
    MeshFracture* best = nullptr;
    float bestDistance = 0.0f;
    for (MeshFracture* piece : pieces) {
        if (!piece) continue;
        const float d2 = (piece->WorldCentre() - c).sqrMagnitude();
        // Compares squared distances, which avoids a root. The limit itself is excluded: with a
        // maximum of 2, a squared distance of 4 fails, and a maximum of 0 matches nothing. On a
        // tie the earlier piece stays.
        if (maxDistance * maxDistance > d2 && (!best || d2 < bestDistance)) {
            best = piece;
            bestDistance = d2;
        }
    }
    return best;
}

}  // namespace meshtools

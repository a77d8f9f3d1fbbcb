/*
 * Walks the scene hierarchy upward to test ancestry and downward to find a transform by name, and
 * converts points between local and world space. The public functions check the starting transform
 * first, so the walks can rely on it. Both finders share FindFirst and differ only in the match
 * they pass in.
 */
#include "meshtools/extensions/TransformExtensions.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace meshtools {

using engine::Transform;

namespace {

const Transform& Checked(const Transform* t, const char* where) {
    if (!t) throw engine::NullReferenceException(std::string("TransformExtensions.") + where + ": the transform is missing.");
    return *t;
}

// A match deep under child 0 wins over child 1 itself, because each subtree is finished before the
// next sibling. Null means that neither t nor anything below it matched.
template <class Match>
Transform* FindFirst(Transform* t, const Match& match) {
    if (match(t->gameObject()->name())) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindFirst(t->GetChild(i), match)) return found;
    return nullptr;
}

}  // namespace

bool TransformExtensions::IsSelfOrDescendantOf(const Transform* t, const Transform* ancestor) {
    Checked(t, "IsSelfOrDescendantOf");
    while (true) {
        // A null ancestor gives false in the end, since t is not null here.
        if (t == ancestor) return true;
        const Transform* parent = t->parent();
        if (!parent || parent == t) return false;
        t = parent;
    }
}

Transform* TransformExtensions::FindDescendant(Transform* t, std::string_view name) {
    Checked(t, "FindDescendant");
    return FindFirst(t, [name](const std::string& n) { return n == name; });
}

Transform* TransformExtensions::FindDescendantContaining(Transform* t, std::optional<std::string_view> part) {
    Checked(t, "FindDescendantContaining");
    if (!part) throw std::invalid_argument("Value cannot be null. Parameter name: value");
    const std::string_view p = *part;
    // Searching for an empty p returns 0, not npos, which is why an empty part matches t at once.
    return FindFirst(t, [p](const std::string& n) { return n.find(p) != std::string::npos; });
}

engine::Vector3 TransformExtensions::LocalToWorld(const Transform* t, engine::Vector3 point) {
    return Checked(t, "LocalToWorld").TransformPoint(point);
}

engine::Vector3 TransformExtensions::WorldToLocal(const Transform* t, engine::Vector3 point) {
    return Checked(t, "WorldToLocal").InverseTransformPoint(point);
}

}  // namespace meshtools

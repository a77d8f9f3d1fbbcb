#pragma once
// Static helpers the whole framework needs: activation, walking up a hierarchy, short type
// names and a text naming the calling code for log messages.

#include <source_location>
#include <string>

namespace engine {
class Component;
class GameObject;
class Transform;
namespace reflection {
class TypeInfo;
}
}  // namespace engine

namespace fp {

class fp_Utility {
public:
    // The object's own active state. A null object does nothing / reads as inactive.
    static void Activate(engine::GameObject* obj, bool activate);
    static bool IsActive(const engine::GameObject* obj);

    // True when `ancestor` is met walking up the parents of `descendant` (never itself).
    static bool IsDescendant(const engine::Transform* descendant, const engine::Transform* ancestor);

    // A transform's parent; any other component's own transform; null for null.
    static engine::Transform* GetParent(const engine::Component* component);

    // Names the calling code for a log message, as "Type.Method" (with namespaces). C++ has no
    // run-time stack walk here, so the text names the code at `where`, which callers default to
    // their own caller; `level` is kept for the callers' sake. With `lastOnly` only the part after
    // the last separator is kept.
    static std::string GetErrorLocation(int level = 1, bool lastOnly = false,
                                        std::source_location where = std::source_location::current());

    // The short conventional name of a built-in type ("float", "string", "Vector3"), else the
    // type's full name.
    static std::string GetTypeAlias(const engine::reflection::TypeInfo& type);
};

}  // namespace fp

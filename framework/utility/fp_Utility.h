#pragma once
// The framework's static toolbox: activation, walking up a hierarchy, short type names and a
// text naming the calling code for log messages; creation and removal of gameplay objects
// through the object pool when one is active; the cursor lock; searches by name; unique ids.

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class Component;
class Object;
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

    // Through the pool manager while one is active and enabled, else the engine's Instantiate.
    // A null prefab logs an error and gives null.
    static engine::Object* Instantiate(engine::Object* prefab, engine::Vector3 position = engine::Vector3::zero,
                                       engine::Quaternion rotation = engine::Quaternion::identity);
    // Through the pool manager while one is active and enabled, else the engine's Destroy.
    // A null object does nothing; a delay that is not finite is refused with an error naming
    // the caller (`where`), and nothing is destroyed.
    static void Destroy(engine::Object* obj, float delay = 0.0f,
                        std::source_location where = std::source_location::current());

    // True exactly when the cursor is locked; setting it also hides the cursor (or shows it).
    static bool LockCursor();
    static void setLockCursor(bool value);

    // Depth first, names compared in lower case (containment with `partial`). An inactive
    // match is passed over unless `includeInactive`, and its own subtree is searched instead.
    static engine::Transform* FindChildByName(const engine::Transform* transform, std::string_view name,
                                              bool includeInactive = false, bool partial = false);
    // The nearest ancestor matching the same way.
    static engine::Transform* FindParentByName(const engine::Transform* transform, std::string_view name,
                                               bool includeInactive = false, bool partial = false);

    // An id in [0, 1000000000) not handed out before (until ClearUniqueIds).
    static int UniqueId();
    static void ClearUniqueIds();
    static std::size_t UsedIdCount();
    // |x * 10000 + y * 1000 + z * 100|, truncated.
    static int PositionToId(engine::Vector3 position);

    // Components of type T on the transform and its active children.
    template <class T>
    static std::vector<T*> GetChildComponentList(const engine::Transform* transform) {
        if (transform == nullptr) return {};
        return transform->gameObject()->template GetComponentsInChildren<T>(false);
    }

    [[deprecated("Please use 'fp_MathUtility.NaNSafeFloat' instead.")]] static float NaNSafeFloat(float value,
                                                                                                  float prev = 0.0f);
    [[deprecated("Please use 'fp_MathUtility.NaNSafeVector2' instead.")]] static engine::Vector2 NaNSafeVector2(
        engine::Vector2 vector, engine::Vector2 prevVector = engine::Vector2::zero);
    [[deprecated("Please use 'fp_MathUtility.NaNSafeVector3' instead.")]] static engine::Vector3 NaNSafeVector3(
        engine::Vector3 vector, engine::Vector3 prevVector = engine::Vector3::zero);
    [[deprecated("Please use 'fp_MathUtility.NaNSafeQuaternion' instead.")]] static engine::Quaternion
    NaNSafeQuaternion(engine::Quaternion quaternion, engine::Quaternion prevQuaternion = engine::Quaternion::identity);
    [[deprecated("Please use 'fp_MathUtility.SnapToZero' instead.")]] static engine::Vector3 SnapToZero(
        engine::Vector3 value, float epsilon = 0.0001f);
    [[deprecated("Please use 'fp_MathUtility.SnapToZero' instead.")]] static float SnapToZero(float value,
                                                                                              float epsilon = 0.0001f);
    [[deprecated("Please use 'fp_MathUtility.ReduceDecimals' instead.")]] static float ReduceDecimals(float value,
                                                                                                      float factor);
    [[deprecated("Please use 'fp_3DUtility.HorizontalVector' instead.")]] static engine::Vector3 HorizontalVector(
        engine::Vector3 value);
    [[deprecated("Please use 'fp_AudioUtility.PlayRandomSound' instead.")]] static void PlayRandomSound(
        engine::AudioSource* audioSource, const std::vector<engine::AudioClip*>& sounds, engine::Vector2 pitchRange);
    [[deprecated("Please use 'fp_AudioUtility.PlayRandomSound' instead.")]] static void PlayRandomSound(
        engine::AudioSource* audioSource, const std::vector<engine::AudioClip*>& sounds);
};

}  // namespace fp

/*
 * Gathers general helpers: creating and destroying objects, searching the transform tree, cursor
 * locking, readable type and function names, and integer ids. Instantiate and Destroy send a
 * global event while a pool manager is enabled and call the engine otherwise, so callers need not
 * know whether a pool exists. The used ids are shared state that a reset hook clears between runs.
 * The numeric and sound functions at the end only forward to the specialised classes.
 */
#include "framework/utility/fp_Utility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextTools.h"
#include "framework/events/fp_GlobalEvent.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_AudioUtility.h"
#include "framework/utility/fp_MathUtility.h"
#include "framework/utility/fp_PoolManager.h"

namespace fp {
namespace {

using engine::reflection::TypeInfo;
using engine::reflection::TypeOf;

constexpr std::string_view kLocationSeparator = " > ";
constexpr std::string_view kLocationJoiner = ".";

// Keyed by address, so a lookup works only because TypeOf yields the same TypeInfo object for a
// type each time. The table is built on the first call.
const std::unordered_map<const TypeInfo*, std::string>& TypeAliases() {
    static const std::unordered_map<const TypeInfo*, std::string> aliases = {
        {&TypeOf<void>(), "void"},
        {&TypeOf<std::uint8_t>(), "byte"},
        {&TypeOf<std::int8_t>(), "sbyte"},
        {&TypeOf<std::int16_t>(), "short"},
        {&TypeOf<std::uint16_t>(), "ushort"},
        {&TypeOf<std::int32_t>(), "int"},
        {&TypeOf<std::uint32_t>(), "uint"},
        {&TypeOf<std::int64_t>(), "long"},
        {&TypeOf<std::uint64_t>(), "ulong"},
        {&TypeOf<float>(), "float"},
        {&TypeOf<double>(), "double"},
        {&TypeOf<long double>(), "decimal"},
        {&TypeOf<engine::Object*>(), "object"},
        {&TypeOf<bool>(), "bool"},
        {&TypeOf<char>(), "char"},
        {&TypeOf<std::string>(), "string"},
        {&TypeOf<engine::Vector2>(), "Vector2"},
        {&TypeOf<engine::Vector3>(), "Vector3"},
        {&TypeOf<engine::Vector4>(), "Vector4"},
    };
    return aliases;
}

// "void fp::Foo::Bar(int) [with ...]" -> type "fp::Foo", method "Bar".
void SplitFunctionName(std::string_view pretty, std::string& type, std::string& method) {
    std::size_t open = pretty.find('(');
    std::string_view head = pretty.substr(0, open == std::string_view::npos ? pretty.size() : open);
    // The qualified name is the last word before the parameter list (templates aside).
    int depth = 0;
    // Ends up just past the last space outside angle brackets: 5 for "void fp::Foo::Bar". The
    // space inside "std::map<int, int>" is skipped because the depth is 1 there.
    std::size_t start = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '<') ++depth;
        if (head[i] == '>') --depth;
        if (head[i] == ' ' && depth == 0) start = i + 1;
    }
    std::string_view qualified = head.substr(start);
    // Keeps the last "::" outside template arguments. In "fp::Foo::Bar" that is index 7, so the
    // type is "fp::Foo" and the method starts at index 9.
    std::size_t sep = std::string_view::npos;
    depth = 0;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
        if (qualified[i] == '<') ++depth;
        if (qualified[i] == '>') --depth;
        if (depth == 0 && qualified[i] == ':' && qualified[i + 1] == ':') sep = i;
    }
    // A function outside any class or namespace has no separator and leaves the type empty.
    if (sep == std::string_view::npos) {
        type.clear();
        method = std::string(qualified);
    } else {
        type = std::string(qualified.substr(0, sep));
        method = std::string(qualified.substr(sep + 2));
    }
}

constexpr int kMaxUniqueId = 1000000000;
constexpr std::string_view kUsedIdsFullWarning =
    "fp_Utility.UniqueId: every id has been handed out; the used ids are cleared and may repeat.";

std::unordered_set<int>& UsedIds() {
    static std::unordered_set<int> ids;
    static bool hooked = false;
    if (!hooked) {
        // Set before the hook is added, so a later call, including the one the hook itself makes,
        // does not register it again.
        hooked = true;
        engine::detail::FrameHooks::AddReset([] { UsedIds().clear(); });
    }
    return ids;
}

// Only the object's name is lowered here, so lowerName must arrive in lower case. Only ASCII
// letters are folded. With partial set, an empty lowerName matches every object.
bool NameMatches(const engine::Transform* t, const std::string& lowerName, bool partial) {
    const std::string own = engine::TextTools::AsciiLower(t->gameObject()->name());
    return partial ? own.find(lowerName) != std::string::npos : own == lowerName;
}

// Searches depth first: a child is tested, then its whole subtree, then the next sibling. If the
// first child has a match below it and the second child matches too, the deeper one under the
// first is returned.
engine::Transform* FindChild(const engine::Transform* transform, const std::string& lowerName, bool includeInactive,
                             bool partial) {
    for (engine::Transform* child : transform->children()) {
        if (NameMatches(child, lowerName, partial) && (includeInactive || child->gameObject()->activeInHierarchy()))
            return child;
        // Reached also for a child that matched by name but was inactive, so being skipped does
        // not end the search below it.
        if (engine::Transform* found = FindChild(child, lowerName, includeInactive, partial)) return found;
    }
    return nullptr;
}

// The pool answers only while it is enabled on an active object (else its events are gone).
bool PoolActive() {
    const fp_PoolManager* pool = fp_PoolManager::Instance();
    return pool != nullptr && pool->isActiveAndEnabled();
}

}  // namespace

void fp_Utility::Activate(engine::GameObject* obj, bool activate) {
    if (obj) obj->SetActive(activate);
}

// Reads the object's own flag, not whether its parents are active too; null counts as inactive.
bool fp_Utility::IsActive(const engine::GameObject* obj) { return obj && obj->activeSelf(); }

// Walks up from the parent, so a transform is not its own descendant. Either argument being null
// gives false.
bool fp_Utility::IsDescendant(const engine::Transform* descendant, const engine::Transform* ancestor) {
    if (!descendant || !ancestor) return false;
    for (const engine::Transform* t = descendant->parent(); t; t = t->parent()) {
        if (t == ancestor) return true;
        // A transform that is its own parent ends the walk here instead of looping for ever.
        if (t->parent() == t) return false;
    }
    return false;
}

// For a Transform this is its parent, null at the root; for another component it is the transform
// of the object it sits on.
engine::Transform* fp_Utility::GetParent(const engine::Component* component) {
    if (!component) return nullptr;
    if (auto* t = dynamic_cast<const engine::Transform*>(component)) return t->parent();
    return component->transform();
}

// Joins the two parts with a dot, so "void fp::Foo::Bar(int)" becomes "fp::Foo.Bar". A function
// without a qualifier gives its bare name.
std::string fp_Utility::GetErrorLocation(int level, bool lastOnly, std::source_location where) {
    std::string type;
    std::string method;
    SplitFunctionName(where.function_name(), type, method);
    std::string text = type.empty() ? method : type + std::string(kLocationJoiner) + method;
    if (lastOnly) {
        const std::size_t at = text.rfind(kLocationSeparator);
        if (at != std::string::npos) return text.substr(at + kLocationSeparator.size());
    }
    return text;
}

// A type outside the alias table keeps its full name.
std::string fp_Utility::GetTypeAlias(const TypeInfo& type) {
    const auto& aliases = TypeAliases();
    if (auto it = aliases.find(&type); it != aliases.end()) return it->second;
    return type.fullName();
}

engine::Object* fp_Utility::Instantiate(engine::Object* prefab, engine::Vector3 position, engine::Quaternion rotation) {
    if (prefab == nullptr) {
        engine::Debug::LogError(GetErrorLocation(1) + ": cannot instantiate a null prefab.");
        return nullptr;
    }
    // The event is sent only when a pool is there to answer it, since the answer is the return
    // value. The pool's own fallback calls the engine directly, so the request does not come back
    // here.
    if (PoolActive())
        return fp_GlobalEventReturn<engine::Object*, engine::Vector3, engine::Quaternion, engine::Object*>::Send(
            fp_PoolManager::kInstantiateEvent, prefab, position, rotation);
    return engine::Object::Instantiate(prefab, position, rotation);
}

void fp_Utility::Destroy(engine::Object* obj, float delay, std::source_location where) {
    if (obj == nullptr) return;
    // Refused with a log entry that names the location passed in, and the object stays alive.
    if (!std::isfinite(delay)) {
        engine::Debug::LogError(GetErrorLocation(1, false, where) + ": cannot destroy '" + obj->name() +
                                "' after a delay of " + engine::NumberFormat::InvariantSingle(delay, "R") +
                                "; it was left as it is.");
        return;
    }
    if (PoolActive()) {
        // The delay travels with the event, and the pool does the waiting.
        fp_GlobalEvent<engine::Object*, float>::Send(fp_PoolManager::kDestroyEvent, obj, delay);
        return;
    }
    engine::Object::Destroy(obj, delay);
}

bool fp_Utility::LockCursor() { return engine::Cursor::lockState() == engine::CursorLockMode::Locked; }

// Visibility and lock state change together: a locked cursor is hidden, a released one is visible.
void fp_Utility::setLockCursor(bool value) {
    engine::Cursor::setVisible(!value);
    engine::Cursor::setLockState(value ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

// The starting transform itself is not tested, only what lies below it. The name is lowered once
// here, as NameMatches requires.
engine::Transform* fp_Utility::FindChildByName(const engine::Transform* transform, std::string_view name,
                                               bool includeInactive, bool partial) {
    if (transform == nullptr) return nullptr;
    return FindChild(transform, engine::TextTools::AsciiLower(name), includeInactive, partial);
}

// Tests the nearest ancestor first and leaves out the starting transform. With includeInactive
// false, an inactive match is passed over and the walk goes on upward.
engine::Transform* fp_Utility::FindParentByName(const engine::Transform* transform, std::string_view name,
                                                bool includeInactive, bool partial) {
    if (transform == nullptr) return nullptr;
    const std::string lowerName = engine::TextTools::AsciiLower(name);
    for (engine::Transform* parent = transform->parent(); parent != nullptr; parent = parent->parent()) {
        if (NameMatches(parent, lowerName, partial) && (includeInactive || parent->gameObject()->activeInHierarchy()))
            return parent;
    }
    return nullptr;
}

// Draws until insert reports a number not used before. The set is checked for being full only
// after a repeat; once it is cleared, the next draw succeeds.
int fp_Utility::UniqueId() {
    auto& used = UsedIds();
    for (;;) {
        const int id = engine::Random::Range(0, kMaxUniqueId);
        if (used.insert(id).second) return id;
        // Works as the full mark because ids run from 0 to kMaxUniqueId - 1, so the set can hold
        // exactly that many.
        if (used.size() >= static_cast<std::size_t>(kMaxUniqueId)) {
            used.clear();
            engine::Debug::LogWarning(kUsedIdsFullWarning);
        }
    }
}

void fp_Utility::ClearUniqueIds() { UsedIds().clear(); }

std::size_t fp_Utility::UsedIdCount() { return UsedIds().size(); }

// Position (1, 2, 3) gives 10000 + 2000 + 300 = 12300. Ids are not unique: (-1, -2, -3) gives the
// same through fabs, and (0, 1, 0) and (0, 0, 10) both give 1000.
int fp_Utility::PositionToId(engine::Vector3 position) {
    const float sum = std::fabs(position.x * 10000.0f + position.y * 1000.0f + position.z * 100.0f);
    // Saturate instead of undefined behaviour for positions far away (and 0 for NaN).
    if (!(sum == sum)) return 0;
    // As a float this constant is 2147483648, so every smaller float fits an int and the cast
    // below is defined. Infinity ends here too.
    if (sum >= 2147483647.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(sum);
}

// From here on the functions hold no logic of their own; a change of behaviour belongs in the
// class they forward to and then reaches its direct callers as well.
float fp_Utility::NaNSafeFloat(float value, float prev) { return fp_MathUtility::NaNSafeFloat(value, prev); }
engine::Vector2 fp_Utility::NaNSafeVector2(engine::Vector2 vector, engine::Vector2 prevVector) {
    return fp_MathUtility::NaNSafeVector2(vector, prevVector);
}
engine::Vector3 fp_Utility::NaNSafeVector3(engine::Vector3 vector, engine::Vector3 prevVector) {
    return fp_MathUtility::NaNSafeVector3(vector, prevVector);
}
engine::Quaternion fp_Utility::NaNSafeQuaternion(engine::Quaternion quaternion, engine::Quaternion prevQuaternion) {
    return fp_MathUtility::NaNSafeQuaternion(quaternion, prevQuaternion);
}
engine::Vector3 fp_Utility::SnapToZero(engine::Vector3 value, float epsilon) {
    return fp_MathUtility::SnapToZero(value, epsilon);
}
float fp_Utility::SnapToZero(float value, float epsilon) { return fp_MathUtility::SnapToZero(value, epsilon); }
float fp_Utility::ReduceDecimals(float value, float factor) { return fp_MathUtility::ReduceDecimals(value, factor); }
engine::Vector3 fp_Utility::HorizontalVector(engine::Vector3 value) { return fp_3DUtility::HorizontalVector(value); }
void fp_Utility::PlayRandomSound(engine::AudioSource* audioSource, const std::vector<engine::AudioClip*>& sounds,
                                 engine::Vector2 pitchRange) {
    fp_AudioUtility::PlayRandomSound(audioSource, sounds, pitchRange);
}
void fp_Utility::PlayRandomSound(engine::AudioSource* audioSource, const std::vector<engine::AudioClip*>& sounds) {
    fp_AudioUtility::PlayRandomSound(audioSource, sounds);
}

}  // namespace fp

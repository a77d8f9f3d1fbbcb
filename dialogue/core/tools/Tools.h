#pragma once
// The dialogue engine's static toolbox: text-to-number conversions with safe defaults, web
// colours, object names, a scene search that also finds inactive objects, broadcasts to every
// scene object, component switching, the cursor and scene loads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/OptionalText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/input/Cursor.h"
#include "engine/math/Color.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {
class Animation;
namespace reflection {
class Value;
}  // namespace reflection
}  // namespace engine

namespace dialogue {

// How SetComponentEnabled changes a flag.
enum class Toggle : int { True = 0, False = 1, Flip = 2 };

class Tools {
public:
    // Limit of the running depth of GameObjectHardFind.
    static constexpr int maxHardFindDepth = 256;
    // Name given to a missing object by GetNameOrDefault.
    static constexpr std::string_view NullObjectName = "(null)";
    // Pattern of one rich-text tag: <b>, </i>, <color=#ff0000ff>, <size=12>, </color> and the like.
    static constexpr std::string_view RichTextTagPattern = R"(</?(?:b|i|u|s|color|size|material|quad)(?:[= ][^<>]*)?>)";

    // An asset GameObject rather than a scene object.
    static bool IsPrefab(const engine::GameObject* gameObject);

    // Hexadecimal text (white space around allowed, no sign or prefix) to a byte. Throws
    // std::invalid_argument for text that is no such number, std::out_of_range above 255.
    static std::uint8_t HexToByte(std::string_view text);

    // A 32-bit integer, a float or a double; false for no value and everything else.
    static bool IsNumber(const engine::reflection::Value& value);

    // Whole number in the current culture; 0 when it does not parse or is none.
    static int StringToInt(OptionalText text);
    // Floating-point number in the current culture (group separators allowed); 0 otherwise.
    static float StringToFloat(OptionalText text);
    // True exactly for TrueWord in any letter case.
    static bool StringToBool(OptionalText text);
    // None, empty, or only white space.
    static bool IsBlank(OptionalText text);

    static std::string GetNameOrDefault(const engine::Object* object);
    static std::string GetObjectName(const engine::Object* object);
    // Names from the top ancestor down to the object, joined by '.'; "" for none.
    static std::string GetFullName(const engine::GameObject* gameObject);

    // The first element that exists (destroyed objects count as none), or null.
    template <class T>
    static T* SelectFirstNonNull(const std::vector<engine::Ref<T>>& objects) {
        for (const auto& object : objects)
            if (object) return object.get();
        return nullptr;
    }
    template <class T>
    static T* FirstNonNull(const std::vector<engine::Ref<T>>& objects) {
        return SelectFirstNonNull(objects);
    }

    // Every active object of the loaded scenes gets the message; no receiver required.
    static void SendMessageToEveryone(std::string_view message);
    static void SendMessageToAll(std::string_view message, const engine::reflection::Value& argument);
    // The same spread over frames: the objects active at its first step, `perFrame` a frame
    // (0 or less: one a frame).
    static engine::IEnumerator SendMessageToEveryoneAsync(std::string message, int perFrame);

    static void SetGameObjectActive(engine::Component* component, bool value);

    // Below 0.0001; every negative value counts.
    static bool ApproximatelyZero(float value) { return value < 0.0001f; }

    // "#rrggbb": the marker is not checked; missing pairs read as 0, alpha is 1. Throws
    // std::invalid_argument for none or a pair that is not hexadecimal.
    static engine::Color WebColor(OptionalText text);
    // WebColorFormat "#rrggbbaa": each channel times 255, truncated toward zero.
    static std::string ToWebColor(engine::Color color);
    // Removes every rich-text tag. Throws std::invalid_argument for none.
    static std::string StripRichTextCodes(OptionalText text);

    // Depth-first through the active root objects and all their descendants, inactive ones
    // included, bounded by the running depth of maxHardFindDepth.
    static engine::GameObject* GameObjectHardFind(std::string_view name);
    // The same from the active objects with the tag.
    static engine::GameObject* GameObjectHardFind(std::string_view name, std::string_view tag);

    // Whether the legacy animation component has a state of exactly that name.
    static bool IsClipInAnimations(const engine::Animation* animation, std::string_view clipName);
    // From its character controller, capsule, box (centre y + size y) or sphere (centre y + radius); else 0.
    static float GetGameObjectHeight(const engine::GameObject* gameObject);

    // Switches the enabled flag of a renderer, a collider, a legacy animation, a light, an audio
    // source or a script; any other component is left alone with a warning.
    static void SetComponentEnabled(engine::Component* component, Toggle state);
    static constexpr std::string_view UnsupportedComponentFormat =
        "{0} SetComponentEnabled can't switch {1} of type {2}: this kind of component is not supported.";
    static constexpr std::string_view ComponentEnabledFormat = "{0} SetComponentEnabled: {1} ({2}).enabled = {3}";

    // Visible and unlocked.
    static bool IsCursorActive();
    // Shows or hides the cursor, unlocking it to show it and restoring the former lock to hide it.
    static void SetCursorVisible(bool visible);
    // The engine cursor's visibility alone.
    static bool CursorVisible();
    static void setCursorVisible(bool visible);
    static bool IsCursorLocked();
    // true: back to the lock mode in force before the last unlock (initially locked); false: unlocks.
    static void LockCursor(bool lock);

    static constexpr std::string_view LoadLevelIndexMessage = "Dialogue: Loading level ";
    static constexpr std::string_view LoadLevelNameMessage = "Dialogue: Loading level ";
    static constexpr std::string_view LoadLevelAsyncMessage = "Dialogue: Loading level asynchronously ";
    static void LoadLevel(int sceneIndex);
    static void LoadLevelByName(std::string_view sceneName);
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsync(std::string_view sceneName);
    static std::shared_ptr<engine::AsyncOperation> LoadLevelAsyncByIndex(int sceneIndex);
    static std::string LoadedLevelName();

    // Back to the start state (the remembered lock mode locked); part of the stand-in's reset.
    static void Reset();

    // The component itself, or its nearest ancestor's, of type T; null when none has one.
    template <class T>
    static T* GetComponentInSelfOrParents(const engine::GameObject* gameObject) {
        for (const engine::Transform* t = gameObject ? gameObject->transform() : nullptr; t; t = t->parent())
            if (T* found = t->gameObject()->template GetComponent<T>()) return found;
        return nullptr;
    }
};

}  // namespace dialogue

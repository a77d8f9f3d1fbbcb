/*
 * Text conversions, scene searches, broadcasts, component switches, cursor control and scene
 * loads, each a static call that stands on its own. The prefab test, the untagged search and the
 * broadcasts start from one helper that lists the active scene objects, and both searches share
 * one recursive walk. The only state kept between calls is the cursor lock mode remembered by
 * LockCursor, which Reset puts back. Conversions either fall back to a default or throw, as the
 * header states for each.
 */
#include "dialogue/core/tools/Tools.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Regex.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflection/Value.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"

namespace dialogue {
namespace {

// The engine's find-all of GameObject: the active objects of the loaded scenes, in creation order.
std::vector<engine::GameObject*> ActiveGameObjects() {
    // The result is a separate list, so a message receiver that creates or destroys objects does
    // not disturb the loop of a caller walking it. The pointers are raw, which is why the
    // broadcasts check each one through a Ref before use.
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* go : engine::detail::World::get().gameObjects())
        if (go->activeInHierarchy() && !go->isDestroyed()) out.push_back(go);
    return out;
}

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return. The test is ASCII only and does not depend on the locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Gives -1 for anything that is no hexadecimal digit, so callers must test the sign before adding
// the result up.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A float channel to int as a cast truncates, saturating where the cast has no value.
int TruncateToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return std::numeric_limits<int>::min();
    // As a float this constant is 2147483648, one above the int maximum, so >= catches exactly the
    // values that no longer fit.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Tests the object itself only while childIndex is 0, then searches its children in order. The
// running depth grows with each child passed as well as with each level: from a root at depth 0
// the third child is searched at depth 3, and that child's own first child at depth 4. The limit
// therefore bounds wide hierarchies as well as deep ones.
engine::GameObject* SearchHierarchy(engine::GameObject* object, std::string_view name, int childIndex, int depth) {
    while (true) {
        if (depth > Tools::maxHardFindDepth) return nullptr;
        if (childIndex == 0 && object->name() == name) return object;
        engine::Transform* transform = object->transform();
        if (childIndex >= transform->childCount()) return nullptr;
        ++depth;
        if (engine::GameObject* found = SearchHierarchy(transform->GetChild(childIndex)->gameObject(), name, 0, depth))
            return found;
        ++childIndex;
    }
}

// Fills "{0}", "{1}", ... of a fixed format.
std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
    // Inserted arguments are not scanned again, so an object whose name contains "{1}" is printed
    // as it is.
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only single-digit placeholders with a matching argument are filled. With three arguments
        // "{2}" is replaced, while "{3}" and a lone brace are copied unchanged.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            static_cast<std::size_t>(pattern[i + 1] - '0') < args.size()) {
            out += *(args.begin() + (pattern[i + 1] - '0'));
            i += 2;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

engine::CursorLockMode& previousLockState() {
    // Starting from Locked means that LockCursor(true) locks the cursor even when nothing was
    // unlocked before.
    static engine::CursorLockMode mode = engine::CursorLockMode::Locked;
    // A static initialiser runs once, so Reset is registered on the first use of the lock mode and
    // not again.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&Tools::Reset), true);
    (void)registered;
    return mode;
}

// Exact kinds: derived classes do not count.
template <class T>
T* ExactKind(engine::Component* component) {
    // typeid on a dereferenced pointer gives the dynamic type, so a match makes the static_cast
    // valid. The component must not be null.
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
}

// The behaviours whose enabled flag SetComponentEnabled switches: legacy animations, lights and
// audio sources by exact kind, and every script.
engine::Behaviour* SwitchableBehaviour(engine::Component* component) {
    if (auto* animation = ExactKind<engine::Animation>(component)) return animation;
    if (auto* light = ExactKind<engine::Light>(component)) return light;
    if (auto* audio = ExactKind<engine::AudioSource>(component)) return audio;
    // Here dynamic_cast is used because scripts are classes derived from MonoBehaviour; whatever
    // is no script comes out as null.
    return dynamic_cast<engine::MonoBehaviour*>(component);
}

}  // namespace

// Judges by activity: an object active in the hierarchy, or one whose parent has its own active
// flag set, is not taken for a prefab. Null gives false.
bool Tools::IsPrefab(const engine::GameObject* gameObject) {
    if (!gameObject) return false;
    if (gameObject->activeInHierarchy()) return false;
    const engine::Transform* parent = gameObject->transform()->parent();
    if (parent && parent->gameObject()->activeSelf()) return false;
    for (const engine::GameObject* go : ActiveGameObjects())
        if (go == gameObject) return false;
    return true;
}

std::uint8_t Tools::HexToByte(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    // Reached with nothing left when the text was empty or held only white space and trailing NUL
    // characters.
    if (text.empty()) throw std::invalid_argument("HexToByte: the text is not a hexadecimal number.");
    // Builds the value digit by digit: "ff" gives 15, then 15 * 16 + 15 = 255, while "100" gives
    // 1, 16, 256 and throws.
    unsigned value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            throw std::invalid_argument("HexToByte: '" + std::string(text) + "' is not a hexadecimal number.");
        value = value * 16 + static_cast<unsigned>(digit);
        // Checked after each digit, so a long text cannot wrap the unsigned value, and leading
        // zeros do no harm. In "1ffz" the size error comes first, as 511 is reached before the 'z'
        // is read.
        if (value > 255) throw std::out_of_range("HexToByte: '" + std::string(text) + "' is too large for a byte.");
    }
    return static_cast<std::uint8_t>(value);
}

bool Tools::IsNumber(const engine::reflection::Value& value) {
    return !value.isNone() && !value.isObject() && (value.is<int>() || value.is<float>() || value.is<double>());
}

// A missing text is ruled out before it is dereferenced, and the parsed number is used only when
// the parser reports success.
int Tools::StringToInt(OptionalText text) {
    std::int32_t result = 0;
    return text && engine::NumberParse::TryParseInt(*text, engine::NumberParse::kIntegerStyles,
                                                    engine::CultureInfo::CurrentCulture(), result)
               ? result
               : 0;
}

float Tools::StringToFloat(OptionalText text) {
    float result = 0.0f;
    return text && engine::NumberParse::TryParseSingle(*text, engine::NumberParse::kFloatStyles,
                                                       engine::CultureInfo::CurrentCulture(), result)
               ? result
               : 0.0f;
}

bool Tools::StringToBool(OptionalText text) {
    // Equal sizes keep the indexing below in bounds. Nothing is trimmed, so a word with a space
    // next to it gives false.
    if (!text || text->size() != TrueWord.size()) return false;
    // The casts to unsigned char are needed because std::tolower is undefined for negative char
    // values, such as the bytes of non-ASCII UTF-8 text.
    for (std::size_t i = 0; i < TrueWord.size(); ++i)
        if (std::tolower(static_cast<unsigned char>((*text)[i])) !=
            std::tolower(static_cast<unsigned char>(TrueWord[i])))
            return false;
    return true;
}

bool Tools::IsBlank(OptionalText text) {
    if (!text) return true;
    for (char c : *text)
        if (!IsWhite(c)) return false;
    return true;
}

std::string Tools::GetNameOrDefault(const engine::Object* object) {
    // The Ref tests false for a destroyed object as well as for null, so the name is read only
    // from an object that still exists.
    engine::Ref<const engine::Object> alive(object);
    return alive ? alive->name() : std::string(NullObjectName);
}

// Differs from GetNameOrDefault only in giving an empty string when there is no object.
std::string Tools::GetObjectName(const engine::Object* object) {
    engine::Ref<const engine::Object> alive(object);
    return alive ? alive->name() : std::string();
}

std::string Tools::GetFullName(const engine::GameObject* gameObject) {
    if (!engine::Ref<const engine::GameObject>(gameObject)) return {};
    std::string name = gameObject->name();
    // Walks up and puts each ancestor in front: for C under B under A the name goes from "C" to
    // "B.C" to "A.B.C".
    for (const engine::Transform* t = gameObject->transform()->parent(); t; t = t->parent())
        name = t->gameObject()->name() + "." + name;
    return name;
}

// Switches the whole GameObject that owns the component, not the component's enabled flag. A null
// or destroyed component is ignored.
void Tools::SetGameObjectActive(engine::Component* component, bool value) {
    if (engine::Ref<engine::Component>(component)) component->gameObject()->SetActive(value);
}

engine::Color Tools::WebColor(OptionalText text) {
    if (!text) throw std::invalid_argument("WebColor: no colour text.");
    const std::string_view code = *text;
    // Reads the two digits at a position, or 0 when the text ends before both: "#ff8000" gives
    // 255, 128, 0, and "#ff8" gives 255, 0, 0. Two digits cannot exceed 255, so HexToByte's range
    // error does not arise here.
    auto channel = [&](std::size_t position) -> std::uint8_t {
        return code.size() >= position + 2 ? HexToByte(code.substr(position, 2)) : 0;
    };
    return engine::Color32(channel(1), channel(3), channel(5), 255);
}

std::string Tools::ToWebColor(engine::Color color) {
    // %02x sets only a minimum width. A channel of 2.0 becomes 510 and prints "1fe", and a
    // negative one prints eight digits after the cast to unsigned. The longest result is 33
    // characters plus the terminator, which fits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", static_cast<unsigned>(TruncateToInt(color.r * 255.0f)),
                  static_cast<unsigned>(TruncateToInt(color.g * 255.0f)),
                  static_cast<unsigned>(TruncateToInt(color.b * 255.0f)),
                  static_cast<unsigned>(TruncateToInt(color.a * 255.0f)));
    return buffer;
}

std::string Tools::StripRichTextCodes(OptionalText text) {
    if (!text) throw std::invalid_argument("StripRichTextCodes: no text.");
    // Every tag begins with '<', so text without one is returned without touching the regular
    // expression.
    if (text->find('<') == std::string_view::npos) return std::string(*text);
    // Static, so the pattern is compiled once, on the first text that contains a '<'.
    static const Regex tag(RichTextTagPattern);
    return tag.Replace(*text, "");
}

engine::GameObject* Tools::GameObjectHardFind(std::string_view name) {
    for (engine::GameObject* go : ActiveGameObjects()) {
        // Children are reached through their root, so only roots start a search. Each root starts
        // at depth 0, and the first match in creation order wins.
        if (go->transform()->parent()) continue;
        if (engine::GameObject* found = SearchHierarchy(go, name, 0, 0)) return found;
    }
    return nullptr;
}

// Tagged objects may sit anywhere in a hierarchy, so unlike the search by name alone this one does
// not require a root.
engine::GameObject* Tools::GameObjectHardFind(std::string_view name, std::string_view tag) {
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
        if (engine::GameObject* found = SearchHierarchy(go, name, 0, 0)) return found;
    return nullptr;
}

// The list is complete before the first send, so objects that a receiver creates do not get this
// message.
void Tools::SendMessageToEveryone(std::string_view message) {
    for (engine::GameObject* go : ActiveGameObjects()) {
        engine::Ref<engine::GameObject> alive(go);  // an earlier receiver may destroy it
        if (alive) alive->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
    }
}

void Tools::SendMessageToAll(std::string_view message, const engine::reflection::Value& argument) {
    for (engine::GameObject* go : ActiveGameObjects()) {
        // Checked just before the send, since an earlier receiver may have destroyed this object.
        engine::Ref<engine::GameObject> alive(go);
        if (alive) alive->SendMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
    }
}

// The message is taken by value so that the coroutine keeps its own copy while suspended; the
// caller's string may be gone by then.
engine::IEnumerator Tools::SendMessageToEveryoneAsync(std::string message, int perFrame) {
    // Refs rather than raw pointers, because objects can be destroyed in the frames between two
    // steps.
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (engine::GameObject* go : ActiveGameObjects()) objects.emplace_back(go);
    int count = 0;
    for (const auto& object : objects) {
        if (object) object->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
        // Destroyed objects count towards the quota too. With five objects and perFrame 2 the
        // pauses fall after the second and fourth; with 0 or less the test holds after each
        // object.
        if (++count >= perFrame) {
            count = 0;
            co_await nullptr;
        }
    }
}

bool Tools::IsClipInAnimations(const engine::Animation* animation, std::string_view clipName) {
    if (!animation) return false;
    for (const engine::AnimationState* state : animation->states())
        if (state && state->name() == clipName) return true;
    return false;
}

float Tools::GetGameObjectHeight(const engine::GameObject* gameObject) {
    // The first component found in the order below decides when an object has several. The values
    // come straight from the component, without the transform's scale.
    if (!gameObject) return 0.0f;
    if (const auto* controller = gameObject->GetComponent<engine::CharacterController>()) return controller->height();
    if (const auto* capsule = gameObject->GetComponent<engine::CapsuleCollider>()) return capsule->height();
    if (const auto* box = gameObject->GetComponent<engine::BoxCollider>()) return box->center().y + box->size().y;
    if (const auto* sphere = gameObject->GetComponent<engine::SphereCollider>())
        return sphere->center().y + sphere->radius();
    return 0.0f;
}

void Tools::SetComponentEnabled(engine::Component* component, Toggle state) {
    if (!component) return;
    // Turns the requested toggle into the new flag; anything but True and False inverts the
    // current one.
    auto decide = [state](bool current) {
        switch (state) {
            case Toggle::True:
                return true;
            case Toggle::False:
                return false;
            default:
                return !current;
        }
    };
    bool value = false;
    // Renderers and colliders are matched with dynamic_cast, so derived kinds count, unlike the
    // exact match for animations, lights and audio sources.
    if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) {
        value = decide(renderer->enabled());
        renderer->setEnabled(value);
    } else if (auto* collider = dynamic_cast<engine::Collider*>(component)) {
        value = decide(collider->enabled());
        collider->setEnabled(value);
    } else if (engine::Behaviour* behaviour = SwitchableBehaviour(component)) {
        value = decide(behaviour->enabled());
        behaviour->setEnabled(value);
    } else {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(
                Format(UnsupportedComponentFormat, {std::string(LogPrefix), component->name(), component->typeName()}));
        // Leaves before the log below, which would otherwise report a change that did not happen.
        return;
    }
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(Format(ComponentEnabledFormat, {std::string(LogPrefix), component->name(),
                                                           component->typeName(), value ? "True" : "False"}));
}

bool Tools::IsCursorActive() {
    return engine::Cursor::visible() && engine::Cursor::lockState() == engine::CursorLockMode::None;
}

void Tools::SetCursorVisible(bool visible) {
    engine::Cursor::setVisible(visible);
    LockCursor(!visible);
}

bool Tools::CursorVisible() { return engine::Cursor::visible(); }

// Differs from SetCursorVisible in the case of one letter: this one leaves the lock mode as it is.
void Tools::setCursorVisible(bool visible) { engine::Cursor::setVisible(visible); }

bool Tools::IsCursorLocked() { return engine::Cursor::lockState() != engine::CursorLockMode::None; }

void Tools::LockCursor(bool lock) {
    engine::CursorLockMode& previous = previousLockState();
    // The remembered mode is never None, because only real locks are stored, so this branch always
    // locks the cursor.
    if (lock) {
        engine::Cursor::setLockState(previous);
        return;
    }
    // Remembers the mode only when the cursor is locked. A second unlock in a row would otherwise
    // store None, and the next LockCursor(true) would lock nothing.
    if (engine::Cursor::lockState() != engine::CursorLockMode::None) previous = engine::Cursor::lockState();
    engine::Cursor::setLockState(engine::CursorLockMode::None);
}

void Tools::LoadLevel(int sceneIndex) {
    // Logged before the load starts, so the message appears even if the load then fails.
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LoadLevelIndexMessage) + std::to_string(sceneIndex));
    engine::SceneManager::LoadScene(sceneIndex, engine::LoadSceneMode::Single);
}

void Tools::LoadLevelByName(std::string_view sceneName) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LoadLevelNameMessage) + std::string(sceneName));
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single);
}

std::shared_ptr<engine::AsyncOperation> Tools::LoadLevelAsync(std::string_view sceneName) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LoadLevelAsyncMessage) + std::string(sceneName));
    return engine::SceneManager::LoadSceneAsync(sceneName);
}

std::shared_ptr<engine::AsyncOperation> Tools::LoadLevelAsyncByIndex(int sceneIndex) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LoadLevelAsyncMessage) + std::to_string(sceneIndex));
    return engine::SceneManager::LoadSceneAsync(sceneIndex);
}

std::string Tools::LoadedLevelName() { return engine::SceneManager::GetActiveScene().name(); }

// Only the remembered mode changes; the cursor's present lock state and visibility stay as they
// are.
void Tools::Reset() { previousLockState() = engine::CursorLockMode::Locked; }

}  // namespace dialogue

/*
 * Turns the text parameters of sequence commands into typed values and finds the objects they
 * name. The parameter readers share one bounds-checked lookup, and the AsFloat, AsInt and AsBool
 * forms only forward to the GetParameterAs specializations, so a parsing rule is changed there.
 * GetSubject settles the keywords itself and leaves other names to FindSpecifier. No state is kept
 * here between calls, though GetAudioSource can add a component to the object it is given.
 */
#include "dialogue/sequencer/SequencerTools.h"

#include <cmath>

#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/Value.h"
#include "engine/scene/Resources.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringCompare.h"

namespace dialogue {

namespace {

// Null stands for a missing list, a negative index and an index past the end alike, so callers
// have one case to handle. The pointer goes into the caller's vector and holds only while that
// vector is unchanged.
const std::string* At(const SequencerTools::Parameters* parameters, int index) {
    if (!parameters || index < 0 || index >= static_cast<int>(parameters->size())) return nullptr;
    return &(*parameters)[static_cast<std::size_t>(index)];
}

bool IgnoringCase(std::string_view a, std::string_view b) { return engine::StringCompare::EqualsOrdinalIgnoreCase(a, b); }

}  // namespace

// The default replaces an absent parameter, not an empty one: a parameter that is present but
// empty comes back as an empty string.
std::string SequencerTools::GetParameter(const Parameters* parameters, int index, std::string_view defaultValue) {
    const std::string* p = At(parameters, index);
    return p ? *p : std::string(defaultValue);
}

bool SequencerTools::TryParseInvariantFloat(std::string_view text, float& value) {
    return engine::NumberParse::TryParseSingle(text, engine::NumberStyles::Float, engine::CultureInfo::InvariantCulture(),
                                               value);
}

// With a default of 1, "2.5" reads as 2.5, while "abc", an empty text and an absent parameter all
// read as 1.
template <>
float SequencerTools::GetParameterAs<float>(const Parameters* parameters, int index, float defaultValue) {
    const std::string* p = At(parameters, index);
    float value = 0.0f;
    // NaN is no number of seconds or units: Delay(NaN) would never end its sequence.
    return p && TryParseInvariantFloat(*p, value) && !std::isnan(value) ? value : defaultValue;
}

template <>
int SequencerTools::GetParameterAs<int>(const Parameters* parameters, int index, int defaultValue) {
    const std::string* p = At(parameters, index);
    std::int32_t value = 0;
    // Nothing is rounded or cut: "2.5" fails the parse and gives the default, as does a number too
    // large for 32 bits.
    if (p && engine::NumberParse::TryParseInt(*p, engine::NumberParse::kIntegerStyles,
                                              engine::CultureInfo::InvariantCulture(), value))
        return value;
    return defaultValue;
}

template <>
bool SequencerTools::GetParameterAs<bool>(const Parameters* parameters, int index, bool defaultValue) {
    const std::string* p = At(parameters, index);
    if (!p) return defaultValue;
    // Only the view is trimmed, the parameter itself stays as it is. " True " reads as true; "yes"
    // and "1" give the default.
    std::string_view text(*p);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (IgnoringCase(text, "true")) return true;
    if (IgnoringCase(text, "false")) return false;
    return defaultValue;
}

template <>
std::string SequencerTools::GetParameterAs<std::string>(const Parameters* parameters, int index,
                                                        std::string defaultValue) {
    const std::string* p = At(parameters, index);
    return p ? *p : defaultValue;
}

float SequencerTools::GetParameterAsFloat(const Parameters* parameters, int index, float defaultValue) {
    return GetParameterAs<float>(parameters, index, defaultValue);
}

int SequencerTools::GetParameterAsInt(const Parameters* parameters, int index, int defaultValue) {
    return GetParameterAs<int>(parameters, index, defaultValue);
}

bool SequencerTools::GetParameterAsBool(const Parameters* parameters, int index, bool defaultValue) {
    return GetParameterAs<bool>(parameters, index, defaultValue);
}

engine::Transform* SequencerTools::GetSubject(std::string_view specifier, engine::Transform* speaker,
                                              engine::Transform* listener, engine::Transform* defaultSubject) {
    if (specifier.empty()) return defaultSubject ? defaultSubject : speaker;
    // The keywords win over objects of the same name, and they return the participant even when it
    // is null; defaultSubject is not used for them.
    if (IgnoringCase(specifier, "speaker")) return speaker;
    if (IgnoringCase(specifier, "listener")) return listener;
    engine::GameObject* found = FindSpecifier(specifier, false);
    return found ? found->transform() : defaultSubject;
}

engine::GameObject* SequencerTools::FindSpecifier(std::string_view specifier, bool onlyActiveObjects) {
    if (engine::Transform* registered = CharacterInfo::GetRegisteredActorTransform(specifier))
        return registered->gameObject();
    if (engine::GameObject* found = engine::GameObject::Find(specifier)) return found;
    if (onlyActiveObjects) return nullptr;
    if (engine::GameObject* found = Tools::GameObjectHardFind(specifier)) return found;
    // The widest and last search, over loaded objects of the whole program, so it runs only after
    // the cheaper lookups have failed. The first match wins when several names differ only in
    // case.
    for (engine::GameObject* candidate : engine::Resources::FindObjectsOfTypeAll<engine::GameObject>())
        if (candidate && engine::StringCompare::Compare(candidate->name(), specifier, true) == 0) return candidate;
    return nullptr;
}

std::string SequencerTools::GetDefaultCameraAngle(engine::Transform* subject) {
    // Looking the class up by name keeps this code independent of the component's type; when the
    // class is unknown the result is Standard.
    const engine::reflection::ClassInfo* angleClass = engine::reflection::FindClass(DefaultCameraAngleClass);
    if (subject && angleClass) {
        const engine::reflection::FieldInfo* field = angleClass->findField(DefaultCameraAngleField);
        for (engine::Component* c : subject->gameObject()->GetComponentsInChildren<engine::Component>(true))
            if (field && angleClass->isInstance(c)) {
                const engine::reflection::Value angle = field->get(c);
                // The first component whose field holds a string decides, even if that string is
                // empty; a field of another type is passed over.
                if (angle.is<std::string>()) return angle.get<std::string>();
            }
    }
    return std::string(SequencerTexts::StandardAngle);
}

engine::AudioSource* SequencerTools::GetAudioSource(engine::Transform* subject) {
    engine::GameObject* holder = subject ? subject->gameObject() : nullptr;
    if (!holder) {
        DialogueManagerController* manager = DialogueManager::Instance();
        holder = manager ? manager->gameObject() : nullptr;
    }
    if (!holder) return nullptr;
    engine::AudioSource* source = holder->GetComponent<engine::AudioSource>();
    // An added source stays on the object, so the next call finds it instead of adding a second
    // one.
    return source ? source : holder->AddComponent<engine::AudioSource>();
}

bool SequencerTools::IsAudioMuted() {
    // Read from Lua on each call, so a changed variable counts from the next check.
    return DialogueLua::GetVariable(SequencerTexts::AudioMutedVariable).AsBool();
}

}  // namespace dialogue

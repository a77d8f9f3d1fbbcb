#pragma once
// Services of the sequencer and its commands: typed parameter access (numbers in the invariant
// form), subject and object lookup, the subject's default camera angle and audio source, the mute
// switch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace dialogue {

class SequencerTools {
public:
    using Parameters = std::vector<std::string>;

    static std::string GetParameter(const Parameters* parameters, int index, std::string_view defaultValue = {});
    // A number, an integer without fraction, or true/false in any case; else the default.
    static float GetParameterAsFloat(const Parameters* parameters, int index, float defaultValue = 0.0f);
    static int GetParameterAsInt(const Parameters* parameters, int index, int defaultValue = 0);
    static bool GetParameterAsBool(const Parameters* parameters, int index, bool defaultValue = false);
    template <class T>
    static T GetParameterAs(const Parameters* parameters, int index, T defaultValue);

    // Empty: the default, else the speaker; "speaker" and "listener" in any case; else the object
    // found by FindSpecifier (inactive ones too), else the default.
    static engine::Transform* GetSubject(std::string_view specifier, engine::Transform* speaker,
                                         engine::Transform* listener, engine::Transform* defaultSubject = nullptr);
    // The object named by a command's specifier: the transform registered for the actor name,
    // else a scene object of that name; with onlyActiveObjects false, also inactive scene objects
    // and then every loaded object, by name ignoring case.
    static engine::GameObject* FindSpecifier(std::string_view specifier, bool onlyActiveObjects = false);
    // The cameraAngle of a DefaultCameraAngle component on the subject or its children; Standard.
    static std::string GetDefaultCameraAngle(engine::Transform* subject);
    // The subject's audio source (the dialogue manager's without a subject), added when missing.
    static engine::AudioSource* GetAudioSource(engine::Transform* subject);
    // A decimal number in the invariant form (no group separators): sequence text is read back
    // by the program, so "2,5" is no number in any culture.
    static bool TryParseInvariantFloat(std::string_view text, float& value);
    // Variable['AudioMuted'] reads true.
    static bool IsAudioMuted();

    // Class and field of the default-angle component, found by name.
    static constexpr std::string_view DefaultCameraAngleClass = "DefaultCameraAngle";
    static constexpr std::string_view DefaultCameraAngleField = "cameraAngle";
};

template <>
float SequencerTools::GetParameterAs<float>(const Parameters* parameters, int index, float defaultValue);
template <>
int SequencerTools::GetParameterAs<int>(const Parameters* parameters, int index, int defaultValue);
template <>
bool SequencerTools::GetParameterAs<bool>(const Parameters* parameters, int index, bool defaultValue);
template <>
std::string SequencerTools::GetParameterAs<std::string>(const Parameters* parameters, int index,
                                                        std::string defaultValue);

}  // namespace dialogue

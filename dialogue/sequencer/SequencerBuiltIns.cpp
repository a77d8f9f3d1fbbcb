// The keywords the sequencer runs itself, in one call, without a command component.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/SequencerTools.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/text/StringCompare.h"
#include "engine/text/TextCase.h"

namespace dialogue {

namespace {

using Params = std::vector<std::string>;

bool IgnoringCase(std::string_view a, std::string_view b) { return engine::StringCompare::EqualsOrdinalIgnoreCase(a, b); }

// Folds only ASCII letters, so "FLIP" becomes "flip" while bytes outside A to Z, including those
// of multi-byte characters, pass through unchanged. That is enough for the keyword values
// SetActive and SetEnabled compare against.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Gets null as well, because the log lines are built before the callers check whether their
// subject or target was found.
std::string Name(const engine::Object* object) { return Tools::GetNameOrDefault(object); }

// Formats independently of the player's locale, so a logged 0.5 keeps its decimal point
// everywhere.
std::string Number(float value) { return engine::NumberFormat::InvariantSingle(value); }

// The search includes children, so the subject can be a parent object with the animated model
// below it. A null subject gives a null animator, which lets AnimatorTrigger handle both failures
// with a single check.
engine::Animator* AnimatorOf(engine::Transform* subject) {
    return subject ? subject->gameObject()->GetComponentInChildren<engine::Animator>() : nullptr;
}

// Instant only below this; from it on the command component of the same keyword takes over.
constexpr float kTimedFrom = 0.001f;

}  // namespace

// The level is tested here, after the caller has already built the text, so the string work is
// done even when info logging is off.
void Sequencer::Info(std::string_view text) const {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + " Sequencer: " + std::string(text), this);
}

// Returns void, and so do the handlers that write "return Warn(...)": that form logs the warning
// and leaves the command in one statement.
void Sequencer::Warn(std::string_view text) const {
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " Sequencer: " + std::string(text), this);
}

// The index counts from 0 and differs between keywords: Audio has its subject at 1,
// BlendLayerWeight at 2. The result can be null, so it has to be checked before it is
// dereferenced.
engine::Transform* Sequencer::Subject(const Params& p, int index) const {
    return SequencerTools::GetSubject(SequencerTools::GetParameter(&p, index), speaker_.get(), listener_.get());
}

// The comparison is exact and case-sensitive. A true result means the keyword is known, not that
// RunBuiltInCommand will carry it out: "MoveCamera" is listed, yet with a duration of 2 seconds it
// is declined there.
bool Sequencer::IsBuiltInCommand(std::string_view command) {
    static constexpr std::string_view names[] = {
        "None", "MoveCamera", "PlayClips", "AnimatorController", "AnimatorBool", "AnimatorInt", "AnimatorTrigger",
        "AnimatorPlay", "BlendLayerWeight", "BlendAnimatorFloat", "Audio", "MoveToTarget", "TurnToFace", "SendMessage",
        "SetActive", "SetEnabled", "SetPortrait", "SetVariable", "SetContinueMode", "Continue", "UpdateTracker"};
    return std::find(std::begin(names), std::end(names), command) != std::end(names);
}

// True means the command was dealt with, even if it only logged a warning about a missing subject.
// False means nothing was done here: built-ins are disabled, the command is timed, PlayClips has
// more than two parameters, or the keyword is unknown. The duration is reset first, so the caller
// gets a defined value on each of these paths.
bool Sequencer::RunBuiltInCommand(std::string_view command, const Params& p, float& duration) {
    duration = 0.0f;
    // Tested before the empty command, so with built-ins disabled even "None" is declined.
    if (disableBuiltInCommands) return false;
    // The fallback of 0 lies below kTimedFrom, so a command written without a duration counts as
    // instant. With the limit at 0.001, a duration of 0.0005 still runs here and 0.001 does not.
    const auto durationAt = [&](int index) { return SequencerTools::GetParameterAsFloat(&p, index, 0.0f); };
    if (command == "None" || command.empty()) return true;
    if (command == "MoveCamera") {
        if (durationAt(2) >= kTimedFrom) return false;
        return MoveCamera(p);
    }
    if (command == "PlayClips") {
        // One clip and one subject are all this version takes; with a third parameter the command
        // is declined before anything plays.
        if (p.size() > 2) return false;
        // The only branch that can report a duration other than 0, namely the length of the clip
        // it started.
        duration = PlayClipsBuiltIn(p);
        return true;
    }
    // These have no timed form to make way for. The third parameter of AnimatorPlay is a fade time
    // that is handed to the animator, so it is not tested against kTimedFrom.
    if (command == "AnimatorController" || command == "AnimatorBool" || command == "AnimatorInt" ||
        command == "AnimatorTrigger" || command == "AnimatorPlay") {
        AnimatorBuiltIn(command, p);
        return true;
    }
    if (command == "BlendLayerWeight" || command == "BlendAnimatorFloat") {
        // The duration is the fourth parameter here, after name or layer, value and subject.
        // BlendLayerWeight(1, 0.5, speaker, 2) reads 2 at index 3 and is declined, while without
        // the 2 the weight is set at once.
        if (durationAt(3) >= kTimedFrom) return false;
        AnimatorBuiltIn(command, p);
        return true;
    }
    // The reported duration stays 0, so the caller does not learn the length of the clip from this
    // call.
    if (command == "Audio") {
        AudioBuiltIn(p);
        return true;
    }
    if (command == "MoveToTarget") {
        if (durationAt(2) >= kTimedFrom) return false;
        // The target comes first and the subject, the one that moves, second. TurnToFace uses the
        // same order.
        engine::Transform* target = SequencerTools::GetSubject(SequencerTools::GetParameter(&p, 0), speaker_.get(),
                                                               listener_.get());
        engine::Transform* subject = Subject(p, 1);
        Info("MoveToTarget(" + Name(target) + ", " + Name(subject) + ", " + Number(durationAt(2)) + ")");
        // Two separate checks, so that a command with both names wrong reports both. The move
        // itself needs both transforms and is skipped otherwise, but the command still counts as
        // handled.
        if (!subject) Warn("MoveToTarget: subject not found: " + SequencerTools::GetParameter(&p, 1));
        if (!target) Warn("MoveToTarget: target not found: " + SequencerTools::GetParameter(&p, 0));
        if (subject && target) subject->SetPositionAndRotation(target->position(), target->rotation());
        return true;
    }
    if (command == "TurnToFace") {
        if (durationAt(2) >= kTimedFrom) return false;
        TurnToFaceBuiltIn(p);
        return true;
    }
    if (command == "SendMessage") {
        SendMessageBuiltIn(p);
        return true;
    }
    if (command == "SetActive") {
        SetActiveBuiltIn(p);
        return true;
    }
    if (command == "SetEnabled") {
        SetEnabledBuiltIn(p);
        return true;
    }
    if (command == "SetPortrait") {
        SetPortraitBuiltIn(p);
        return true;
    }
    if (command == "SetContinueMode") {
        SetContinueModeBuiltIn(p);
        return true;
    }
    if (command == "Continue") {
        Info("Continue()");
        // The message goes to the manager's object and its children. DontRequireReceiver keeps it
        // quiet when nobody there handles it, and without a manager the command succeeds without
        // doing anything.
        if (DialogueManagerController* manager = DialogueManager::Instance())
            manager->gameObject()->BroadcastMessage(SequencerTexts::ContinueAllMessage,
                                                    engine::SendMessageOptions::DontRequireReceiver);
        return true;
    }
    if (command == "SetVariable") {
        SetVariableBuiltIn(p);
        return true;
    }
    if (command == ShowAlertFunction) {
        ShowAlertBuiltIn(p);
        return true;
    }
    if (command == "UpdateTracker") {
        Info("UpdateTracker()");
        DialogueManager::SendUpdateTracker();
        return true;
    }
    return false;
}

// The angle name is resolved in steps: the default keyword becomes an angle chosen for the
// subject, the home keyword means the saved camera pose, and other names are looked up first among
// the camera angles and then in the scene. The result is true even when nothing was found, so a
// failed lookup is not passed on as an undone command.
bool Sequencer::MoveCamera(const Params& p) {
    std::string angle = SequencerTools::GetParameter(&p, 0, SequencerTexts::DefaultAngleKeyword);
    engine::Transform* subject = Subject(p, 1);
    const float seconds = SequencerTools::GetParameterAsFloat(&p, 2, 0.0f);
    // Has to come before the home test, because the name it returns goes through the same home
    // test and lookups as a name written in the command.
    if (angle == SequencerTexts::DefaultAngleKeyword) angle = SequencerTools::GetDefaultCameraAngle(subject);
    const bool home = angle == SequencerTexts::HomeKeyword;
    engine::Transform* angleTransform = nullptr;
    bool relative = false;
    if (!home) {
        // A child of the camera angles wins over a scene object of the same name. Where the name
        // was found also decides its meaning: a child is an offset from the subject, a scene
        // object is a fixed place in the world.
        if (cameraAngles_) angleTransform = cameraAngles_->transform()->Find(angle);
        relative = angleTransform != nullptr;
        if (!angleTransform)
            if (engine::GameObject* found = engine::GameObject::Find(angle)) angleTransform = found->transform();
    }
    Info("MoveCamera(" + angle + ", " + Name(subject) + ", " + Number(seconds) + ")");
    if (!home && !angleTransform) Warn("MoveCamera: camera angle not found: " + angle);
    if (!subject) Warn("MoveCamera: subject not found: " + SequencerTools::GetParameter(&p, 1));
    // Reached after the warnings too: control of the camera is taken even if the angle or the
    // subject is missing and the camera then stays where it is.
    TakeCameraControl();
    engine::Transform* camera = SequencerCameraTransform();
    if (!camera) return true;
    if (home) {
        // Going home needs no subject, so the camera returns even when the subject warning was
        // logged.
        camera->SetPositionAndRotation(savedCameraPosition_, savedCameraRotation_);
    } else if (angleTransform && relative && subject) {
        // Treats the angle's local pose as if it were attached to the subject, without the
        // subject's scale. For a subject at (10, 0, 0) turned 180 degrees about the y axis, a
        // local position of (0, 1, 2) becomes (0, 1, -2) and the camera lands at (10, 1, -2).
        camera->setRotation(subject->rotation() * angleTransform->localRotation());
        camera->setPosition(subject->position() + subject->rotation() * angleTransform->localPosition());
    } else if (angleTransform && !relative && subject) {
        // The world pose of the scene object is copied as it stands; the position and rotation of
        // the subject do not enter into it.
        camera->setRotation(angleTransform->rotation());
        camera->setPosition(angleTransform->position());
    }
    return true;
}

// Works with the older Animation component and looks for it on the subject's own object only,
// unlike AnimatorOf, which searches the children too. Each failure gives 0, so the caller gets no
// waiting time for a clip that was not started.
float Sequencer::PlayClipsBuiltIn(const Params& p) {
    const std::string clip = SequencerTools::GetParameter(&p, 0);
    engine::Transform* subject = Subject(p, 1);
    Info("PlayClips(" + clip + ", " + Name(subject) + ")");
    if (!subject) {
        Warn("PlayClips: subject not found: " + SequencerTools::GetParameter(&p, 1));
        return 0.0f;
    }
    auto* animation = subject->gameObject()->GetComponent<engine::Animation>();
    if (!animation) {
        Warn("PlayClips: no legacy animation component on " + Name(subject));
        return 0.0f;
    }
    if (clip.empty()) {
        Warn("PlayClips: no clip name");
        return 0.0f;
    }
    animation->CrossFade(clip);
    // A name the component has no state for gives null here, and the duration is then 0.
    const engine::AnimationState* state = animation->GetState(clip);
    return state ? state->length() : 0.0f;
}

// Seven keywords share this method. Four have a branch of their own because their parameters are
// laid out differently; AnimatorBool, AnimatorInt and BlendAnimatorFloat fall through to the
// common end. The first parameter is read as a name for all of them, though BlendLayerWeight reads
// it again as a layer number.
void Sequencer::AnimatorBuiltIn(std::string_view command, const Params& p) {
    const std::string name = SequencerTools::GetParameter(&p, 0);
    if (command == "AnimatorController") {
        engine::Transform* subject = Subject(p, 1);
        Info("AnimatorController(" + name + ", " + Name(subject) + ")");
        if (!subject) return Warn("AnimatorController: subject not found: " + SequencerTools::GetParameter(&p, 1));
        engine::RuntimeAnimatorController* copy = nullptr;
        // An asset that is missing, one of another type and a load that throws all end with a null
        // copy and the same warning, so a bad asset name cannot break off the sequence. The
        // animator receives an instance made from the asset, not the asset itself.
        try {
            auto* asset = dynamic_cast<engine::RuntimeAnimatorController*>(DialogueManager::LoadAsset(name));
            copy = asset ? engine::Object::Instantiate(asset) : nullptr;
        } catch (const std::exception&) {
            copy = nullptr;
        }
        if (!copy) return Warn("AnimatorController: controller not found: " + name);
        engine::Animator* animator = AnimatorOf(subject);
        if (!animator) return Warn("AnimatorController: no animator on " + Name(subject));
        animator->setRuntimeAnimatorController(copy);
        return;
    }
    if (command == "BlendLayerWeight") {
        // Without parameters this means layer 1 at full weight.
        const int layer = SequencerTools::GetParameterAsInt(&p, 0, 1);
        const float weight = SequencerTools::GetParameterAsFloat(&p, 1, 1.0f);
        engine::Transform* subject = Subject(p, 2);
        Info("BlendLayerWeight(" + std::to_string(layer) + ", " + Number(weight) + ", " + Name(subject) + ")");
        if (!subject) return Warn("BlendLayerWeight: subject not found: " + SequencerTools::GetParameter(&p, 2));
        engine::Animator* animator = AnimatorOf(subject);
        if (!animator) return Warn("BlendLayerWeight: no animator on " + Name(subject));
        animator->SetLayerWeight(layer, weight);
        return;
    }
    if (command == "AnimatorTrigger") {
        engine::Transform* subject = Subject(p, 1);
        Info("AnimatorTrigger(" + name + ", " + Name(subject) + ")");
        engine::Animator* animator = AnimatorOf(subject);
        if (!animator) {
            // A missing animator is reported at info level here, where the other keywords warn. A
            // subject that was not found ends up here as well, and the log then shows the
            // parameter as written because there is no object to name.
            if (DialogueDebug::LogInfo())
                engine::Debug::Log(std::string(LogPrefix) + " Sequencer: AnimatorTrigger(" + name + "): no animator on " +
                                       (subject ? Name(subject) : SequencerTools::GetParameter(&p, 1)),
                                   this);
            return;
        }
        animator->SetTrigger(name);
        return;
    }
    if (command == "AnimatorPlay") {
        engine::Transform* subject = Subject(p, 1);
        const float fade = SequencerTools::GetParameterAsFloat(&p, 2, 0.0f);
        const int layer = SequencerTools::GetParameterAsInt(&p, 3, -1);
        Info("AnimatorPlay(" + name + ", " + Name(subject) + ", " + Number(fade) + ", " + std::to_string(layer) + ")");
        if (!subject) return Warn("AnimatorPlay: subject not found: " + SequencerTools::GetParameter(&p, 1));
        if (name.empty()) return Warn("AnimatorPlay: no state name");
        engine::Animator* animator = AnimatorOf(subject);
        if (!animator) return Warn("AnimatorPlay: no animator on " + Name(subject));
        // A fade below 0.0001 switches to the state at once, which covers the default of 0. A fade
        // of 0.25 goes to the cross-fade instead.
        if (fade < 0.0001f)
            animator->Play(name, layer);
        else
            animator->CrossFadeInFixedTime(name, fade, layer);
        return;
    }
    // AnimatorBool, AnimatorInt, BlendAnimatorFloat: parameter, value, subject.
    engine::Transform* subject = Subject(p, 2);
    // Logs the value as it was written, before it is converted, so a value that does not parse can
    // be recognised in the log.
    Info(std::string(command) + "(" + name + ", " + SequencerTools::GetParameter(&p, 1) + ", " + Name(subject) + ")");
    if (!subject) return Warn(std::string(command) + ": subject not found: " + SequencerTools::GetParameter(&p, 2));
    if (name.empty()) return Warn(std::string(command) + ": no parameter name");
    engine::Animator* animator = AnimatorOf(subject);
    if (!animator) return Warn(std::string(command) + ": no animator on " + Name(subject));
    // A missing value means true, 1 or 1.0, so AnimatorBool(Walking) switches Walking on. The last
    // branch takes whatever is neither of the first two: a keyword newly routed here without its
    // own branch would be set as a float.
    if (command == "AnimatorBool")
        animator->SetBool(name, SequencerTools::GetParameterAsBool(&p, 1, true));
    else if (command == "AnimatorInt")
        animator->SetInteger(name, SequencerTools::GetParameterAsInt(&p, 1, 1));
    else
        animator->SetFloat(name, SequencerTools::GetParameterAsFloat(&p, 1, 1.0f));
}

void Sequencer::AudioBuiltIn(const Params& p) {
    const std::string clipName = SequencerTools::GetParameter(&p, 0);
    engine::Transform* subject = Subject(p, 1);
    // Checked before the clip is loaded, so a muted game neither loads nor plays anything for this
    // command.
    if (SequencerTools::IsAudioMuted()) {
        Info("Audio(" + clipName + ", " + Name(subject) + "): muted");
        return;
    }
    Info("Audio(" + clipName + ", " + Name(subject) + ")");
    // An asset that exists but is not an audio clip fails the cast and is reported as not found.
    auto* clip = dynamic_cast<engine::AudioClip*>(DialogueManager::LoadAsset(clipName));
    if (!clip) return Warn("Audio: clip not found: " + clipName);
    if (engine::AudioSource* source = SequencerTools::GetAudioSource(subject)) {
        // The clip is set on the source itself and replaces the one it held before.
        source->setClip(clip);
        source->Play();
    }
}

void Sequencer::TurnToFaceBuiltIn(const Params& p) {
    // Without "full" the target's height is replaced by the subject's, so the subject turns
    // without tilting. With the subject at height 0 and the target at 1.8, it looks at height 0;
    // with "full" it looks up to 1.8.
    const bool full = IgnoringCase(SequencerTools::GetParameter(&p, 3), "full");
    auto turn = [full](engine::Transform* subject, const engine::Transform* target) {
        engine::Vector3 look = target->position();
        if (!full) look.y = subject->position().y;
        subject->LookAt(look);
    };
    // A list holding one empty string counts as no parameters. Speaker and listener then turn to
    // each other, and if either is missing neither turns and nothing is logged.
    if (p.empty() || (p.size() == 1 && p[0].empty())) {
        if (speaker_ && listener_) {
            Info("TurnToFace(speaker and listener)");
            turn(speaker_.get(), listener_.get());
            turn(listener_.get(), speaker_.get());
        }
        return;
    }
    engine::Transform* target = Subject(p, 0);
    engine::Transform* subject = Subject(p, 1);
    Info("TurnToFace(" + Name(target) + ", " + Name(subject) + ", " + Number(SequencerTools::GetParameterAsFloat(&p, 2)) + ")");
    if (!subject) return Warn("TurnToFace: subject not found: " + SequencerTools::GetParameter(&p, 1));
    if (!target) return Warn("TurnToFace: target not found: " + SequencerTools::GetParameter(&p, 0));
    // A transform has no direction towards its own position, so facing itself is left out without
    // a warning.
    if (subject != target) turn(subject, target);
}

void Sequencer::SendMessageBuiltIn(const Params& p) {
    const std::string method = SequencerTools::GetParameter(&p, 0);
    // Keeps a missing argument apart from an empty one: with only a method name the receiver gets
    // an empty Value, with an empty second parameter it gets a Value holding an empty string. The
    // log line shows both the same way.
    const std::optional<std::string> argument = p.size() > 1 ? std::optional<std::string>(p[1]) : std::nullopt;
    const std::string target = SequencerTools::GetParameter(&p, 2);
    const std::string mode = SequencerTools::GetParameter(&p, 3);
    // "everyone" is not looked up as the name of an object. The subject is null on purpose in that
    // case, which is why the branch for everyone has to come before the check for a missing
    // subject.
    engine::Transform* subject = IgnoringCase(target, "everyone") ? nullptr : Subject(p, 2);
    Info("SendMessage(" + method + ", " + argument.value_or("") + ", " + target + ", " + mode + ")");
    if (method.empty()) return Warn("SendMessage: no method name");
    const engine::reflection::Value value = argument ? engine::reflection::Value(*argument) : engine::reflection::Value();
    if (IgnoringCase(target, "everyone")) {
        Tools::SendMessageToAll(method, value);
        return;
    }
    if (!subject) return Warn("SendMessage: subject not found: " + target);
    // "broadcast" reaches the children of the subject as well. Other modes, an empty one included,
    // go to the subject's own object only.
    if (IgnoringCase(mode, "broadcast"))
        subject->gameObject()->BroadcastMessage(method, value, engine::SendMessageOptions::DontRequireReceiver);
    else
        subject->gameObject()->SendMessage(method, value, engine::SendMessageOptions::DontRequireReceiver);
}

void Sequencer::SetActiveBuiltIn(const Params& p) {
    const std::string name = SequencerTools::GetParameter(&p, 0);
    const std::string value = SequencerTools::GetParameter(&p, 1);
    Info("SetActive(" + name + ", " + value + ")");
    engine::GameObject* object = SequencerTools::FindSpecifier(name, false);
    if (!object) return Warn("SetActive: object not found: " + name);
    // Compares the objects themselves, not their names, so the speaker and listener are recognised
    // however the command refers to them.
    if ((speaker_ && object == speaker_->gameObject()) || (listener_ && object == listener_->gameObject()))
        return Warn("SetActive: won't change a participant of the sequence: " + name);
    const std::string lowered = Lower(value);
    // Only "false" and "flip" are special; everything else activates, including an empty value.
    // SetActive(Door, off) therefore switches the door on.
    object->SetActive(lowered == "false" ? false : lowered == "flip" ? !object->activeSelf() : true);
}

void Sequencer::SetEnabledBuiltIn(const Params& p) {
    const std::string type = SequencerTools::GetParameter(&p, 0);
    const std::string value = SequencerTools::GetParameter(&p, 1);
    engine::Transform* subject = Subject(p, 2);
    Info("SetEnabled(" + type + ", " + value + ", " + Name(subject) + ")");
    if (!subject) return Warn("SetEnabled: subject not found: " + SequencerTools::GetParameter(&p, 2));
    engine::Component* component = subject->gameObject()->GetComponent(type);
    if (!component) return Warn("SetEnabled: no component of type " + type + " on " + Name(subject));
    const std::string lowered = Lower(value);
    // Follows the same rule as SetActive, with values other than "false" and "flip" meaning true.
    // The flip is passed on as such, since the current state is not read here.
    Tools::SetComponentEnabled(component, lowered == "false" ? Toggle::False : lowered == "flip" ? Toggle::Flip : Toggle::True);
}

// The portrait is given in one of three forms: the default word, the index prefix followed by a
// number or a variable name, or the name of an asset to load.
void Sequencer::SetPortraitBuiltIn(const Params& p) {
    const std::string actorName = SequencerTools::GetParameter(&p, 0);
    const std::string portrait = SequencerTools::GetParameter(&p, 1);
    Info("SetPortrait(" + actorName + ", " + portrait + ")");
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    const Actor* actor = database ? database->GetActor(actorName) : nullptr;
    if (!actor) return Warn("SetPortrait: actor not found: " + actorName);
    const bool isDefault = portrait == SequencerTexts::DefaultPortraitWord;
    engine::Texture2D* picture = nullptr;
    if (isDefault) {
        picture = actor->portrait.get();
    } else if (portrait.starts_with(SequencerTexts::PortraitIndexPrefix)) {
        const std::string rest = portrait.substr(SequencerTexts::PortraitIndexPrefix.size());
        std::int32_t number = 0;
        // A plain number is tried first, and only a text that does not parse is taken as a
        // variable name. With "2" after the prefix the index is 2; with "Mood" it is the current
        // value of the variable Mood.
        if (!engine::NumberParse::TryParseInt(rest, engine::NumberParse::kIntegerStyles,
                                              engine::CultureInfo::InvariantCulture(), number)) {
            if (DialogueLua::DoesVariableExist(rest))
                number = DialogueLua::GetVariable(rest).AsInt();
            else
                Warn("SetPortrait: no variable named " + rest);
        }
        picture = actor->GetPortraitTexture(number);
    } else {
        picture = dynamic_cast<engine::Texture2D*>(DialogueManager::LoadAsset(portrait));
    }
    if (!isDefault && !picture) Warn("SetPortrait: portrait not found: " + portrait);
    // The override stores the portrait as written, so an index taken from a variable is stored
    // under the variable's name and not as the number it had. The default clears the override, and
    // a picture that was not found leaves the previous one in place.
    if (isDefault) {
        DialogueLua::SetActorField(actorName, SequencerTexts::PortraitOverrideField, std::string());
    } else if (picture) {
        DialogueLua::SetActorField(actorName, SequencerTexts::PortraitOverrideField, portrait);
    }
    DialogueManager::SetActorPortraitTexture(actorName, isDefault ? nullptr : picture);
}

void Sequencer::SetContinueModeBuiltIn(const Params& p) {
    DialogueManagerController* manager = DialogueManager::Instance();
    // Without a manager or subtitle settings there is no mode to change, and the command ends
    // before it logs anything.
    if (!manager || !manager->displaySettings || !manager->displaySettings->subtitleSettings) return;
    SubtitleSettings& subtitles = *manager->displaySettings->subtitleSettings;
    const std::string mode = SequencerTools::GetParameter(&p, 0);
    const bool on = IgnoringCase(mode, "true");
    if (on || IgnoringCase(mode, "false")) {
        // Only the mode from before the first change is home: a second change keeps it.
        if (!savedContinueMode) savedContinueMode = subtitles.continueButton;
        subtitles.continueButton = on ? 1 : 0;
    } else if (IgnoringCase(mode, SequencerTexts::HomeKeyword)) {
        // With nothing saved, home leaves the mode alone and also skips the reapply at the end.
        if (!savedContinueMode) return Info("SetContinueMode(" + mode + "): nothing saved, stays " +
                                            std::to_string(subtitles.continueButton));
        subtitles.continueButton = *savedContinueMode;
        // Starting from mode 2, "true" saves 2 and sets 1, "false" sets 0 and keeps the saved 2,
        // and home restores 2. Emptying the saved value lets the next change save the mode anew.
        savedContinueMode.reset();
    } else {
        return Warn("SetContinueMode: expected true, false or home, not '" + mode + "'");
    }
    Info("SetContinueMode(" + mode + "): " + std::to_string(subtitles.continueButton));
    // Reached only once the mode has been assigned; the error paths have all returned by then.
    DialogueManager::ReapplyContinueButton(this);
}

void Sequencer::SetVariableBuiltIn(const Params& p) {
    if (p.size() < 2) return Warn("SetVariable: needs a variable name and a value");
    Info("SetVariable(" + p[0] + ", " + p[1] + ")");
    float number = 0.0f;
    // The order decides the type that is stored: "true" becomes a boolean, "3.5" a number and
    // "Anna" a text. Numbers are read with a decimal point whatever the locale.
    if (IgnoringCase(p[1], "true") || IgnoringCase(p[1], "false"))
        DialogueLua::SetVariable(p[0], IgnoringCase(p[1], "true"));
    else if (SequencerTools::TryParseInvariantFloat(p[1], number))
        DialogueLua::SetVariable(p[0], number);
    else
        DialogueLua::SetVariable(p[0], p[1]);
}

void Sequencer::ShowAlertBuiltIn(const Params& p) {
    const bool hasDuration = !p.empty() && !p[0].empty();
    Info(std::string(ShowAlertFunction) + "(" + (hasDuration ? p[0] : std::string()) + ")");
    try {
        const std::string text = Lua::Run(std::string(LuaReturnPrefix) + "Variable['Alert']").AsString();
        // Besides blank text, the text a default-constructed Lua value gives is treated as no
        // alert, so it is not shown to the player as if it were a message.
        if (Tools::IsBlank(text) || text == Lua::Result(lua::LuaValue()).AsString()) return;
        // Runs before the alert is shown, so it has taken effect even if showing the alert throws.
        Lua::Run(DialogueManagerController::ClearAlertStatement);
        if (hasDuration)
            DialogueManager::ShowAlert(text, SequencerTools::GetParameterAsFloat(&p, 0, 0.0f));
        else
            DialogueManager::ShowAlert(text);
    } catch (const std::exception&) {
        // A failing alert is no reason to stop the sequence.
    }
}

}  // namespace dialogue

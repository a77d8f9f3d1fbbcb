/*
 * Declares sequence commands that hold a sequence until a time, a message or the player's input,
 * plus a full-screen fade. They read their parameters in Start and keep what later callbacks need
 * in fields. ScreenFade alone derives from the timed base and so has no Update of its own.
 */
#pragma once
// Timing, screen and input commands: Delay(seconds); WaitForMessage(message);
// ScreenFade(in|out, seconds, #rrggbb); QuickTimeEvent(index, seconds, variable, value);
// TextInput(subject, label, variable, maxLength, clear).

#include <string>

#include "dialogue/core/database/Field.h"
#include "dialogue/sequencer/SequencerCommand.h"
#include "engine/math/Color.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace dialogue {

class ITextFieldUI;

class SequencerCommandDelay : public SequencerCommand {
public:
    void Start() override;
    void Update() override;

private:
    // A point on the dialogue clock, not a duration.
    float stopTime = 0.0f;
};

class SequencerCommandWaitForMessage : public SequencerCommand {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerCommandWaitForMessage, SequencerCommand>& c);
    void Start() override;
    void OnSequencerMessage(std::string message);

private:
    std::string awaited;
};

class SequencerCommandScreenFade : public TimedSequencerCommand {
public:
    void Start() override;

    static constexpr std::string_view CanvasName = "Screen Fade Canvas";
    static constexpr std::string_view ImageName = "Screen Fade Image";

protected:
    void Apply(float t) override;
    void ApplyFinal() override;

    engine::Color color;
    bool fadeIn = false;
    // The canvas object is the parent of the image's object, so removing it is enough to clean up.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> image;
};

class SequencerCommandQuickTimeEvent : public SequencerCommand {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int index = 0;
    float stopTime = 0.0f;
    std::string buttonName;
    std::string variableName;
    std::string valueText;
    FieldType valueType = FieldType::Text;
    // Lets the destroy step hide the indicator only if this command showed it.
    bool shown = false;
};

class SequencerCommandTextInput : public SequencerCommand {
public:
    void Start() override;
    void OnDestroy() override;
    void OnAcceptedText(const std::string& text);

private:
    ITextFieldUI* textFieldUI() const;

    // Kept as a component; textFieldUI casts it to the interface at each use and gives null when
    // none was found.
    engine::Ref<engine::Component> textField;
    std::string variableName;
    // Once set, further texts are ignored and the destroy step no longer cancels the input.
    bool accepted = false;
};

}  // namespace dialogue

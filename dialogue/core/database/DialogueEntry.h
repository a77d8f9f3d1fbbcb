#pragma once
// One node of a conversation: a line of dialogue or a response. Its texts are fields; its Lua
// condition and script, flags, priority and outgoing links are members the runtime reads directly.
//
// Localized forms: the dialogue text's variant is titled by the bare language code; the menu
// text and the sequences use Field::LocalizedTitle; the title uses the localized field lookup.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/EntryEvent.h"
#include "dialogue/core/database/Field.h"
#include "dialogue/core/database/Link.h"
#include "engine/math/Rect.h"

namespace dialogue {

struct ChatMapperDialogEntry;

class DialogueEntry {
public:
    std::int32_t id = 0;
    std::vector<Field> fields;
    std::int32_t conversationID = 0;
    bool isRoot = false;
    bool isGroup = false;
    std::string nodeColor;
    bool delaySimStatus = false;
    std::string falseConditionAction;
    ConditionPriority conditionPriority = ConditionPriority::Normal;
    std::vector<Link> outgoingLinks;
    std::string condition;
    std::string script;
    EntryEvent executeEvent;  // never copied
    engine::Rect canvasRect{0.0f, 0.0f, 160.0f, 30.0f};

    DialogueEntry() = default;
    DialogueEntry(const DialogueEntry& source) = default;
    DialogueEntry& operator=(const DialogueEntry&) = default;
    explicit DialogueEntry(const ChatMapperDialogEntry* imported);

    static std::vector<Link> CopyLinks(const std::vector<Link>& links) { return links; }

    std::optional<std::string> Title() const { return Field::LookupLocalizedValue(fields, FieldTitle::Title); }
    void SetTitle(OptionalText title) { Field::SetValueText(fields, FieldTitle::Title, title); }
    int ActorID() const { return Field::LookupInt(fields, FieldTitle::Actor); }
    void SetActorID(int id) { Field::SetValue(fields, FieldTitle::Actor, std::to_string(id), FieldType::Actor); }
    int ConversantID() const { return Field::LookupInt(fields, FieldTitle::Conversant); }
    void SetConversantID(int id) {
        Field::SetValue(fields, FieldTitle::Conversant, std::to_string(id), FieldType::Actor);
    }

    const Field* DialogueTextField() const;
    Field* DialogueTextField();
    std::optional<std::string> DialogueText() const { return Field::FieldValue(DialogueTextField()); }
    // Sets the current field's value; adds no field.
    void SetDialogueText(OptionalText text);
    std::optional<std::string> DefaultDialogueText() const {
        return Field::LookupValue(fields, FieldTitle::DialogueText);
    }
    void SetDefaultDialogueText(OptionalText text) { Field::SetValueText(fields, FieldTitle::DialogueText, text); }
    std::optional<std::string> LocalizedDialogueText() const;
    void SetLocalizedDialogueText(OptionalText text);

    const Field* MenuTextField() const { return LocalizedField(FieldTitle::MenuText); }
    Field* MenuTextField();
    std::optional<std::string> MenuText() const { return Field::FieldValue(MenuTextField()); }
    void SetMenuText(OptionalText text);
    std::optional<std::string> DefaultMenuText() const { return Field::LookupValue(fields, FieldTitle::MenuText); }
    void SetDefaultMenuText(OptionalText text) { Field::SetValueText(fields, FieldTitle::MenuText, text); }
    std::optional<std::string> LocalizedMenuText() const {
        return Field::LookupValue(fields, Field::LocalizedTitle(FieldTitle::MenuText));
    }
    void SetLocalizedMenuText(OptionalText text) {
        Field::SetValueText(fields, Field::LocalizedTitle(FieldTitle::MenuText), text);
    }

    const Field* SequenceField() const { return LocalizedField(FieldTitle::Sequence); }
    std::optional<std::string> Sequence() const { return Field::FieldValue(SequenceField()); }
    // The current field's value; a new field only when no language is set.
    void SetSequence(OptionalText text) { SetSequenceOf(FieldTitle::Sequence, text); }
    std::optional<std::string> DefaultSequence() const { return Field::LookupValue(fields, FieldTitle::Sequence); }
    void SetDefaultSequence(OptionalText text) { SetTextField(FieldTitle::Sequence, text); }
    std::optional<std::string> LocalizedSequence() const {
        return Field::LookupValue(fields, Field::LocalizedTitle(FieldTitle::Sequence));
    }
    void SetLocalizedSequence(OptionalText text) { SetTextField(Field::LocalizedTitle(FieldTitle::Sequence), text); }

    const Field* ResponseMenuSequenceField() const { return LocalizedField(FieldTitle::ResponseMenuSequence); }
    std::optional<std::string> ResponseMenuSequence() const { return Field::FieldValue(ResponseMenuSequenceField()); }
    void SetResponseMenuSequence(OptionalText text) { SetSequenceOf(FieldTitle::ResponseMenuSequence, text); }
    bool HasResponseMenuSequence() const { return Field::FieldExists(fields, FieldTitle::ResponseMenuSequence); }
    std::optional<std::string> DefaultResponseMenuSequence() const {
        return Field::LookupValue(fields, FieldTitle::ResponseMenuSequence);
    }
    void SetDefaultResponseMenuSequence(OptionalText text) { SetTextField(FieldTitle::ResponseMenuSequence, text); }
    std::optional<std::string> LocalizedResponseMenuSequence() const {
        return Field::LookupValue(fields, Field::LocalizedTitle(FieldTitle::ResponseMenuSequence));
    }
    void SetLocalizedResponseMenuSequence(OptionalText text) {
        SetTextField(Field::LocalizedTitle(FieldTitle::ResponseMenuSequence), text);
    }

    // The dialogue text when it has one, else the menu text; ResponseButtonText the reverse.
    std::optional<std::string> SubtitleText() const;
    std::optional<std::string> ResponseButtonText() const;

    std::optional<std::string> AudioFiles() const { return Field::LookupValue(fields, FieldTitle::AudioFiles); }
    void SetAudioFiles(OptionalText text) { Field::SetValueText(fields, FieldTitle::AudioFiles, text); }
    std::optional<std::string> MediaFile() const { return Field::LookupValue(fields, FieldTitle::MediaFile); }
    void SetMediaFile(OptionalText text) { Field::SetValueText(fields, FieldTitle::MediaFile, text); }
    std::optional<std::string> ExtraFiles1() const { return Field::LookupValue(fields, FieldTitle::ExtraFiles1); }
    void SetExtraFiles1(OptionalText text) { Field::SetValueText(fields, FieldTitle::ExtraFiles1, text); }
    std::optional<std::string> ExtraFiles2() const { return Field::LookupValue(fields, FieldTitle::ExtraFiles2); }
    void SetExtraFiles2(OptionalText text) { Field::SetValueText(fields, FieldTitle::ExtraFiles2, text); }

    // Replaces the value of an existing field, keeping its type, or appends a Text field.
    void SetTextField(std::string_view title, OptionalText value);
    // Moves the canvas rectangle to an imported "x;y" position and removes that field.
    void ApplyCanvasPositionField();

private:
    // The current language's non-empty variant titled Field::LocalizedTitle(title), else the plain field.
    const Field* LocalizedField(std::string_view title) const;
    void SetSequenceOf(std::string_view title, OptionalText text);
};

}  // namespace dialogue

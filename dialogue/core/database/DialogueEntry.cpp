/*
 * Builds a conversation node from an imported record and resolves which of its fields holds a
 * given text. Reads under a non-default language try the assigned localized variant first and fall
 * back to the plain field. The setters for current text go through the same lookup, so they write
 * to the field a read would have returned. Subtitle and response button texts are then chosen from
 * those resolved values.
 */
#include "dialogue/core/database/DialogueEntry.h"

#include "dialogue/core/database/ChatMapperRecords.h"
#include "dialogue/core/database/Localization.h"
#include "engine/text/MachineNumber.h"

namespace dialogue {
namespace {

bool HasText(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

// A null record leaves every member at its default. The fields must be copied before the canvas
// position and sequence steps, since both work on that list. conversationID is not taken from the
// record and stays 0.
DialogueEntry::DialogueEntry(const ChatMapperDialogEntry* imported) {
    if (!imported) return;
    id = imported->ID;
    fields = Field::CreateListFromImported(&imported->Fields);
    ApplyCanvasPositionField();
    isRoot = imported->IsRoot;
    isGroup = imported->IsGroup;
    if (isGroup) SetSequence(NoActionSequence);
    nodeColor = imported->NodeColor.value_or("");
    delaySimStatus = imported->DelaySimStatus;
    falseConditionAction = imported->FalseCondtionAction.value_or("");
    conditionPriority = ConditionPriorityTools::ParsePriority(imported->ConditionPriority);
    outgoingLinks.reserve(imported->OutgoingLinks.size());
    for (const ChatMapperLink& link : imported->OutgoingLinks) outgoingLinks.emplace_back(&link);
    condition = imported->ConditionsText.value_or("");
    script = imported->ScriptText.value_or("");
}

const Field* DialogueEntry::DialogueTextField() const {
    if (!Localization::IsDefaultLanguage())
        if (const Field* variant = Field::AssignedField(fields, *Localization::Language())) return variant;
    return Field::Lookup(fields, FieldTitle::DialogueText);
}

Field* DialogueEntry::DialogueTextField() {
    return const_cast<Field*>(static_cast<const DialogueEntry*>(this)->DialogueTextField());
}

void DialogueEntry::SetDialogueText(OptionalText text) {
    // With a language set but no assigned variant, the lookup yields the plain field, so this
    // overwrites the default text.
    if (Field* field = DialogueTextField()) field->value = text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string> DialogueEntry::LocalizedDialogueText() const {
    // Unlike DialogueText, there is no fallback to the default text here.
    return Field::LookupValue(fields, Localization::Language().value_or(""));
}

void DialogueEntry::SetLocalizedDialogueText(OptionalText text) {
    Field::SetValueText(fields, Localization::Language().value_or(""), text);
}

Field* DialogueEntry::MenuTextField() {
    return const_cast<Field*>(static_cast<const DialogueEntry*>(this)->MenuTextField());
}

void DialogueEntry::SetMenuText(OptionalText text) {
    if (Field* field = MenuTextField()) field->value = text ? std::optional<std::string>(*text) : std::nullopt;
}

const Field* DialogueEntry::LocalizedField(std::string_view title) const {
    if (!Localization::IsDefaultLanguage())
        if (const Field* variant = Field::AssignedField(fields, Field::LocalizedTitle(title))) return variant;
    return Field::Lookup(fields, title);
}

void DialogueEntry::SetSequenceOf(std::string_view title, OptionalText text) {
    if (const Field* found = LocalizedField(title)) {
        // The cast is sound because this method is non-const, so the fields it owns are mutable.
        const_cast<Field*>(found)->value = text ? std::optional<std::string>(*text) : std::nullopt;
    } else if (Localization::IsDefaultLanguage()) {
        // With a language set and neither variant nor plain field present, nothing is stored.
        fields.emplace_back(title, text, FieldType::Text);
    }
}

std::optional<std::string> DialogueEntry::SubtitleText() const {
    std::optional<std::string> text = DialogueText();
    return HasText(text) ? text : MenuText();
}

std::optional<std::string> DialogueEntry::ResponseButtonText() const {
    std::optional<std::string> text = MenuText();
    return HasText(text) ? text : DialogueText();
}

void DialogueEntry::SetTextField(std::string_view title, OptionalText value) {
    if (Field* field = Field::Lookup(fields, title)) {
        field->value = value ? std::optional<std::string>(*value) : std::nullopt;
    } else {
        fields.emplace_back(title, value, FieldType::Text);
    }
}

void DialogueEntry::ApplyCanvasPositionField() {
    // Only the first field with this title counts; if it has no text, it stays in the list.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->title != FieldTitle::CanvasPosition) continue;
        if (!HasText(it->value)) return;
        // "x;y": parts that are no number read as 0.
        const std::string_view text = *it->value;
        const std::size_t split = text.find(';');
        auto part = [](std::string_view number) { return engine::MachineNumber::SingleOrZero(number); };
        const float x = part(text.substr(0, split));
        // For "120;80;5" the separators are at 3 and 6, so y takes 2 characters, "80". Without a
        // second separator the count is huge and substr clamps it to the end.
        const float y = split == std::string_view::npos
                            ? 0.0f
                            : part(text.substr(split + 1, text.find(';', split + 1) - split - 1));
        // Both must be positive: "120" gives y = 0, so the rectangle stays put, yet the field is
        // still removed.
        if (x > 0.0f && y > 0.0f) canvasRect = engine::Rect(x, y, canvasRect.width, canvasRect.height);
        // Erasing invalidates the iterator and the text view, hence the immediate return.
        fields.erase(it);
        return;
    }
}

}  // namespace dialogue

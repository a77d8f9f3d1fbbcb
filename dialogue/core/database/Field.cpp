/*
 * Implements the field-list operations on plain vectors of titled text values. The readers and
 * writers rest on Lookup, a linear scan for the first exact title; typed readers turn the stored
 * text into a number or flag, and typed writers turn theirs into text and meet in one SetValue
 * that replaces or appends. Three states stay distinct: no field, a field without a value, and a
 * field with empty text. Localised access combines a title with the current language from
 * Localization. Pointers handed out point into the list, so adding a field can leave them
 * dangling.
 */
#include "dialogue/core/database/Field.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/ChatMapperRecords.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"
#include "engine/text/MachineNumber.h"
#include "engine/text/NumberFormat.h"

namespace dialogue {
namespace {

// A missing value stays missing rather than becoming empty text. Under a file title "a\b.wav"
// becomes "a/b.wav"; under other titles the text is kept as given.
std::optional<std::string> Normalised(std::string_view title, OptionalText value) {
    if (!value) return std::nullopt;
    std::string text(*value);
    if (Field::IsFileTitle(title)) std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool HasText(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

Field::Field(std::string_view title_, OptionalText value_, FieldType type_)
    : title(title_), value(Normalised(title_, value_)), type(type_) {}

Field::Field(std::string_view title_, OptionalText value_, FieldType type_, std::string_view typeString_)
    : title(title_), value(Normalised(title_, value_)), type(type_), typeString(typeString_) {}

Field::Field(const ChatMapperField* imported) {
    if (!imported) return;
    // The title has to be set before the value, since Normalised decides by title whether
    // backslashes are turned.
    if (imported->Title) title = *imported->Title;
    value = Normalised(title, imported->Value);
    type = StringToFieldType(imported->Type);
}

bool Field::IsFileTitle(std::string_view title) {
    return title == FieldTitle::Pictures || title == FieldTitle::ExtraFiles3 || title == FieldTitle::ExtraFiles4 ||
           title == FieldTitle::AudioFiles || title == FieldTitle::ExtraFiles2 || title == FieldTitle::ExtraFiles1;
}

bool Field::FieldExists(const std::vector<Field>& fields, std::string_view title) {
    return Lookup(fields, title) != nullptr;
}

const Field* Field::Lookup(const std::vector<Field>& fields, std::string_view title) {
    for (const Field& field : fields)
        if (field.title == title) return &field;
    return nullptr;
}

Field* Field::Lookup(std::vector<Field>& fields, std::string_view title) {
    for (Field& field : fields)
        if (field.title == title) return &field;
    return nullptr;
}

std::optional<std::string> Field::LookupValue(const std::vector<Field>& fields, std::string_view title) {
    return LookupValueRef(fields, title);
}

const std::optional<std::string>& Field::LookupValueRef(const std::vector<Field>& fields, std::string_view title) {
    // Lives until the program ends, so a reference to it can be returned when the field is
    // missing.
    static const std::optional<std::string> none;
    const Field* field = Lookup(fields, title);
    return field ? field->value : none;
}

std::optional<std::string> Field::LookupLocalizedValue(const std::vector<Field>& fields, std::string_view title) {
    if (!Localization::IsDefaultLanguage()) {
        // Dereferencing the language relies on it being present whenever the default language is
        // not in use.
        const std::string& language = *Localization::Language();
        for (std::string_view separator : {LocalizedTitleSeparator, AlternateLocalizedTitleSeparator}) {
            std::string variant;
            variant.reserve(title.size() + separator.size() + language.size());
            variant.append(title).append(separator).append(language);
            const Field* field = Lookup(fields, variant);
            // A variant without text counts as untranslated and the search goes on: for "Title" in
            // "fr" it tries both separators, then the plain "Title".
            if (field && HasText(field->value)) return field->value;
        }
    }
    return LookupValue(fields, title);
}

// A missing field and a missing value both give 0, so a caller that must tell them from a stored 0
// needs Lookup.
int Field::LookupInt(const std::vector<Field>& fields, std::string_view title) {
    const Field* field = Lookup(fields, title);
    return field && field->value ? engine::MachineNumber::IntOrZero(*field->value) : 0;
}

// Field values are machine text: "1,5" is no number (as Lua reads the same field), not 15.
float Field::LookupFloat(const std::vector<Field>& fields, std::string_view title) {
    const Field* field = Lookup(fields, title);
    return field && field->value ? engine::MachineNumber::SingleOrZero(*field->value) : 0.0f;
}

bool Field::LookupBool(const std::vector<Field>& fields, std::string_view title) {
    const Field* field = Lookup(fields, title);
    return field && Tools::StringToBool(field->value);
}

bool Field::IsFieldAssigned(const std::vector<Field>& fields, std::string_view title) {
    return AssignedField(fields, title) != nullptr;
}

// Stricter than FieldExists: a field whose value is missing or empty counts as unassigned.
const Field* Field::AssignedField(const std::vector<Field>& fields, std::string_view title) {
    const Field* field = Lookup(fields, title);
    return field && HasText(field->value) ? field : nullptr;
}

Field* Field::AssignedField(std::vector<Field>& fields, std::string_view title) {
    Field* field = Lookup(fields, title);
    return field && HasText(field->value) ? field : nullptr;
}

std::optional<std::string> Field::FieldValue(const Field* field) { return field ? field->value : std::nullopt; }

void Field::SetValue(std::vector<Field>& fields, std::string_view title, OptionalText value, FieldType type) {
    if (Field* field = Lookup(fields, title)) {
        // Stores the text as given, while a new field below goes through the constructor and its
        // treatment of file titles.
        field->value = value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
        field->type = type;
    } else {
        fields.emplace_back(title, value, type);
    }
}

void Field::SetValueText(std::vector<Field>& fields, std::string_view title, OptionalText value) {
    SetValue(fields, title, value, FieldType::Text);
}

void Field::SetValue(std::vector<Field>& fields, std::string_view title, float number) {
    // Invariant text, because LookupFloat takes "1,5" for no number.
    SetValue(fields, title, engine::NumberFormat::InvariantSingle(number, "R"), FieldType::Number);
}

void Field::SetValue(std::vector<Field>& fields, std::string_view title, int number) {
    SetValue(fields, title, std::to_string(number), FieldType::Number);
}

void Field::SetValue(std::vector<Field>& fields, std::string_view title, bool flag) {
    SetValue(fields, title, flag ? TrueWord : FalseWord, FieldType::Boolean);
}

std::string Field::LocalizedTitle(std::string_view title) {
    if (Localization::IsDefaultLanguage()) return std::string(title);
    return LocalizedTitle(title, *Localization::Language());
}

// Uses the separator that LookupLocalizedValue tries first, so a value stored under this title is
// found before one with the alternate separator.
std::string Field::LocalizedTitle(std::string_view title, std::string_view language) {
    std::string result;
    result.reserve(title.size() + LocalizedTitleSeparator.size() + language.size());
    result.append(title).append(LocalizedTitleSeparator).append(language);
    return result;
}

FieldType Field::StringToFieldType(OptionalText word) {
    if (word) {
        for (std::size_t i = 0; i < FieldTypeWords.size(); ++i) {
            if (*word != FieldTypeWords[i]) continue;
            // The first eight words stand in enum order, so index 5 is Actor; words from index 8
            // on read as Text.
            return i < 8 ? static_cast<FieldType>(i) : FieldType::Text;
        }
    }
    // An unknown or missing word is only reported, and only when warnings are on; the field still
    // loads as Text.
    if (DialogueDebug::LogWarnings()) {
        engine::Debug::LogError(std::string(LogPrefix) + " Unrecognized field type '" + std::string(word.value_or("")) +
                                "'; it is read as Text.");
    }
    return FieldType::Text;
}

std::string_view Field::FieldTypeToString(FieldType type) {
    const int index = static_cast<int>(type);
    // A number outside the enum, as a cast can produce, gets the first word instead of reading
    // past the table.
    if (index < 0 || index > 7) return FieldTypeWords[0];
    return FieldTypeWords[static_cast<std::size_t>(index)];
}

std::vector<Field> Field::CreateListFromImported(const std::vector<ChatMapperField>* imported) {
    std::vector<Field> fields;
    if (!imported) return fields;
    fields.reserve(imported->size());
    for (const ChatMapperField& field : *imported) fields.emplace_back(&field);
    return fields;
}

// The result owns its own strings, so changing it leaves the source list alone.
std::vector<Field> Field::CopyFields(const std::vector<Field>& fields) { return fields; }

}  // namespace dialogue

#pragma once
// A titled, typed text value of a record, and the operations on field lists through which the
// whole dialogue engine reads and writes record data. Lookups always find the first field in
// list order whose title equals the given title exactly; missing fields are no error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/OptionalText.h"

namespace dialogue {

struct ChatMapperField;

enum class FieldType : std::int32_t {
    Text = 0,
    Number = 1,
    Boolean = 2,
    Files = 3,
    Localization = 4,
    Actor = 5,
    Item = 6,
    Location = 7,
};

class Field {
public:
    std::string title;
    std::optional<std::string> value;
    FieldType type = FieldType::Text;
    std::string typeString;

    Field() = default;
    // A file title (pictures, audio, extra files) gets its backslashes turned into slashes.
    Field(std::string_view title, OptionalText value, FieldType type);
    Field(std::string_view title, OptionalText value, FieldType type, std::string_view typeString);
    Field(const Field&) = default;  // as it stands, no normalisation
    Field& operator=(const Field&) = default;
    Field(Field&&) noexcept = default;
    Field& operator=(Field&&) noexcept = default;
    // From an imported project field; none leaves the default field.
    explicit Field(const ChatMapperField* imported);

    // Titles whose values are file paths.
    static bool IsFileTitle(std::string_view title);

    static bool FieldExists(const std::vector<Field>& fields, std::string_view title);
    static const Field* Lookup(const std::vector<Field>& fields, std::string_view title);
    static Field* Lookup(std::vector<Field>& fields, std::string_view title);
    static std::optional<std::string> LookupValue(const std::vector<Field>& fields, std::string_view title);
    // The same value borrowed from the list (none without the field): for loops over many records.
    static const std::optional<std::string>& LookupValueRef(const std::vector<Field>& fields, std::string_view title);
    // The current language's variant when it has a value, else the plain field's value.
    static std::optional<std::string> LookupLocalizedValue(const std::vector<Field>& fields, std::string_view title);
    // Stored numbers are invariant text; anything else reads as 0.
    static int LookupInt(const std::vector<Field>& fields, std::string_view title);
    static float LookupFloat(const std::vector<Field>& fields, std::string_view title);
    static bool LookupBool(const std::vector<Field>& fields, std::string_view title);
    static bool IsFieldAssigned(const std::vector<Field>& fields, std::string_view title);
    static const Field* AssignedField(const std::vector<Field>& fields, std::string_view title);
    static Field* AssignedField(std::vector<Field>& fields, std::string_view title);
    static std::optional<std::string> FieldValue(const Field* field);

    // Replaces value and type of the existing field (title and typeString stay), else appends one.
    static void SetValue(std::vector<Field>& fields, std::string_view title, OptionalText value, FieldType type);
    static void SetValueText(std::vector<Field>& fields, std::string_view title, OptionalText value);
    static void SetValue(std::vector<Field>& fields, std::string_view title, float number);
    static void SetValue(std::vector<Field>& fields, std::string_view title, int number);
    static void SetValue(std::vector<Field>& fields, std::string_view title, bool flag);
    // Keeps string literals from choosing the boolean overload.
    static void SetValue(std::vector<Field>& fields, std::string_view title, const char* number) = delete;

    // The title of the current language's variant; the title itself for the default language.
    static std::string LocalizedTitle(std::string_view title);
    // LocalizedTitleFormat: "<title> <language code>".
    static std::string LocalizedTitle(std::string_view title, std::string_view language);

    static FieldType StringToFieldType(OptionalText word);
    // The canonical type word of a type (the first of the words that read as it).
    static std::string_view FieldTypeToString(FieldType type);

    // No input gives an empty list.
    static std::vector<Field> CreateListFromImported(const std::vector<ChatMapperField>* imported);
    static std::vector<Field> CopyFields(const std::vector<Field>& fields);
};

}  // namespace dialogue

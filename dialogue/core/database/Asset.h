#pragma once
// Base of every database record: an integer id and an ordered list of titled fields. A record's
// data (name, description, flags, references) lives in its fields, not in class members.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/Field.h"

namespace dialogue {

class Asset {
public:
    std::int32_t id = 0;
    std::vector<Field> fields;

    Asset() = default;
    Asset(const Asset& source) = default;  // id and a deep copy of the fields
    Asset& operator=(const Asset&) = default;
    Asset(std::int32_t id, const std::vector<ChatMapperField>* importedFields);
    virtual ~Asset() = default;

    void Assign(std::int32_t id, const std::vector<ChatMapperField>* importedFields);

    // The plain name, never a translation.
    std::optional<std::string> Name() const { return Field::LookupValue(fields, FieldTitle::Name); }
    void SetName(OptionalText name) { Field::SetValueText(fields, FieldTitle::Name, name); }
    std::optional<std::string> LocalizedName() const { return Field::LookupLocalizedValue(fields, FieldTitle::Name); }

    bool FieldExists(std::string_view title) const { return Field::FieldExists(fields, title); }
    std::optional<std::string> LookupValue(std::string_view title) const { return Field::LookupValue(fields, title); }
    std::optional<std::string> LookupLocalizedValue(std::string_view title) const {
        return Field::LookupLocalizedValue(fields, title);
    }
    int LookupInt(std::string_view title) const { return Field::LookupInt(fields, title); }
    float LookupFloat(std::string_view title) const { return Field::LookupFloat(fields, title); }
    bool LookupBool(std::string_view title) const { return Field::LookupBool(fields, title); }
    bool IsFieldAssigned(std::string_view title) const { return Field::IsFieldAssigned(fields, title); }
    const Field* AssignedField(std::string_view title) const { return Field::AssignedField(fields, title); }
    Field* AssignedField(std::string_view title) { return Field::AssignedField(fields, title); }

    // True when the record's name field equals the name ("a missing name equals only another
    // missing name"), without copying the value.
    bool HasName(const std::optional<std::string>& name) const;
};

}  // namespace dialogue

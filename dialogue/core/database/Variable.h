#pragma once
// A variable record: its value lives in the initial-value field, whose type is the variable's.

#include "dialogue/core/database/Asset.h"

namespace dialogue {

struct ChatMapperUserVariable;

class Variable : public Asset {
public:
    Variable() = default;
    Variable(const Variable& source) = default;
    Variable& operator=(const Variable&) = default;
    // Id 0 (the importer numbers variables); a Number initial value holding TrueWord or
    // FalseWord exactly becomes Boolean.
    explicit Variable(const ChatMapperUserVariable* imported);
    void Assign(const ChatMapperUserVariable* imported);

    std::optional<std::string> InitialValue() const { return LookupValue(FieldTitle::InitialValue); }
    void SetInitialValue(OptionalText value) { Field::SetValueText(fields, FieldTitle::InitialValue, value); }
    float InitialFloatValue() const { return LookupFloat(FieldTitle::InitialValue); }
    void SetInitialFloatValue(float value) { Field::SetValue(fields, FieldTitle::InitialValue, value); }
    bool InitialBoolValue() const { return LookupBool(FieldTitle::InitialValue); }
    void SetInitialBoolValue(bool value) { Field::SetValue(fields, FieldTitle::InitialValue, value); }

    // The initial-value field's type; Text without the field.
    FieldType Type() const;
    // Sets the initial-value field's type when it exists.
    void SetType(FieldType type);
};

}  // namespace dialogue

/*
 * Imports a variable record and gives access to its type, which is kept on the initial-value field
 * alone.
 */
#include "dialogue/core/database/Variable.h"

#include "dialogue/core/database/ChatMapperRecords.h"

namespace dialogue {

Variable::Variable(const ChatMapperUserVariable* imported) { Assign(imported); }

void Variable::Assign(const ChatMapperUserVariable* imported) {
    if (!imported) return;
    Asset::Assign(0, &imported->Fields);
    Field* initial = Field::Lookup(fields, FieldTitle::InitialValue);
    // Just the type changes; the text stays. Left as Number, the word would reach Lua through the
    // number conversion instead of as a truth value.
    if (initial && initial->type == FieldType::Number && initial->value &&
        (*initial->value == TrueWord || *initial->value == FalseWord))
        initial->type = FieldType::Boolean;
}

FieldType Variable::Type() const {
    const Field* initial = Field::Lookup(fields, FieldTitle::InitialValue);
    return initial ? initial->type : FieldType::Text;
}

void Variable::SetType(FieldType type) {
    if (Field* initial = Field::Lookup(fields, FieldTitle::InitialValue)) initial->type = type;
}

}  // namespace dialogue

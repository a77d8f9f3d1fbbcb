/*
 * Keeps the description of an event's delegate fields and answers questions about it by field
 * index. A concrete kind passes its list to SetFields once its base is built, and until then the
 * event has no fields and the lookups find nothing.
 */
#include "framework/events/fp_Event.h"

#include <stdexcept>

#include "engine/log/Debug.h"

namespace fp {
namespace {

std::string TargetText(const engine::Object* target) { return target ? target->ToString() : std::string("null"); }

}  // namespace

fp_Event::fp_Event(std::string name, const engine::reflection::TypeInfo& argumentType,
                   const engine::reflection::TypeInfo& returnType)
    : eventName_(std::move(name)), argumentType_(&argumentType), returnType_(&returnType) {}

// The names, defaults and prefixes are derived from one list, so index i means the same field in
// each. Clearing them first lets a second call replace the description completely.
void fp_Event::SetFields(std::vector<DelegateField> fields) {
    fields_ = std::move(fields);
    fieldNames_.clear();
    defaultMethods_.clear();
    prefixTable_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fieldNames_.push_back(fields_[i].name);
        defaultMethods_.emplace_back(fields_[i].defaultMethod);
        // emplace keeps the first entry, so a prefix used by fields 0 and 2 would lead to 0.
        prefixTable_.emplace(std::string(fields_[i].prefix), static_cast<int>(i));
    }
}

// An unknown prefix gives the same answer as the prefix of field 0. A caller that must tell them
// apart has to look in PrefixTable.
int fp_Event::VariantOf(std::string_view prefix) const {
    auto it = prefixTable_.find(prefix);
    return it == prefixTable_.end() ? 0 : it->second;
}

// Only logs, so callers test the range again before indexing. With six fields, 5 passes and 6
// logs.
void fp_Event::CheckVariant(int variant) const {
    if (variant >= 0 && variant < DelegateFieldCount()) return;
    engine::Debug::LogError("Event '" + eventName_ + "' has " + std::to_string(DelegateFieldCount()) +
                            " delegate fields; there is no field " + std::to_string(variant) + ".");
}

const engine::reflection::TypeInfo& fp_Event::ParameterTypeOf(int variant) const {
    CheckVariant(variant);
    // A reference has no null to return, so a bad index throws here, while ReturnTypeOf returns a
    // null pointer.
    if (variant < 0 || variant >= DelegateFieldCount())
        throw std::out_of_range("delegate field index " + std::to_string(variant) + " of event " + eventName_);
    return *fields_[static_cast<std::size_t>(variant)].parameterType;
}

const engine::reflection::TypeInfo* fp_Event::ReturnTypeOf(int variant) const {
    CheckVariant(variant);
    if (variant < 0 || variant >= DelegateFieldCount()) return nullptr;
    return fields_[static_cast<std::size_t>(variant)].resultType;
}

// Compares instance ids because an entry's target pointer is null once its component is destroyed.
// Static entries are left out, as their id is 0 and names no component.
bool fp_Event::HasTarget(int index, const engine::Object* target) const {
    if (!target) return false;
    const int id = target->GetInstanceID();
    for (const fp_BoundEntry& e : BoundEntries(index))
        if (!e.isStatic && e.targetInstanceId == id) return true;
    return false;
}

void fp_Event::LogBindError(const engine::Object* target, std::string_view methodName) const {
    engine::Debug::LogError("Event '" + eventName_ + "': could not bind method '" + std::string(methodName) + "' of " +
                            TargetText(target) + ".");
}

void fp_Event::LogUnbindError(const engine::Object* target, std::string_view fieldName) const {
    engine::Debug::LogError("Event '" + eventName_ + "': cannot unbind " + TargetText(target) +
                            " from the empty field '" + std::string(fieldName) + "'.");
}

}  // namespace fp

/*
 * Packs the results of a call into one value and unpacks them again where a list of plain values
 * is needed. Expansion goes one level deep and works on the caller's vector, while FromValues
 * expands first and then picks the smallest form that still carries the results.
 */
#include "lua/values/LuaMultiValue.h"

#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"

namespace lua {
namespace {

void visitValue(const GcVisitor& visit, const LuaValue& v) {
    if (const GcObject* o = v.object()) visit(o);
}

}  // namespace

GcPtr<LuaMultiValue> LuaMultiValue::Make(std::vector<LuaValue> values) {
    return MakeGc<LuaMultiValue>(std::move(values));
}

LuaMultiValue::LuaMultiValue(std::vector<LuaValue> values) : GcObject(true), values_(std::move(values)) {}

void LuaMultiValue::Traverse(const GcVisitor& visit) const {
    for (const LuaValue& v : values_) visitValue(visit, v);
}

void LuaMultiValue::ClearReferences() {
    // The elements die with this local, when values_ is already empty, so code run by their
    // release finds no half-destroyed list.
    std::vector<LuaValue> dropped;
    dropped.swap(values_);
}

bool LuaMultiValue::ContainsMulti(const std::vector<LuaValue>& values) noexcept {
    for (const LuaValue& v : values)
        if (v.IsMultiValue()) return true;
    return false;
}

void LuaMultiValue::ExpandInPlace(std::vector<LuaValue>& values) {
    if (!ContainsMulti(values)) return;
    if (values.size() == 1) {
        // Copied before the swap, since values[0] may hold the last reference to the multi-value
        // that owns the inner list.
        std::vector<LuaValue> inner = values[0].AsMultiValue()->Values();
        values.swap(inner);
        return;
    }
    std::vector<LuaValue> out;
    out.reserve(values.size() + 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const LuaValue& v = values[i];
        LuaMultiValue* m = v.AsMultiValue();
        if (!m) {
            out.push_back(v);
        } else if (i + 1 < values.size()) {
            // From (1, {2, 3}, {4, 5}) the result is 1, 2, 4, 5: the middle one is cut to its
            // first value.
            out.push_back(m->Values().empty() ? LuaValue() : m->Values()[0]);
        } else {
            out.insert(out.end(), m->Values().begin(), m->Values().end());
        }
    }
    values.swap(out);
}

std::vector<LuaValue> LuaMultiValue::Expand(const std::vector<LuaValue>& values) {
    std::vector<LuaValue> out = values;
    ExpandInPlace(out);
    return out;
}

const LuaValue& LuaMultiValue::Empty() {
    static const LuaValue* empty = new LuaValue(LuaValue::From(Make({})));
    return *empty;
}

LuaValue LuaMultiValue::FromValues(std::vector<LuaValue> values) {
    ExpandInPlace(values);
    if (values.empty()) return LuaValue::Absent();
    if (values.size() == 1 && !values[0].IsAbsent() && !values[0].IsMultiValue()) return values[0];
    return LuaValue::From(Make(std::move(values)));
}

}  // namespace lua

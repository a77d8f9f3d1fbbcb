#pragma once
// The several results of one call, carried as one value until a place that adjusts results
// (argument lists, assignments, return lists, generic for) takes them apart.

#include <vector>

#include "lua/values/LuaValue.h"

namespace lua {

class LuaMultiValue final : public GcObject {
public:
    static constexpr LuaType kType = LuaType::MultiValue;

    static GcPtr<LuaMultiValue> Make(std::vector<LuaValue> values);
    explicit LuaMultiValue(std::vector<LuaValue> values);

    const std::vector<LuaValue>& Values() const noexcept { return values_; }

    // The shared multi-value of no values (what a call that gave nothing spreads into a list).
    static const LuaValue& Empty();
    // A call's results as one value: the absent value for none, the value itself for one plain
    // value, else a multi-value (also of one absent value, which must still raise when read).
    static LuaValue FromValues(std::vector<LuaValue> values);
    // The first of a call's results (nil when it gave none), for a place that takes one value.
    static LuaValue First(const LuaValue& results) {
        if (results.IsAbsent()) return LuaValue();
        const LuaMultiValue* m = results.AsMultiValue();
        if (!m) return results;
        return m->values_.empty() ? LuaValue() : m->values_[0];
    }
    // Splices a multi-value in the last place, cuts one elsewhere to its first value (nil when
    // it holds none); a list without multi-values is returned unchanged.
    static std::vector<LuaValue> Expand(const std::vector<LuaValue>& values);
    // The same in place.
    static void ExpandInPlace(std::vector<LuaValue>& values);
    static bool ContainsMulti(const std::vector<LuaValue>& values) noexcept;

protected:
    void Traverse(const GcVisitor& visit) const override;
    void ClearReferences() override;

private:
    std::vector<LuaValue> values_;
};

}  // namespace lua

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

    // Nil for no values, the value itself for one, else a multi-value of the expanded list.
    static LuaValue FromValues(std::vector<LuaValue> values);
    // Splices a multi-value in the last place, cuts one elsewhere to its first value; a list
    // without multi-values is returned unchanged.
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

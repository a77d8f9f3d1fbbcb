#pragma once
// A host object seen by Lua, with an optional metatable that gives it fields.

#include "lua/values/LuaTable.h"
#include "lua/values/LuaValue.h"

namespace lua {

class LuaUserdata final : public GcObject {
public:
    static constexpr LuaType kType = LuaType::Userdata;

    static GcPtr<LuaUserdata> Make(HostObject value, GcPtr<LuaTable> metaTable = nullptr);
    // identity: the host object's address, when the value stands for an object held elsewhere;
    // userdata with the same identity are equal.
    LuaUserdata(HostObject value, GcPtr<LuaTable> metaTable, const void* identity);

    const HostObject& Value() const noexcept { return value_; }
    const void* Identity() const noexcept { return identity_; }
    const GcPtr<LuaTable>& MetaTable() const noexcept { return metaTable_; }
    void SetMetaTable(GcPtr<LuaTable> metaTable) { metaTable_ = std::move(metaTable); }

    // Identity-based equality; raises when this host object is absent.
    bool Equals(const LuaUserdata& other) const;

protected:
    void Traverse(const GcVisitor& visit) const override;
    void ClearReferences() override;

private:
    HostObject value_;
    GcPtr<LuaTable> metaTable_;
    const void* identity_;
};

}  // namespace lua

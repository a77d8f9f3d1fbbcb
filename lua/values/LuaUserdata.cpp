/*
 * Wraps a host object for Lua, with its metatable as the one reference it reports to the
 * collector.
 */
#include "lua/values/LuaUserdata.h"

#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"

namespace lua {

GcPtr<LuaUserdata> LuaUserdata::Make(HostObject value, GcPtr<LuaTable> metaTable) {
    return MakeGc<LuaUserdata>(std::move(value), std::move(metaTable), nullptr);
}

LuaUserdata::LuaUserdata(HostObject value, GcPtr<LuaTable> metaTable, const void* identity)
    : GcObject(true), value_(std::move(value)), metaTable_(std::move(metaTable)), identity_(identity) {}

bool LuaUserdata::Equals(const LuaUserdata& other) const {
    if (!value_.has_value()) throw LuaError(texts::kAbsentUserdataMessage);
    // A null identity matches nothing: userdata from Make, which passes null, equal only
    // themselves, even when two of them wrap equal host objects.
    return this == &other || (identity_ && identity_ == other.identity_);
}

void LuaUserdata::Traverse(const GcVisitor& visit) const { visit(metaTable_.get()); }

void LuaUserdata::ClearReferences() { metaTable_ = nullptr; }

}  // namespace lua

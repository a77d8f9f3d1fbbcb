#include "lua/libraries/BaseLibrary.h"

#include <cmath>
#include <memory>

#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"

namespace lua {
namespace {

const LuaValue& argument(LuaArgs args, std::size_t i) {
    if (i >= args.size()) throw LuaError("Missing argument " + std::to_string(i + 1), LuaErrorKind::Index);
    return args[i];
}

LuaTable& tableArgument(LuaArgs args, std::size_t i) {
    LuaTable* t = argument(args, i).AsTable();
    if (!t) throw LuaError("Argument " + std::to_string(i + 1) + " must be a table");
    return *t;
}

LuaValue multi(std::vector<LuaValue> values) { return LuaValue::From(LuaMultiValue::Make(std::move(values))); }

const std::shared_ptr<const Callback>& nextCallback() {
    static auto* cb = new std::shared_ptr<const Callback>(std::make_shared<const Callback>(&BaseLibrary::Next));
    return *cb;
}

const std::shared_ptr<const Callback>& ipairsStep() {
    static auto* cb =
        new std::shared_ptr<const Callback>(std::make_shared<const Callback>([](LuaArgs args) -> LuaValue {
            LuaTable& t = tableArgument(args, 0);
            const LuaValue& i = argument(args, 1);
            if (!i.IsNumber()) throw LuaError("Argument 2 must be a number");
            double d = std::trunc(i.Number());
            if (!(d >= -2147483648.0 && d < 2147483647.0)) return LuaNil::Nil;
            auto index = static_cast<std::int32_t>(d);
            if (t.Length() < index + 1) return LuaNil::Nil;
            return multi({LuaValue::FromNumber(index + 1), t.GetValueAt(index + 1)});
        }));
    return *cb;
}

}  // namespace

LuaValue BaseLibrary::SetMetatable(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    const LuaValue& mt = argument(args, 1);
    t.SetMetaTable(mt.IsTable() ? GcPtr<LuaTable>(mt.AsTable()) : nullptr);
    return args[0];
}

LuaValue BaseLibrary::GetMetatable(LuaArgs args) {
    GcPtr<LuaTable> mt = tableArgument(args, 0).MetaTable();
    return mt ? LuaValue::From(mt) : LuaValue::Absent();
}

LuaValue BaseLibrary::Next(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    auto [key, value] = t.Next(args.size() > 1 ? args[1] : LuaNil::Nil);
    return multi({key, value});
}

LuaValue BaseLibrary::Pairs(LuaArgs args) {
    const LuaValue& t = argument(args, 0);
    return multi(
        {LuaValue::From(LuaFunction::Make(nextCallback())), t.IsTable() ? t : LuaValue::Absent(), LuaNil::Nil});
}

LuaValue BaseLibrary::Ipairs(LuaArgs args) {
    const LuaValue& t = argument(args, 0);
    return multi({LuaValue::From(LuaFunction::Make(ipairsStep())), t.IsTable() ? t : LuaValue::Absent(),
                  LuaValue::FromNumber(0)});
}

void BaseLibrary::RegisterFunctions(LuaTable& environment) {
    environment.RegisterFunction("setmetatable", &SetMetatable);
    environment.RegisterFunction("getmetatable", &GetMetatable);
    environment.RegisterFunction("ipairs", &Ipairs);
    environment.RegisterFunction("pairs", &Pairs);
    environment.RegisterFunction("next", &Next);
}

}  // namespace lua

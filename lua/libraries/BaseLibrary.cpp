#include "lua/libraries/BaseLibrary.h"

#include <cmath>
#include <memory>

#include "engine/log/Debug.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"
#include "lua/LuaInterpreter.h"
#include "lua/LuaTexts.h"
#include "lua/syntax/Chunk.h"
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

LuaValue BaseLibrary::Print(LuaArgs args) {
    for (const LuaValue& v : args) engine::Debug::Log(v.ToString());
    return LuaValue::Absent();
}

LuaValue BaseLibrary::Type(LuaArgs args) {
    if (args.empty()) throw LuaError(texts::kTypeNoArgumentMessage);
    return LuaValue::FromString(args[0].TypeName());
}

LuaValue BaseLibrary::ToString(LuaArgs args) { return LuaValue::FromString(argument(args, 0).ToString()); }

LuaValue BaseLibrary::ToNumber(LuaArgs args) {
    const LuaValue& v = argument(args, 0);
    if (v.IsNumber()) return v;
    if (!v.IsString()) return LuaNil::Nil;
    double d = 0;
    if (!engine::NumberParse::TryParseDouble(v.Text(), engine::NumberParse::kFloatStyles,
                                             engine::CultureInfo::CurrentCulture(), d))
        throw LuaError(texts::kNotANumberMessage + v.Text() + "'", LuaErrorKind::Format);
    return LuaValue::FromNumber(d);
}

LuaValue BaseLibrary::RawGet(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    return t.GetHashEntry(argument(args, 1));
}

LuaValue BaseLibrary::RawSet(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    argument(args, 2);
    t.SetEntry(args[1], args[2]);
    return LuaValue::Absent();
}

LuaValue BaseLibrary::RaiseWithMessage(LuaArgs args) {
    if (args.size() >= 2 && args[1].IsString()) throw LuaError(args[1].Text());
    throw LuaError(texts::kRaiseDefaultMessage);
}

LuaValue BaseLibrary::Error(LuaArgs args) {
    const LuaValue& v = argument(args, 0);
    throw LuaError(v.IsString() ? v.Text() : std::string(texts::kErrorDefaultMessage));
}

LuaValue BaseLibrary::Select(LuaArgs args) {
    const LuaValue& selector = argument(args, 0);
    std::size_t after = args.size() - 1;
    if (selector.IsNumber()) {
        double n = std::trunc(selector.Number());
        if (!(n >= 0 && n <= static_cast<double>(after) + 1)) throw LuaError(texts::kSelectRangeMessage);
        auto start = static_cast<std::size_t>(n);
        return multi(std::vector<LuaValue>(args.begin() + static_cast<std::ptrdiff_t>(std::min(start, args.size())),
                                           args.end()));
    }
    if (selector.IsString()) {
        if (selector.Text() == "#") return LuaValue::FromNumber(static_cast<double>(after));
        return LuaNil::Nil;
    }
    throw LuaError(texts::kSelectRangeMessage);
}

LuaValue BaseLibrary::RunFile(LuaArgs args) {
    const LuaValue& path = argument(args, 0);
    const LuaValue& env = argument(args, 1);
    if (!path.IsString()) throw LuaError("Argument 1 must be a string");
    if (env.IsTable())
        LuaInterpreter::RunFile(path.Text(), GcPtr<LuaTable>(env.AsTable()));
    else
        LuaInterpreter::RunFile(path.Text());
    return LuaNil::Nil;
}

LuaValue BaseLibrary::LoadString(LuaArgs args) {
    const LuaValue& source = argument(args, 0);
    const LuaValue& env = argument(args, 1);
    if (!source.IsString()) throw LuaError("Argument 1 must be a string");
    std::shared_ptr<Chunk> chunk = LuaInterpreter::Parse(source.Text());
    GcPtr<LuaTable> scope = env.IsTable() ? GcPtr<LuaTable>(env.AsTable()) : nullptr;
    // One parsed chunk serves every call; it runs straight in the retained table.
    return LuaValue::From(LuaFunction::Make(Callback([chunk, scope](LuaArgs) -> LuaValue {
        if (!scope) throw LuaError(texts::kLoadedChunkScopeMessage);
        bool breakFlag = false;
        ExecResult r = chunk->ExecuteIn(*scope, breakFlag);
        return r ? *r : LuaValue::Absent();
    })));
}

LuaValue BaseLibrary::Unpack(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    double first = args.size() > 1 && args[1].IsNumber() ? std::trunc(args[1].Number()) : 1;
    double count =
        args.size() > 2 && args[2].IsNumber() ? std::trunc(args[2].Number()) : std::max(0.0, t.Length() - first + 1);
    if (count < 0 || std::isnan(count)) throw LuaError(texts::kUnpackCountMessage);
    if (count > 1e6 || !(first >= -2147483648.0 && first + count <= 2147483648.0))
        throw LuaError(texts::kUnpackCountMessage);
    std::vector<LuaValue> values;
    values.reserve(static_cast<std::size_t>(count));
    for (double i = first; i < first + count; ++i) values.push_back(t.GetValueAt(static_cast<std::int32_t>(i)));
    return multi(std::move(values));
}

LuaValue BaseLibrary::PCall(LuaArgs args) {
    const LuaValue& f = argument(args, 0);
    std::vector<LuaValue> rest(args.begin() + 1, args.end());
    try {
        LuaFunction* fn = f.AsFunction();
        if (!fn) throw LuaError(texts::kNotAFunctionMessage);
        LuaValue r = fn->Invoke(rest);
        // True, then every result of the call (none when it gave none).
        if (r.IsAbsent()) return multi({LuaBoolean::True});
        return multi(LuaMultiValue::Expand({LuaBoolean::True, r}));
    } catch (const std::exception& e) {
        return multi({LuaBoolean::False, LuaValue::FromString(e.what())});
    }
}

void BaseLibrary::RegisterFunctions(LuaTable& environment) {
    environment.RegisterFunction("print", &Print);
    environment.RegisterFunction("type", &Type);
    environment.RegisterFunction("tostring", &ToString);
    environment.RegisterFunction("tonumber", &ToNumber);
    environment.RegisterFunction("setmetatable", &SetMetatable);
    environment.RegisterFunction("getmetatable", &GetMetatable);
    environment.RegisterFunction("rawget", &RawGet);
    environment.RegisterFunction("rawset", &RawSet);
    environment.RegisterFunction("ipairs", &Ipairs);
    environment.RegisterFunction("pairs", &Pairs);
    environment.RegisterFunction("next", &Next);
    environment.RegisterFunction("raise_with_message", &RaiseWithMessage);
    environment.RegisterFunction("error", &Error);
    environment.RegisterFunction("select", &Select);
    environment.RegisterFunction("run_file", &RunFile);
    environment.RegisterFunction("loadstring", &LoadString);
    environment.RegisterFunction("unpack", &Unpack);
    environment.RegisterFunction("pcall", &PCall);
}

}  // namespace lua

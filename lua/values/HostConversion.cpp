/*
 * Translates between HostObject and LuaValue by testing the stored type one candidate at a time.
 * Types without a direct Lua counterpart fall through to text, and finally to a readable type
 * name. The two directions are not exact inverses: an absent value goes out empty and comes back
 * as LuaNil::Nil.
 */
#include "lua/values/HostConversion.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "lua/values/LuaFunction.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

// Matches only when o holds exactly T, since any_cast performs no numeric conversion; on a
// mismatch out is left untouched.
template <class T>
bool integerText(const HostObject& o, std::string& out) {
    if (const T* p = std::any_cast<T>(&o)) {
        // Narrow types are promoted to int here, so an int8_t of 65 gives "65", not "A".
        out = std::to_string(*p);
        return true;
    }
    return false;
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so the unique_ptr must release it with free
    // rather than delete. If demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

LuaValue ToLuaValue(const HostObject& o) {
    if (!o.has_value()) return LuaNil::Nil;
    if (const bool* b = std::any_cast<bool>(&o)) return LuaValue::FromBool(*b);
    if (const std::int32_t* i = std::any_cast<std::int32_t>(&o)) return LuaValue::FromNumber(*i);
    if (const float* f = std::any_cast<float>(&o)) return LuaValue::FromNumber(*f);
    if (const double* d = std::any_cast<double>(&o)) return LuaValue::FromNumber(*d);
    if (const std::string* s = std::any_cast<std::string>(&o)) return LuaValue::FromString(*s);
    if (const std::string_view* s = std::any_cast<std::string_view>(&o)) return LuaValue::FromString(*s);
    // A null pointer is mapped to an empty string, because building a string from null is
    // undefined.
    if (const char* const* s = std::any_cast<const char*>(&o)) return LuaValue::FromString(*s ? *s : "");
    if (const LuaValue* v = std::any_cast<LuaValue>(&o)) return *v;
    if (const auto* t = std::any_cast<GcPtr<LuaTable>>(&o)) return LuaValue::From(*t);
    if (const auto* f = std::any_cast<GcPtr<LuaFunction>>(&o)) return LuaValue::From(*f);
    if (const auto* u = std::any_cast<GcPtr<LuaUserdata>>(&o)) return LuaValue::From(*u);
    if (const auto* m = std::any_cast<GcPtr<LuaMultiValue>>(&o)) return LuaValue::From(*m);
    if (const auto* s = std::any_cast<GcPtr<LuaString>>(&o)) return LuaValue::From(*s);
    std::string text;
    // The chain stops at the first match. int64_t may be an alias of long or of long long, so long
    // long is tested separately to cover platforms where the two differ.
    if (integerText<std::int64_t>(o, text) || integerText<std::uint64_t>(o, text) ||
        integerText<std::uint32_t>(o, text) || integerText<std::int16_t>(o, text) ||
        integerText<std::uint16_t>(o, text) || integerText<std::int8_t>(o, text) ||
        integerText<std::uint8_t>(o, text) || integerText<long long>(o, text) ||
        integerText<unsigned long long>(o, text))
        return LuaValue::FromString(text);
    // Plain char is a type distinct from int8_t and uint8_t, so it reaches this line and becomes a
    // one-character string.
    if (const char* c = std::any_cast<char>(&o)) return LuaValue::FromString(std::string(1, *c));
    // to_string writes six decimals: 1.5 becomes "1.500000".
    if (const long double* d = std::any_cast<long double>(&o)) return LuaValue::FromString(std::to_string(*d));
    return LuaValue::FromString(typeName(o.type()));
}

HostObject ToHostObject(const LuaValue& v) {
    if (v.IsAbsent()) return {};
    // For example, 16777217 leaves as 16777216, the nearest float.
    if (v.IsNumber()) return static_cast<float>(v.Number());
    return v.Value();
}

}  // namespace lua

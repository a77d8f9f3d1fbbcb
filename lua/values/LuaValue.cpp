/*
 * Implements what depends on the kind of value held: naming its type, turning it into text or a
 * host object, comparing, hashing and indexing it. The work is chosen by type_ and, for objects,
 * often handed on to the object itself. RawEquals and Hash must change together, since a hash
 * lookup finds a key only when equal keys hash alike. Absent is not nil: naming or converting an
 * absent value raises, while RawEquals and Hash accept it. NumberToText writes numbers with the
 * current culture's signs and decimal separator.
 */
#include "lua/values/LuaValue.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/text/Culture.h"
#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaUserdata.h"

namespace lua {

// Constant initialisation sets these three before any dynamic initialiser runs, so static objects
// elsewhere may use them.
constinit const LuaValue LuaNil::Nil;
constinit const LuaValue LuaBoolean::True = LuaValue::FromBool(true);
constinit const LuaValue LuaBoolean::False = LuaValue::FromBool(false);

namespace {

[[noreturn]] void absentError() { throw LuaError(texts::kAbsentValueMessage, LuaErrorKind::Index); }

}  // namespace

LuaValue LuaValue::FromString(std::string_view text) { return From(LuaString::Make(text)); }

// The type is not checked here: the value must hold a string.
const std::string& LuaValue::Text() const noexcept { return reinterpret_cast<LuaString*>(object_)->Text(); }

const char* LuaValue::TypeName() const {
    switch (type_) {
        case LuaType::Absent:
            absentError();
        case LuaType::Nil:
            return "nil";
        case LuaType::Boolean:
            return "boolean";
        case LuaType::Number:
            return "number";
        case LuaType::String:
            return "string";
        case LuaType::Table:
            return "table";
        case LuaType::Function:
            return "function";
        case LuaType::Userdata:
            return "userdata";
        case LuaType::MultiValue:
            throw LuaError(texts::kMultiValueTypeMessage, LuaErrorKind::InvalidOperation);
    }
    return "";
}

void LuaValue::RaiseAbsent() { absentError(); }

std::string LuaValue::ToString() const {
    switch (type_) {
        case LuaType::Absent:
            absentError();
        case LuaType::Nil:
            return "nil";
        case LuaType::Boolean:
            return BoolValue() ? "true" : "false";
        case LuaType::Number:
            return NumberToText(number_);
        case LuaType::String:
            return Text();
        case LuaType::Table:
            return AsTable()->ToString();
        case LuaType::Function:
            return AsFunction()->ToString();
        case LuaType::Userdata:
            return "userdata";
        case LuaType::MultiValue:
            return texts::kMultiValueText;
    }
    return "";
}

// Nil becomes an empty host object, and userdata gives the object it wraps, not the wrapper.
// Tables and functions go out in a GcPtr rather than as bare pointers.
HostObject LuaValue::Value() const {
    switch (type_) {
        case LuaType::Absent:
            absentError();
        case LuaType::Nil:
            return {};
        case LuaType::Boolean:
            return BoolValue();
        case LuaType::Number:
            return number_;
        case LuaType::String:
            return Text();
        case LuaType::Table:
            return GcPtr<LuaTable>(AsTable());
        case LuaType::Function:
            return GcPtr<LuaFunction>(AsFunction());
        case LuaType::Userdata:
            return AsUserdata()->Value();
        case LuaType::MultiValue:
            return AsMultiValue()->Values();
    }
    return {};
}

bool LuaValue::RawEquals(const LuaValue& o) const noexcept {
    if (type_ != o.type_) return false;
    switch (type_) {
        case LuaType::Absent:
        case LuaType::Nil:
            return true;
        case LuaType::Boolean:
            return BoolValue() == o.BoolValue();
        case LuaType::Number:
            // NaN equals NaN here, unlike with plain doubles, in step with the one hash that all
            // NaNs share.
            return number_ == o.number_ || (std::isnan(number_) && std::isnan(o.number_));
        case LuaType::String: {
            if (object_ == o.object_) return true;
            auto* a = AsString();
            auto* b = o.AsString();
            // Equal texts may sit in separate objects; the hash test first avoids comparing texts
            // whose hashes already differ.
            return a->Hash() == b->Hash() && a->Text() == b->Text();
        }
        case LuaType::Function:
            return AsFunction()->CallableIdentity() == o.AsFunction()->CallableIdentity();
        case LuaType::Userdata: {
            if (object_ == o.object_) return true;
            const void* id = AsUserdata()->Identity();
            // Two null identities are no match.
            return id && id == o.AsUserdata()->Identity();
        }
        default:
            return object_ == o.object_;
    }
}

// An absent left side raises whatever it is compared with; an absent right side is merely unequal
// to a present value.
bool LuaValue::Equals(const LuaValue& other) const {
    if (other.IsAbsent()) {
        if (IsAbsent()) absentError();
        return false;
    }
    switch (type_) {
        case LuaType::Absent:
            absentError();
        case LuaType::Nil:
            return other.IsNil();
        case LuaType::Userdata:
            if (other.IsUserdata()) return AsUserdata()->Equals(*other.AsUserdata());
            // An empty host object raises even against a nil or a number, so the outcome does not
            // depend on the other side's type.
            if (!AsUserdata()->Value().has_value()) throw LuaError(texts::kAbsentUserdataMessage);
            return false;
        default:
            return RawEquals(other);
    }
}

std::size_t LuaValue::Hash() const noexcept {
    switch (type_) {
        case LuaType::Absent:
            return 0x9e3779b9u;
        case LuaType::Nil:
            return 0x51ed27u;
        case LuaType::Boolean:
            return BoolValue() ? 0x2545f491u : 0x4f6cdd1du;
        case LuaType::Number: {
            double d = number_;
            if (d == 0) d = 0;                 // -0 hashes as 0
            if (std::isnan(d)) return 0x7ff8;  // every NaN alike
            // The bounds lie inside the range of long long, so the cast is defined. 3.0 hashes as
            // the integer 3; 3.5, the infinities and larger whole numbers hash by their bits.
            if (d >= -9.2e18 && d <= 9.2e18 && d == std::trunc(d))
                return std::hash<long long>()(static_cast<long long>(d));
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            return std::hash<std::uint64_t>()(bits);
        }
        case LuaType::String:
            return AsString()->Hash();
        case LuaType::Function:
            return std::hash<const void*>()(AsFunction()->CallableIdentity());
        case LuaType::Userdata: {
            // Userdata sharing an identity are equal, so the identity must be what is hashed;
            // without one, the object's address serves.
            const void* id = AsUserdata()->Identity();
            return std::hash<const void*>()(id ? id : object_);
        }
        default:
            return std::hash<const void*>()(object_);
    }
}

// A table answers by itself through GetValue. Userdata passes the read to its __index: a function
// is called and its first result returned, any other handler becomes the next value to index. With
// a table as handler, the first hop fetches it and the second reads the key from it.
LuaValue LuaValue::Index(const LuaValue& base, const LuaValue& key) {
    LuaValue current = base;
    // The limit ends a cycle of userdata whose handlers lead back to each other; it then raises
    // the index error.
    for (int hops = 0; hops < 100; ++hops) {
        if (LuaTable* t = current.AsTable()) return t->GetValue(key);
        LuaUserdata* u = current.AsUserdata();
        if (!u) break;
        LuaValue handler;
        if (u->MetaTable()) handler = u->MetaTable()->GetValue("__index");
        if (handler.IsAbsent() || handler.IsNil()) break;
        // The function receives the userdata reached at this hop, which need not be base.
        if (LuaFunction* f = handler.AsFunction()) return LuaMultiValue::First(f->Invoke({current, key}));
        current = handler;
    }
    std::string keyText;
    // ToString would raise its own error for an absent or multi-value key and hide the index
    // error.
    if (!key.IsAbsent() && !key.IsMultiValue()) keyText = key.ToString();
    std::vector<LuaValue> args{LuaValue::FromString(keyText)};
    throw LuaError(texts::kIndexMessage, args);
}

std::string NumberToText(double x) {
    const engine::NumberFormatInfo& nf = engine::CultureInfo::CurrentCulture().numberFormat();
    if (std::isnan(x)) return nf.nanSymbol;
    if (std::isinf(x)) return x > 0 ? nf.positiveInfinitySymbol : nf.negativeInfinitySymbol;
    // Catches -0 as well, which is therefore written without a sign.
    if (x == 0) return "0";
    std::string out;
    if (x < 0) out = nf.negativeSign;
    double a = std::fabs(x);
    char buf[64];
    // Whole numbers below 1e15 have at most fifteen digits and are written exactly.
    if (a < 1e15 && a == std::trunc(a)) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(a));
        out.append(buf, r.ptr);
        return out;
    }
    // Fifteen significant digits, rounded: d.dddddddddddddde±x
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = s.find('e');
    std::string digits;
    digits += s[0];
    // Skips the point at position 1. For 0.1 + 0.2 the text is 3.00000000000000e-01, whose digits
    // shrink to 3 once the trailing zeros go, giving 0.3.
    digits.append(s.substr(2, e - 2));
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Exponents -4 to 14 are written plainly: 0.0001 stays so, while 0.00001 becomes 1E-05 where
    // the culture's minus is a hyphen.
    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            // Rounding can leave a whole number: 100.00000000000001 gives the digit 1 with
            // exponent 2, so two zeros are added back to make 100.
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out.append(digits, 0, whole);
                out += nf.decimalSeparator;
                out.append(digits, whole, std::string::npos);
            }
        } else {
            out += '0';
            out += nf.decimalSeparator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += nf.decimalSeparator;
        out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += exponent < 0 ? nf.negativeSign : nf.positiveSign;
    int ae = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits, and three when needed, as in 1E+100.
    if (ae < 10) out += '0';
    out += std::to_string(ae);
    return out;
}

}  // namespace lua

#pragma once
// The interpreter's values. A LuaValue is a small tagged value: nil, booleans and numbers live in
// it directly (no heap object per number), strings, tables, functions, userdata and multi-values
// are counted references to heap objects (see GcObject.h for how they are reclaimed). Holding a
// LuaValue keeps what it refers to alive, so it is also the handle through which host code keeps
// Lua values.
//
// Besides the Lua kinds there is the absent value: what an operation gives when it has no value
// at all (a function that returns nothing). It is not nil; it can be stored and passed on, and
// every operation that must read it raises a LuaError.

#include <any>
#include <memory>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lua/values/GcObject.h"

namespace lua {

class LuaString;
class LuaTable;
class LuaFunction;
class LuaUserdata;
class LuaMultiValue;

// A host object: what a Lua value becomes on the host side (empty for absent and nil).
using HostObject = std::any;

enum class LuaType : std::uint8_t { Absent, Nil, Boolean, Number, String, Table, Function, Userdata, MultiValue };

class LuaValue {
public:
    // Nil.
    constexpr LuaValue() noexcept : type_(LuaType::Nil), bits_(0) {}
    LuaValue(const LuaValue& o) noexcept : type_(o.type_), bits_(o.bits_) {
        if (o.IsObject()) object_->Retain();
    }
    constexpr LuaValue(LuaValue&& o) noexcept : type_(o.type_), bits_(o.bits_) { o.type_ = LuaType::Nil; }
    constexpr ~LuaValue() {
        if (IsObject()) object_->Release();
    }
    LuaValue& operator=(const LuaValue& o) noexcept {
        LuaValue(o).swap(*this);
        return *this;
    }
    LuaValue& operator=(LuaValue&& o) noexcept {
        LuaValue(std::move(o)).swap(*this);
        return *this;
    }
    // Becomes the number; what it held is let go last, once this value is whole again.
    void SetNumber(double d) noexcept {
        if (IsObject()) [[unlikely]] {
            GcObject* old = object_;
            type_ = LuaType::Number;
            number_ = d;
            old->Release();
            return;
        }
        type_ = LuaType::Number;
        number_ = d;
    }
    // Becomes nil; true when it let go of an object (whose end may have freed others).
    bool Reset() noexcept {
        if (IsObject()) [[unlikely]] {
            GcObject* old = object_;
            type_ = LuaType::Nil;
            bits_ = 0;
            old->Release();
            return true;
        }
        type_ = LuaType::Nil;
        bits_ = 0;
        return false;
    }
    void swap(LuaValue& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(bits_, o.bits_);
    }

    static constexpr LuaValue Absent() noexcept {
        LuaValue v;
        v.type_ = LuaType::Absent;
        return v;
    }
    static constexpr LuaValue FromBool(bool b) noexcept {
        LuaValue v;
        v.type_ = LuaType::Boolean;
        v.bits_ = b ? 1 : 0;
        return v;
    }
    static constexpr LuaValue FromNumber(double d) noexcept {
        LuaValue v;
        v.type_ = LuaType::Number;
        v.number_ = d;
        return v;
    }
    // A new string value (UTF-8).
    static LuaValue FromString(std::string_view text);
    static LuaValue FromObject(const GcObject* object, LuaType type) noexcept;
    template <class T>
    static LuaValue From(const GcPtr<T>& object) noexcept;

    LuaType type() const noexcept { return type_; }
    bool IsAbsent() const noexcept { return type_ == LuaType::Absent; }
    bool IsNil() const noexcept { return type_ == LuaType::Nil; }
    bool IsBoolean() const noexcept { return type_ == LuaType::Boolean; }
    bool IsNumber() const noexcept { return type_ == LuaType::Number; }
    bool IsString() const noexcept { return type_ == LuaType::String; }
    bool IsTable() const noexcept { return type_ == LuaType::Table; }
    bool IsFunction() const noexcept { return type_ == LuaType::Function; }
    bool IsUserdata() const noexcept { return type_ == LuaType::Userdata; }
    bool IsMultiValue() const noexcept { return type_ == LuaType::MultiValue; }
    constexpr bool IsObject() const noexcept { return type_ >= LuaType::String; }

    // Unchecked readers: only for a value of that kind.
    bool BoolValue() const noexcept { return bits_ != 0; }
    double Number() const noexcept { return number_; }
    const std::string& Text() const noexcept;  // UTF-8
    LuaString* AsString() const noexcept {
        return type_ == LuaType::String ? reinterpret_cast<LuaString*>(object_) : nullptr;
    }
    LuaTable* AsTable() const noexcept {
        return type_ == LuaType::Table ? reinterpret_cast<LuaTable*>(object_) : nullptr;
    }
    LuaFunction* AsFunction() const noexcept {
        return type_ == LuaType::Function ? reinterpret_cast<LuaFunction*>(object_) : nullptr;
    }
    LuaUserdata* AsUserdata() const noexcept {
        return type_ == LuaType::Userdata ? reinterpret_cast<LuaUserdata*>(object_) : nullptr;
    }
    LuaMultiValue* AsMultiValue() const noexcept {
        return type_ == LuaType::MultiValue ? reinterpret_cast<LuaMultiValue*>(object_) : nullptr;
    }
    const GcObject* object() const noexcept { return IsObject() ? object_ : nullptr; }

    // The behaviour every value has. Each raises a LuaError on the absent value; TypeName
    // also on a multi-value.
    const char* TypeName() const;
    bool IsTrue() const {
        if (type_ == LuaType::Boolean) return bits_ != 0;
        if (type_ == LuaType::Absent) RaiseAbsent();
        return type_ != LuaType::Nil;
    }
    std::string ToString() const;
    HostObject Value() const;
    // Lua equality: numbers and strings by value (NaN equals NaN), everything else by identity.
    // False when other is absent; raises when this is.
    bool Equals(const LuaValue& other) const;
    // Consistent with Equals; never raises.
    std::size_t Hash() const noexcept;
    // Equality that never raises: for containers of keys.
    bool RawEquals(const LuaValue& other) const noexcept;

    // Reads what any base value holds under a key (tables, userdata through their metatable).
    static LuaValue Index(const LuaValue& base, const LuaValue& key);

private:
    [[noreturn]] static void RaiseAbsent();

    LuaType type_;
    union {  // booleans live in bits_ (0 or 1)
        double number_;
        GcObject* object_;
        std::uint64_t bits_;
    };
};

// The shared instances under the names the rest of the program uses.
struct LuaNil {
    static const LuaValue Nil;
};
struct LuaBoolean {
    static const LuaValue True;
    static const LuaValue False;
    static constexpr LuaValue FromBool(bool b) noexcept { return LuaValue::FromBool(b); }
};

// Text of a number in the current culture: up to 15 significant digits, plain positional form
// for decimal exponents between -5 and 15 (exclusive), else d.dddE+XX.
std::string NumberToText(double number);
// A double that is a whole number in the 32-bit range (a list index), and that index.
inline bool IsWholeNumber(double number, std::int32_t& index) noexcept {
    if (!(number >= -2147483648.0 && number <= 2147483647.0)) return false;
    auto i = static_cast<std::int32_t>(number);
    if (static_cast<double>(i) != number) return false;
    index = i;
    return true;
}

inline LuaValue LuaValue::FromObject(const GcObject* object, LuaType type) noexcept {
    LuaValue v;
    if (!object) return v;
    v.type_ = type;
    v.object_ = const_cast<GcObject*>(object);
    object->Retain();
    return v;
}

template <class T>
LuaValue LuaValue::From(const GcPtr<T>& object) noexcept {
    return FromObject(object.get(), T::kType);
}

}  // namespace lua

#if defined(__GLIBCXX__)
// A value owns nothing through its own address (a count lives in the object it refers to), so
// moving its bytes is a move: vectors of values then grow by one block copy instead of moving
// and destroying each element.
template <>
struct std::__is_bitwise_relocatable<lua::LuaValue> : std::true_type {};
#endif

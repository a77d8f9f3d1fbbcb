/*
 * Checks and carries out reads, writes and calls on described members, and keeps the registry that
 * holds the class descriptions. The ClassBuilder templates store type-erased functions in each
 * member's entry; the code here tests the target and the values, then hands over to those
 * functions. A description is made in two steps: BeginClass creates the entry, the bind function
 * adds members, and PublishClass merges in the base's lists and makes the entry findable. An
 * object whose class has no entry yet gets one on its first lookup, placed under the deepest known
 * class it can be cast to.
 */
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/SecondNames.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"

namespace engine::reflection {
namespace {

// Plain types must match exactly, by the address of their TypeInfo, so nothing is converted: an
// int does not fit a float. For objects the object itself decides, not the type it is held as: a
// Transform held as a Component* fits a Transform* parameter. A null object fits any object
// parameter.
bool ArgumentFits(const TypeInfo& parameter, const Value& value) {
    if (!parameter.isObject()) return &value.type() == &parameter;
    if (!value.isObject()) return false;
    Object* object = value.object();
    if (!object || &value.type() == &parameter) return true;
    const ClassInfo* info = parameter.objectClass();
    // With no class known for the parameter's type there is nothing to test against, so the value
    // is refused.
    return info && info->isInstance(object);
}

std::string Qualified(const ClassInfo& owner, const std::string& member) { return owner.name() + "." + member; }

// The demangler returns a buffer from malloc, hence free as the deleter. If it fails, the mangled
// name is used, so there is still a name to register.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fields

const void* FieldInfo::self(const Object* target) const {
    if (!target) throw ArgumentError(Qualified(*declaringClass_, name_) + " needs an object to be read or written.");
    // The stored accessors cast this void* straight back to the declaring class, so it must be the
    // address of that part of the object, which can differ from the Object's own address. The
    // const_cast only fits castObject's parameter; nothing is changed here.
    const void* s = declaringClass_->castObject(const_cast<Object*>(target));
    if (!s)
        throw ArgumentError(Qualified(*declaringClass_, name_) + " does not belong to " + ClassOf(*target).name() +
                            ".");
    return s;
}

// A static field ignores the target, so null is allowed for it.
Value FieldInfo::get(const Object* target) const { return get_(*this, kind_ == Kind::Static ? nullptr : self(target)); }

bool FieldInfo::accepts(const Value& value) const { return ArgumentFits(*type_, value); }

void FieldInfo::set(Object* target, const Value& value) const {
    // The setter is empty for const members, for types that cannot be assigned by copy and for
    // properties given only a getter. The target is examined last, so a value of the wrong type is
    // reported even when the target is null.
    if (!set_) throw ArgumentError(Qualified(*declaringClass_, name_) + " is read-only.");
    if (!accepts(value))
        throw ArgumentError("Cannot set " + Qualified(*declaringClass_, name_) + " (" + type_->name() +
                            ") to a value of type " + value.typeName() + ".");
    set_(*this, kind_ == Kind::Static ? nullptr : const_cast<void*>(self(target)), value);
}

void FieldInfo::remapObjects(Object* target, const ObjectRemap& remap) const {
    // Only instance fields that hold a Ref, an object pointer or a vector of these have a remap
    // function; other members return here before the target is looked at.
    if (!remap_ || kind_ == Kind::Static) return;
    remap_(*this, const_cast<void*>(self(target)), remap);
}

// ---------------------------------------------------------------------------------------------
// Methods

std::string MethodInfo::signature() const {
    // Gives text such as "void Open(int stage)"; a parameter without a name shows its type alone.
    // The names list has one entry per parameter, empty until named, so one index serves both.
    std::string text = result_->name() + " " + name_ + "(";
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (i) text += ", ";
        text += parameters_[i]->name();
        if (!parameterNames_[i].empty()) text += " " + parameterNames_[i];
    }
    return text + ")";
}

// An empty result means the arguments fit. Otherwise the text is the reason, worded to follow the
// method's name in an error message. Parameters are counted from 1 there.
std::string MethodInfo::checkArguments(std::span<const Value> args) const {
    if (args.size() != parameters_.size())
        return "it takes " + std::to_string(parameters_.size()) + " argument(s) but was given " +
               std::to_string(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!ArgumentFits(*parameters_[i], args[i]))
            return "parameter " + std::to_string(i + 1) + " is " + parameters_[i]->name() + " but was given " +
                   args[i].typeName();
    return {};
}

void* MethodInfo::castTarget(Object* target) const {
    // Null stands for a static method as well as for a missing target or one of another class, so
    // a caller that must tell these apart has to check for a static method itself.
    return static_ || !target ? nullptr : declaringClass_->castObject(target);
}

Value MethodInfo::invoke(Object* target, std::span<const Value> args) const {
    void* self = nullptr;
    if (!static_) {
        if (!target) throw ArgumentError(Qualified(*declaringClass_, name_) + " needs an object to be called on.");
        // The stored call casts this pointer back to the declaring class, so it needs the cast
        // address rather than the target's own.
        self = declaringClass_->castObject(target);
        if (!self)
            throw ArgumentError(Qualified(*declaringClass_, name_) + " cannot be called on " + ClassOf(*target).name() +
                                ".");
    }
    // This must come before the stored call, which reads one argument for each parameter without
    // looking at how many were passed.
    if (std::string why = checkArguments(args); !why.empty())
        throw ArgumentError(Qualified(*declaringClass_, name_) + ": " + why + ".");
    return invoke_(*this, self, args);
}

Value MethodInfo::invoke(Object* target, std::initializer_list<Value> args) const {
    return invoke(target, std::span<const Value>(args.begin(), args.size()));
}

// One of the two pointers is set, depending on whether a field or a method was just added.
MemberOptions& MemberOptions::nonPublic() noexcept {
    if (field_) field_->public_ = false;
    if (method_) method_->public_ = false;
    return *this;
}

// Has no effect on a field or property. Surplus names are dropped and parameters left over stay
// unnamed: one name for two parameters names only the first.
MemberOptions& MemberOptions::parameterNames(std::initializer_list<std::string_view> names) {
    if (!method_) return *this;
    std::size_t i = 0;
    for (std::string_view name : names)
        if (i < method_->parameterNames_.size()) method_->parameterNames_[i++] = std::string(name);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Classes

bool ClassInfo::isA(const ClassInfo& other) const noexcept {
    // A class counts as its own ancestor, and descriptions are compared by address.
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

void* ClassInfo::castObject(Object* object) const {
    if (!object) return nullptr;
    // Entries made by a builder have a dynamic_cast here. Those made for a class met only through
    // an object have none, so the chain of bases is searched instead and the Object's own address
    // is returned, which is enough for isInstance.
    if (cast_) return cast_(object);
    return ClassOf(*object).isA(*this) ? object : nullptr;
}

bool ClassInfo::isInstance(const Object* object) const { return castObject(const_cast<Object*>(object)) != nullptr; }

std::unique_ptr<Object> ClassInfo::create() const {
    // The builder sets a factory only for a class that is not abstract and can be
    // default-constructed. The caller owns the new object.
    if (!factory_) throw std::logic_error(name_ + " cannot be created by name: it has no public default constructor.");
    return std::unique_ptr<Object>(factory_());
}

const FieldInfo* ClassInfo::findField(std::string_view name) const noexcept {
    // The class's own fields come before inherited ones, so a field that reuses a base's name is
    // the one found.
    for (const FieldInfo* f : allFields_)
        if (f->name() == name) return f;
    return nullptr;
}

const FieldInfo* ClassInfo::findProperty(std::string_view name) const noexcept {
    for (const FieldInfo* p : allProperties_)
        if (p->name() == name) return p;
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const noexcept {
    auto it = methodsByName_.find(name);
    // With overloads this is the one declared first in the class itself, or the base's first when
    // the class declares none of that name.
    return it == methodsByName_.end() ? nullptr : it->second.front();
}

std::span<const MethodInfo* const> ClassInfo::findMethods(std::string_view name) const noexcept {
    auto it = methodsByName_.find(name);
    if (it == methodsByName_.end()) return {};
    // The span looks into the description's own list and copies nothing.
    return std::span<const MethodInfo* const>(it->second.data(), it->second.size());
}

// ---------------------------------------------------------------------------------------------
// The registry: every description, by C++ type and by name. Descriptions live for the run;
// they hold no per-run state, so a reset leaves them alone.

namespace detail {

struct ClassRegistry {
    // Owns the descriptions. Each has its own allocation because base links, the maps and the
    // references kept by ClassOf<T>() point at it and must survive the vector growing.
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    // A short name can belong to several classes, hence a list. std::less<> allows lookup by
    // string_view without building a string.
    std::map<std::string, std::vector<const ClassInfo*>, std::less<>> byName;

    static ClassRegistry& get() {
        static ClassRegistry* registry = new ClassRegistry();  // never destroyed: objects outlive statics
        return *registry;
    }

    ClassInfo& begin(const std::type_info& type, std::string_view fullName, const ClassInfo* base,
                     const TypeInfo* referenceType, bool described) {
        auto info = std::make_unique<ClassInfo>();
        info->fullName_ = std::string(fullName);
        info->name_ = ShortTypeName(fullName);
        info->base_ = base;
        // A class without a base has depth 0, its direct child 1, and so on; runtimeClass compares
        // these numbers to find the closest class.
        info->depth_ = base ? base->depth_ + 1 : 0;
        info->referenceType_ = referenceType;
        info->cppType_ = &type;
        info->described_ = described;
        classes.push_back(std::move(info));
        return *classes.back();
    }

    void unlistName(const std::string& name, const ClassInfo* info) {
        auto it = byName.find(name);
        if (it == byName.end()) return;
        std::erase(it->second, info);
        // Lookups take the front of a list without checking its size, so an empty list must not
        // stay in the map.
        if (it->second.empty()) byName.erase(it);
    }

    const ClassInfo& publish(ClassInfo& info) {
        const ClassInfo* base = info.base_;
        // Runs after the bind function, since members added later would be missing from these
        // lists. Own members go in first, which lets them win lookups by name.
        for (const FieldInfo& f : info.fields_) info.allFields_.push_back(&f);
        for (const FieldInfo& p : info.properties_) info.allProperties_.push_back(&p);
        for (const MethodInfo& m : info.methods_) info.allMethods_.push_back(&m);
        for (const MethodInfo& m : info.methods_) info.methodsByName_[m.name()].push_back(&m);
        if (base) {
            // The base was published earlier and its lists already include its own ancestors, so
            // copying from one level is enough.
            info.allFields_.insert(info.allFields_.end(), base->allFields_.begin(), base->allFields_.end());
            info.allProperties_.insert(info.allProperties_.end(), base->allProperties_.begin(),
                                       base->allProperties_.end());
            info.allMethods_.insert(info.allMethods_.end(), base->allMethods_.begin(), base->allMethods_.end());
            for (const auto& [name, inherited] : base->methodsByName_) {
                // If the base has Open() and Open(int) and this class declares Open(int), the list
                // becomes its own Open(int), then the base's Open(). allMethods_ is not filtered
                // this way and keeps the hidden one too.
                std::vector<const MethodInfo*>& list = info.methodsByName_[name];
                for (const MethodInfo* m : inherited) {
                    // A redeclaration with the same parameters hides the base's method.
                    const bool hidden = std::any_of(list.begin(), list.end(), [m](const MethodInfo* own) {
                        return own->parameters_ == m->parameters_;
                    });
                    if (!hidden) list.push_back(m);
                }
            }
        }
        // A class first met at run time and described since gives way to its description.
        auto [slot, fresh] = byType.try_emplace(std::type_index(*info.cppType_), &info);
        // The replaced entry leaves the name and type lookups but stays in classes, so pointers to
        // it remain valid.
        if (!fresh) {
            unlistName(slot->second->name_, slot->second);
            unlistName(slot->second->fullName_, slot->second);
            slot->second = &info;
        }
        byName[info.name_].push_back(&info);
        // The test keeps a class whose two names are equal from being listed twice under one name.
        if (info.fullName_ != info.name_) byName[info.fullName_].push_back(&info);
        if (info.referenceType_) const_cast<TypeInfo*>(info.referenceType_)->linkClass(&info);
        return info;
    }

    std::map<const ClassInfo*, std::vector<std::string>> secondNames;

    void addSecondName(const ClassInfo& info, std::string_view name) {
        byName[std::string(name)].push_back(&info);
        secondNames[&info].emplace_back(name);
    }

    const ClassInfo& runtimeClass(const Object& object) {
        auto it = byType.find(std::type_index(typeid(object)));
        if (it != byType.end()) return *it->second;
        // Never described: a description of its own under the nearest described class.
        const ClassInfo* nearest = &ClassOf<Object>();
        // Entries without a cast function cannot test the object and are passed over. The
        // comparison is strict, so of two matches at equal depth the earlier one is kept.
        for (const auto& candidate : classes)
            if (candidate->cast_ && candidate->depth_ > nearest->depth_ &&
                candidate->cast_(const_cast<Object*>(&object)))
                nearest = candidate.get();
        // Publishing stores the entry under the object's type, so the next lookup for this type
        // ends at the map. It is added only once the loop over classes has finished.
        ClassInfo& info = begin(typeid(object), Demangle(typeid(object).name()), nearest, nullptr, false);
        return publish(info);
    }
};

// The engine's own classes are known to every lookup, whether or not code named them yet.
void EnsureEngineClasses() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a lookup made while these classes are being described does not
    // start the registration again.
    done = true;
    Register<Object, GameObject, Component, Behaviour, MonoBehaviour, Transform>();
}

ClassInfo& BeginClass(const std::type_info& type, std::string_view fullName, const ClassInfo* base,
                      const TypeInfo* referenceType, bool described) {
    return ClassRegistry::get().begin(type, fullName, base, referenceType, described);
}

const ClassInfo& PublishClass(ClassInfo& info) { return ClassRegistry::get().publish(info); }

}  // namespace detail

const ClassInfo* FindClass(std::string_view name) {
    detail::EnsureEngineClasses();
    auto& byName = detail::ClassRegistry::get().byName;
    auto it = byName.find(name);
    // When classes share a short name the one listed first is returned; the full name tells them
    // apart.
    return it == byName.end() ? nullptr : it->second.front();
}

const ClassInfo& ClassOf(const Object& object) {
    detail::EnsureEngineClasses();
    return detail::ClassRegistry::get().runtimeClass(object);
}

void AddSecondName(const ClassInfo& info, std::string_view name) {
    detail::EnsureEngineClasses();
    auto& byName = detail::ClassRegistry::get().byName;
    auto it = byName.find(name);
    if (it != byName.end()) {
        // Giving a class a name it already has does nothing, so repeating the call is harmless; a
        // name held by another class throws.
        if (std::find(it->second.begin(), it->second.end(), &info) != it->second.end()) return;
        throw std::logic_error("class name '" + std::string(name) + "' is already " + it->second.front()->fullName());
    }
    detail::ClassRegistry::get().addSecondName(info, name);
}

std::vector<std::string> SecondNamesOf(const ClassInfo& info) {
    auto& names = detail::ClassRegistry::get().secondNames;
    auto it = names.find(&info);
    return it == names.end() ? std::vector<std::string>{} : it->second;
}

std::vector<const ClassInfo*> AllClasses() {
    detail::EnsureEngineClasses();
    std::vector<const ClassInfo*> out;
    // The order is that of creation, which puts a class after its base.
    for (const auto& c : detail::ClassRegistry::get().classes) out.push_back(c.get());
    return out;
}

}  // namespace engine::reflection

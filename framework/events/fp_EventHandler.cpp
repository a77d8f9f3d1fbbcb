/*
 * Binds component methods to a hub's events by name, through reflection. On waking, the hub walks
 * its own described fields, has a factory create the event each one holds, and fills events_ with
 * one key per prefix and field name. Register then looks up a component's cached method names in
 * that table, checks the signatures and hands each match to its event. Until initialized_ is set,
 * targets wait in pendingTargets_, which Awake drains. The events belong to the hub's slots; the
 * table only points at them.
 */
#include "framework/events/fp_EventHandler.h"

#include <algorithm>
#include <exception>

#include "engine/log/Debug.h"
#include "framework/events/fp_EventNames.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using engine::Debug;
using engine::reflection::ClassInfo;
using engine::reflection::FieldInfo;
using engine::reflection::MethodInfo;
using engine::reflection::TypeInfo;

std::string Alias(const TypeInfo* type) { return type ? fp_Utility::GetTypeAlias(*type) : std::string("(none)"); }

}  // namespace

void fp_EventHandler::Describe(engine::reflection::ClassBuilder<fp_EventHandler, engine::MonoBehaviour>& c) {
    c.method("Register", &fp_EventHandler::Register);
    c.method("Unregister", &fp_EventHandler::Unregister);
}

// Maps a slot type to the function that creates its event. EventField fills it while hubs are
// described, so a slot type must be published there before a hub using it wakes.
std::unordered_map<const TypeInfo*, fp_EventHandler::Factory>& fp_EventHandler::Factories() {
    static std::unordered_map<const TypeInfo*, Factory> factories;
    return factories;
}

const std::vector<std::string_view>& fp_EventHandler::SupportedPrefixes() {
    static const std::vector<std::string_view> prefixes(names::kSupportedPrefixes.begin(),
                                                        names::kSupportedPrefixes.end());
    return prefixes;
}

std::string_view fp_EventHandler::PrefixOf(std::string_view methodName) {
    // The search starts at index 4 to pass over the underscore of get_ and set_, which is at 3:
    // get_Value_Health has its next one at 9 and gives get_Value_, while Started_Jump has its
    // first at 7 and gives Started_.
    const std::size_t at = methodName.find('_', 4);
    return at == std::string_view::npos ? std::string_view() : methodName.substr(0, at + 1);
}

std::vector<const FieldInfo*> fp_EventHandler::GetFields(const engine::Object& hub) {
    std::vector<const FieldInfo*> fields;
    const ClassInfo* hubBase = &engine::reflection::ClassOf<fp_EventHandler>();
    for (const ClassInfo* cls = &engine::reflection::ClassOf(hub); cls && cls != hubBase; cls = cls->base()) {
        if (cls->name() == names::kStateEventHandlerClass) break;
        for (const FieldInfo& f : cls->declaredFields())
            if (!f.isStatic()) fields.push_back(&f);
        // Looking at the base here ends the walk before a hub base is entered; the name test at
        // the loop's top matters when the hub itself is of that class.
        const ClassInfo* base = cls->base();
        if (!base || base == hubBase || base->name() == names::kStateEventHandlerClass) break;
    }
    if (fields.empty()) Debug::LogWarning("fp_EventHandler: " + hub.ToString() + " declares no event fields.");
    return fields;
}

std::vector<const MethodInfo*> fp_EventHandler::ScriptMethodCache::CollectMethods(const ClassInfo& cls) {
    std::vector<const MethodInfo*> result;
    std::vector<std::string_view> seen;
    for (const ClassInfo* c = &cls; c; c = c->base()) {
        for (const MethodInfo& m : c->declaredMethods()) {
            if (m.isStatic()) continue;
            const std::string& name = m.name();
            if (name.find(names::kExclusionMarker) != std::string::npos) continue;
            // The walk goes from derived to base, so the first method of a name wins: an override
            // hides the one it replaces, and overloads count as one.
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            for (std::string_view prefix : SupportedPrefixes()) {
                // This matches a prefix anywhere in the name, so OnStarted_Jump is kept too; the
                // exact lookup in Register passes it over.
                if (name.find(prefix) == std::string::npos) continue;
                result.push_back(&m);
                seen.push_back(name);
                break;
            }
        }
    }
    return result;
}

const fp_EventHandler::ScriptMethodCache& fp_EventHandler::GetScriptMethods(const engine::Object& target) {
    // Keyed by the class description, which lives for the run.
    static std::unordered_map<const ClassInfo*, std::unique_ptr<ScriptMethodCache>> caches;
    const ClassInfo& cls = engine::reflection::ClassOf(target);
    std::unique_ptr<ScriptMethodCache>& cache = caches[&cls];
    if (!cache) cache = std::make_unique<ScriptMethodCache>(cls);
    return *cache;
}

bool fp_EventHandler::CheckSignature(const MethodInfo& method, const TypeInfo& expectedParameter,
                                     const TypeInfo* expectedReturn) {
    const std::string owner = method.declaringClass().name();
    // Types are compared by address, which relies on one TypeInfo per type. A null expectedReturn
    // matches no method, because resultType yields a reference to an object.
    if (&method.resultType() != expectedReturn) {
        Debug::LogError(owner + ": method " + method.name() + " returns " + Alias(&method.resultType()) +
                        "; it should return " + Alias(expectedReturn) + ".");
        return false;
    }
    const auto& parameters = method.parameterTypes();
    if (parameters.size() == 1) {
        if (parameters[0] == &expectedParameter) return true;
        Debug::LogError(owner + ": parameter of type " + Alias(parameters[0]) + " of method " + method.name() +
                        " should be of type " + Alias(&expectedParameter) + ".");
        return false;
    }
    if (parameters.size() > 1) {
        Debug::LogError(
            owner + ": method " + method.name() + " has " + std::to_string(parameters.size()) +
            " parameters; it should have " +
            (expectedParameter.isVoid() ? std::string("none") : "one of type " + Alias(&expectedParameter)) + ".");
        return false;
    }
    if (expectedParameter.isVoid()) return true;
    Debug::LogError(owner + ": method " + method.name() + " has no parameter; it should have one of type " +
                    Alias(&expectedParameter) + ".");
    return false;
}

void fp_EventHandler::Awake() {
    BuildEventTable();
    // A key clash leaves initialized_ false, so the queued targets stay queued and later ones join
    // them.
    if (!initialized_) return;
    // Newest first: the pending targets are bound in reverse order of their arrival.
    for (std::size_t i = pendingTargets_.size(); i-- > 0;) {
        engine::Ref<engine::Object> target = pendingTargets_[i];
        Register(target.get());
        auto it = std::find(pendingTargets_.begin(), pendingTargets_.end(), target);
        if (it != pendingTargets_.end()) pendingTargets_.erase(it);
    }
    pendingTargets_.clear();
}

void fp_EventHandler::BuildEventTable() {
    for (const FieldInfo* field : GetFields(*this)) {
        fp_Event* event = nullptr;
        // The lookup is by the exact slot type. A described field that is no event slot finds no
        // factory, so it is reported and skipped while the others are still built.
        auto factory = Factories().find(&field->type());
        if (factory != Factories().end()) {
            try {
                event = factory->second(*field, this);
            } catch (const std::exception&) {
                event = nullptr;
            }
        }
        if (!event) {
            Debug::LogError("fp_EventHandler " + ToString() + ": could not create the event of field '" +
                                field->name() + "' declared by " + field->declaringClass().name() + ".",
                            this);
            continue;
        }
        // A value field Health yields get_Value_Health among its keys, and each of its keys points
        // at the same event. The variant is not stored, since Register derives it again from the
        // prefix.
        for (const auto& [prefix, variant] : event->PrefixTable()) {
            std::string key = prefix + field->name();
            if (events_.contains(key)) {
                Debug::LogError("fp_EventHandler " + ToString() + ": the method name '" + key +
                                    "' binds to two events; the event table is left unbuilt.",
                                this);
                return;
            }
            events_.emplace(std::move(key), event);
        }
    }
    initialized_ = true;
}

void fp_EventHandler::Register(engine::Object* target) {
    if (!target) {
        Debug::LogError("fp_EventHandler " + ToString() + ": cannot register a missing target.", this);
        return;
    }
    if (!initialized_) {
        pendingTargets_.emplace_back(target);
        return;
    }
    for (const MethodInfo* method : GetScriptMethods(*target).Methods) {
        auto it = events_.find(method->name());
        if (it == events_.end()) continue;
        fp_Event* event = it->second;
        // Started_Jump gives the prefix Started_, which the event turns into the variant that
        // selects the expected types.
        const int variant = event->VariantOf(PrefixOf(method->name()));
        const TypeInfo& parameter = event->ParameterTypeOf(variant);
        const TypeInfo* result = event->ReturnTypeOf(variant);
        // A misfit drops this method alone; the target's other methods are still bound.
        if (!CheckSignature(*method, parameter, result)) continue;
        event->Register(target, method->name(), variant);
    }
}

// Goes by what the events hold, not by the target's method names.
void fp_EventHandler::Unregister(engine::Object* target) {
    if (!target) {
        Debug::LogError("fp_EventHandler " + ToString() + ": cannot unregister a missing target.", this);
        return;
    }
    // Each field is read afresh: once an event has removed the target's handlers, it is not
    // asked again (a typed message left empty would report it).
    for (const auto& [key, event] : events_)
        for (int i = 0; i < event->DelegateFieldCount(); ++i)
            if (event->HasTarget(i, target)) event->Unregister(target);
}

}  // namespace fp

/*
 * Keeps the callback table of the target events and does the work that needs no signature: lookup,
 * removal, refusals and the text dump. The path runs from kind to target instance id to name to
 * chain. Chains of differing signatures share a base name through repeated suffixes, and since
 * Register and Send walk these until a name is missing, removals must close the gaps they leave.
 * The chain types are compared in the header's templates, not here.
 */
#include "framework/events/fp_TargetEvent.h"

#include <algorithm>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "framework/utility/fp_Utility.h"

namespace fp {
namespace {

using NameMap = std::map<std::string, std::unique_ptr<fp_TargetEventStore::ChainBase>, std::less<>>;

std::optional<std::vector<fp_TargetEventStore::KindMap>>& TableHolder() {
    static std::optional<std::vector<fp_TargetEventStore::KindMap>> table;
    return table;
}

// A GameObject is judged by itself, a Behaviour also by its enabled flag. Whatever else is passed
// counts as active, including a component that is no Behaviour.
bool IsActiveTarget(engine::Object* target) {
    if (auto* go = dynamic_cast<engine::GameObject*>(target)) return fp_Utility::IsActive(go);
    if (auto* b = dynamic_cast<engine::Behaviour*>(target))
        return b->enabled() && fp_Utility::IsActive(b->gameObject());
    return true;
}

constexpr std::string_view kDumpHeading = "--- Target events ---\n";
constexpr std::string_view kTargetSeparator = ":\n";
constexpr std::string_view kNameLeadIn = "  \"";
constexpr std::string_view kNameLeadOut = "\"";
constexpr std::string_view kMulticastMarker = " (multicast)";
constexpr std::string_view kEntryIndent = "      ";
constexpr std::string_view kClassSeparator = ": ";
constexpr std::string_view kAnonymousMarker = " (anonymous)";

}  // namespace

std::vector<fp_TargetEventStore::KindMap>& fp_TargetEventStore::Table() {
    auto& table = TableHolder();
    if (!table) {
        // The static runs this once in the process, so a table rebuilt after a Reset does not add
        // the hook again.
        static const bool hooked = [] {
            engine::detail::FrameHooks::AddReset(&fp_TargetEventStore::Reset);
            return true;
        }();
        (void)hooked;
        table.emplace(kKindCount);
    }
    return *table;
}

void fp_TargetEventStore::Reset() { TableHolder().reset(); }

bool fp_TargetEventStore::RefuseRegistration(engine::Object* target, std::string_view name, bool callbackEmpty,
                                             bool callbackAnonymous, std::source_location where) {
    // The tests run in order and only the first reason is reported; a true result makes Register
    // return before it touches the table.
    const char* reason = nullptr;
    if (!target)
        reason = "the target is missing";
    else if (name.empty())
        reason = "the event name is empty";
    else if (callbackEmpty)
        reason = "the callback is missing";
    else if (callbackAnonymous)
        reason = "anonymous functions cannot be registered (they could never be unregistered)";
    if (!reason) return false;
    engine::Debug::LogWarning(std::string(names::kWarningPrefix) + fp_Utility::GetErrorLocation(2, false, where) +
                              ": target event not registered: " + reason + ".");
    return true;
}

// The name is taken by value because PruneEmpty passes the key of the very node that is erased
// first. With suffix S and the names X, XS and XSS, erasing X moves XS to X and then XSS to XS;
// without the shift, a walk from X would stop at once and miss both.
void fp_TargetEventStore::EraseName(NameMap& nameMap, std::string name) {
    nameMap.erase(name);
    for (std::string next = name + std::string(names::kSignatureSuffix); nameMap.contains(next);
         next += names::kSignatureSuffix) {
        auto node = nameMap.extract(next);
        node.key() = name;
        nameMap.insert(std::move(node));
        name = next;
    }
}

// Searches from the start after each removal, since EraseName can move an empty chain to an
// earlier key: with X and XS both empty, erasing X puts the other chain under X. Each pass takes
// one chain out, so the loop ends.
void fp_TargetEventStore::PruneEmpty(NameMap& nameMap) {
    for (;;) {
        auto it = std::find_if(nameMap.begin(), nameMap.end(), [](const auto& p) { return p.second->count() == 0; });
        if (it == nameMap.end()) return;
        EraseName(nameMap, it->first);
    }
}

void fp_TargetEventStore::Unregister(engine::Object* target) {
    for (int kind = 0; kind < kKindCount; ++kind) RemoveFromKind(target, kind);
}

void fp_TargetEventStore::RemoveFromKind(engine::Object* target, int kind) {
    if (!target) return;
    Table()[static_cast<std::size_t>(kind)].erase(target->GetInstanceID());
}

// Reaches the component's own entry and that of its Transform; callbacks it registered on other
// objects stay.
void fp_TargetEventStore::UnregisterComponent(engine::Component* component) {
    if (!component) return;
    for (int kind = 0; kind < kKindCount; ++kind) RemoveComponentFromKind(kind, component);
}

void fp_TargetEventStore::RemoveComponentFromKind(int kind, engine::Component* component) {
    if (!component) return;
    KindMap& map = Table()[static_cast<std::size_t>(kind)];
    map.erase(component->GetInstanceID());
    engine::Transform* transform = component->transform();
    if (!transform) return;
    auto entry = map.find(transform->GetInstanceID());
    if (entry == map.end()) return;
    // Emptied chains are left standing during this loop and pruned afterwards, because pruning
    // moves names in the map being walked.
    for (auto& [name, chain] : entry->second.names) chain->removeTarget(component);
    // The transform's entry stays, also without names.
    PruneEmpty(entry->second.names);
}

// Returns the chain stored under exactly this name without testing its type; Send does that and
// asks again with a longer name on a mismatch. The pointer belongs to the table.
fp_TargetEventStore::ChainBase* fp_TargetEventStore::GetCallback(engine::Object* target, std::string_view name,
                                                                 bool upwards, int kind, fp_TargetSendOptions options) {
    if (!target || name.empty()) return nullptr;
    KindMap& map = Table()[static_cast<std::size_t>(kind)];
    for (engine::Object* current = target; current;) {
        // An inactive level is passed over rather than ending the search, so on the way upwards a
        // parent can still answer.
        const bool active = HasFlag(options, fp_TargetSendOptions::IgnoreActiveState) || IsActiveTarget(current);
        if (active) {
            auto entry = map.find(current->GetInstanceID());
            if (entry != map.end()) {
                auto chain = entry->second.names.find(name);
                if (chain != entry->second.names.end()) return chain->second.get();
            }
        }
        if (!upwards) return nullptr;
        // Only components lead on to a parent: for a GameObject target the climb ends at its own
        // level.
        auto* component = dynamic_cast<engine::Component*>(current);
        if (!component) return nullptr;
        current = fp_Utility::GetParent(component);
    }
    return nullptr;
}

void fp_TargetEventStore::ReportMissingReceiver(std::string_view name, fp_TargetSendOptions options,
                                                std::source_location where) {
    if (!HasFlag(options, fp_TargetSendOptions::ReceiverRequired)) return;
    engine::Debug::LogError(std::string(names::kErrorPrefix) + fp_Utility::GetErrorLocation(2, false, where) +
                            ": no receiver for the target event '" + std::string(name) + "'.");
}

std::string fp_TargetEventStore::DescribeEntry(const std::string& className, const engine::reflection::TypeInfo& result,
                                               const std::string& functionName,
                                               const std::vector<const engine::reflection::TypeInfo*>& parameters,
                                               const std::vector<std::string>& parameterNames) {
    std::string function = functionName;
    std::string marker;
    // Shortens an anonymous function's name: leading '<' are dropped and the text ends before the
    // next '>', so "<Foo>b" would give "Foo".
    if (function.find(engine::kAnonymousFunctionPrefix) != std::string::npos) {
        const std::size_t start = function.find_first_not_of('<');
        function = start == std::string::npos ? std::string() : function.substr(start);
        function = function.substr(0, function.find('>'));
        marker = std::string(kAnonymousMarker);
    }
    std::string text =
        className + std::string(kClassSeparator) + fp_Utility::GetTypeAlias(result) + " " + function + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) text += ", ";
        std::string pname =
            i < parameterNames.size() && !parameterNames[i].empty() ? parameterNames[i] : "arg" + std::to_string(i + 1);
        text += fp_Utility::GetTypeAlias(*parameters[i]) + " " + pname;
    }
    return text + ")" + marker;
}

std::string fp_TargetEventStore::Dump() {
    // Blocks per target in the order the kinds first meet them.
    std::vector<std::pair<int, std::string>> blocks;
    std::vector<std::string> heads;
    for (const KindMap& map : Table()) {
        for (const auto& [id, entry] : map) {
            // A target met in kinds 0 and 5 gets one block; heads grows in step with blocks, so
            // one index fits both.
            auto block = std::find_if(blocks.begin(), blocks.end(), [id = id](const auto& b) { return b.first == id; });
            if (block == blocks.end()) {
                blocks.emplace_back(id, std::string());
                engine::Object* live = entry.target.get();
                heads.push_back((live ? live->ToString() : entry.text) + std::string(kTargetSeparator));
                block = blocks.end() - 1;
            }
            for (const auto& [name, chain] : entry.names) {
                const std::vector<std::string> lines = chain->describeEntries();
                block->second += std::string(kNameLeadIn) + name + std::string(kNameLeadOut);
                // Two or more entries go on lines of their own below the marker; a single one
                // follows the name on the same line.
                if (lines.size() >= 2) block->second += kMulticastMarker;
                block->second += lines.size() >= 2 ? "\n" : " ";
                for (const std::string& line : lines)
                    block->second += (lines.size() >= 2 ? std::string(kEntryIndent) : std::string()) + line + "\n";
            }
        }
    }
    std::string text(kDumpHeading);
    for (std::size_t i = 0; i < blocks.size(); ++i) text += heads[i] + blocks[i].second;
    return text;
}

}  // namespace fp

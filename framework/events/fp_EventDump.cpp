/*
 * Writes a text listing of a hub's events and the handlers bound to them. Dump cleans up the
 * requested kinds, collects the events in the order of the hub's fields and prints them kind by
 * kind, with EventLine laying out one event and Handlers one delegate field.
 */
#include "framework/events/fp_EventDump.h"

#include <algorithm>
#include <array>

#include "engine/reflection/ClassInfo.h"
#include "engine/text/TextTools.h"
#include "framework/events/fp_Event.h"
#include "framework/events/fp_EventHandler.h"
#include "framework/events/fp_EventNames.h"

namespace fp {
namespace {

// Lower case, because Dump lowers both the requested kinds and KindName before comparing.
constexpr std::array<std::string_view, 4> kKinds = {"message", "attempt", "value", "activity"};
constexpr std::array<std::string_view, 6> kActivityLabels = {"start condition", "stop condition", "start", "stop",
                                                             "failed start",    "failed stop"};
constexpr std::array<std::string_view, 2> kValueLabels = {"getter", "setter"};
// Activity fields in the order the labels name them.
constexpr std::array<int, 6> kActivityFieldOrder = {2, 3, 0, 1, 4, 5};

// Default handlers are hidden so that a field nobody has bound prints as empty.
bool IsDefault(const fp_BoundEntry& e) {
    return e.functionName.find(names::kNoOpName) != std::string::npos ||
           e.functionName.find(names::kAlwaysTrueName) != std::string::npos;
}

std::string Handlers(const fp_Event& event, int field) {
    std::vector<std::string> listed;
    for (const fp_BoundEntry& e : event.BoundEntries(field)) {
        if (IsDefault(e)) continue;
        // Static functions and destroyed components have no target pointer, so the class name
        // stands in for the object.
        std::string owner = e.target ? e.target->ToString() : e.className;
        listed.push_back(owner + "." + e.functionName);
    }
    std::string text;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The separator depends on the total: two handlers print as "A.x B.y", three as "A.x, B.y,
        // C.z".
        if (i) text += listed.size() > 2 ? ", " : " ";
        text += listed[i];
    }
    return text;
}

// Labels are printed even when their field has no handlers, so the lines of one kind keep the same
// columns. For an activity, label 0, the start condition, reads field 2 through
// kActivityFieldOrder. Kinds other than Activity and Value show field 0 without a label.
std::string EventLine(const std::string& fieldName, const fp_Event& event) {
    std::string line = fieldName;
    if (event.KindName() == "Activity") {
        for (std::size_t i = 0; i < kActivityLabels.size(); ++i)
            line += " | " + std::string(kActivityLabels[i]) + ": " + Handlers(event, kActivityFieldOrder[i]);
    } else if (event.KindName() == "Value") {
        for (std::size_t i = 0; i < kValueLabels.size(); ++i)
            line += " | " + std::string(kValueLabels[i]) + ": " + Handlers(event, static_cast<int>(i));
    } else {
        line += " | " + Handlers(event, 0);
    }
    return line + "\n";
}

}  // namespace

// Kinds match in any letter case and print in the order asked for; unknown and repeated ones are
// dropped. Asking for "Value", "value" and "foo" leaves one kind, so no heading is written.
std::string fp_EventDump::Dump(const fp_EventHandler& hub, const std::vector<std::string_view>& kinds) {
    std::vector<std::string> wanted;
    for (std::string_view k : kinds) {
        std::string lower = engine::TextTools::AsciiLower(k);
        if (std::find(kKinds.begin(), kKinds.end(), lower) != kKinds.end() &&
            std::find(wanted.begin(), wanted.end(), lower) == wanted.end())
            wanted.push_back(lower);
    }
    // Each event once, under its field's name.
    std::vector<std::pair<std::string, const fp_Event*>> events;
    // The outer loop runs over the fields, so their order decides the output, not that of the
    // hub's event table. A field without a matching event adds nothing.
    for (const engine::reflection::FieldInfo* field : fp_EventHandler::GetFields(hub)) {
        for (const auto& [key, event] : hub.Events())
            if (event->EventName() == field->name()) {
                events.emplace_back(field->name(), event);
                break;
            }
    }
    std::string text;
    for (const std::string& kind : wanted) {
        // Headings appear only when several kinds are listed, and then also for a kind that has no
        // events.
        if (wanted.size() > 1) text += engine::TextTools::AsciiUpper(kind) + "\n";
        for (const auto& [name, event] : events)
            if (engine::TextTools::AsciiLower(event->KindName()) == kind) text += EventLine(name, *event);
    }
    return text;
}

}  // namespace fp

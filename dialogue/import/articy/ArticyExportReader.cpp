/*
 * Checks which schema an export's root belongs to and reads typed values from its elements,
 * keeping no state between calls. ParseExport gives the XML parser a predicate built on
 * IsSchemaNamespace, so the version is settled while the root is read. The member readers then
 * work on single elements: Member, IntMember and EnumMember look at the attribute before the
 * child, DateTimeAttribute at the attribute alone. Absence yields an empty optional or a default,
 * while an enumeration or date text that is present but not understood ends in Fail on an element.
 */
#include "dialogue/import/articy/ArticyExportReader.h"

#include <stdexcept>

namespace dialogue {
namespace {

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Does no checking of its own: callers pass text that IsDigits accepted, at most four digits long,
// so the value cannot overflow.
int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// "YYYY-MM-DDThh:mm:ss[.fraction][Z|+hh:mm|-hh:mm]" as the clock time written; none otherwise.
std::optional<engine::DateTime> ParseDateTime(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // The length test comes first because the index tests after it need at least 17 characters and
    // the substrings below need all 19.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const std::string_view year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2),
                           hour = text.substr(11, 2), minute = text.substr(14, 2), second = text.substr(17, 2);
    for (std::string_view part : {year, month, day, hour, minute, second})
        if (!IsDigits(part)) return std::nullopt;
    std::string_view rest = text.substr(19);
    std::int64_t fractionTicks = 0;
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        std::size_t n = 0;
        // Each digit is worth a tenth of the one before: ".25" adds 2 * (kTicksPerSecond / 10) and
        // 5 * (kTicksPerSecond / 100). Once the integer scale reaches 0 further digits add
        // nothing, so a long fraction is cut off, not rounded.
        std::int64_t scale = engine::DateTime::kTicksPerSecond;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
            scale /= 10;
            fractionTicks += (rest[n] - '0') * scale;
            ++n;
        }
        if (n == 0) return std::nullopt;
        rest.remove_prefix(n);
    }
    if (rest == "Z") rest = {};
    // A valid offset is checked and then dropped, so "10:20:30+02:00" stays 10:20:30. "+15:00"
    // fails the limit of 14 hours, remains in rest and makes the whole text unreadable.
    if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':' && IsDigits(rest.substr(1, 2)) &&
        IsDigits(rest.substr(4, 2)) && Number(rest.substr(1, 2)) <= 14 && Number(rest.substr(4, 2)) < 60)
        rest = {};
    if (!rest.empty()) return std::nullopt;
    // Only digits and separators are checked up to here, so a month of 13 still reaches the
    // constructor; an out_of_range thrown here becomes an empty result.
    try {
        const engine::DateTime clock(Number(year), Number(month), Number(day), Number(hour), Number(minute),
                                     Number(second));
        return clock.AddTicks(fractionTicks);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

std::string ArticyExportReader::SchemaPath(std::string_view version) {
    return "/schemas/articydraft/" + std::string(version) + "/XmlContentExport_FullProject.xsd";
}

std::string ArticyExportReader::VersionMarker(std::string_view version) {
    return "articydraft/" + std::string(version) + "/";
}

bool ArticyExportReader::IsSchemaNamespace(std::string_view uri, std::string_view version) {
    const std::string path = SchemaPath(version);
    // Requiring more than the path's length keeps the subtraction from wrapping and leaves
    // something in front for scheme and host.
    if (uri.size() <= path.size() || uri.substr(uri.size() - path.size()) != path) return false;
    const std::string_view authority = uri.substr(0, uri.size() - path.size());
    const std::size_t separator = authority.find("://");
    if (separator == std::string_view::npos || separator == 0) return false;
    const std::string_view host = authority.substr(separator + 3);
    return !host.empty() && host.find_first_of("/?#") == std::string_view::npos;
}

XmlDocument ArticyExportReader::ParseExport(std::string_view text, std::string source, std::string_view version) {
    // The predicate captures this copy by reference, so it may be called only until ParseExport
    // returns.
    const std::string wanted(version);
    return XmlDocument::Parse(
        text, std::move(source), RootElement, [&](std::string_view uri) { return IsSchemaNamespace(uri, wanted); },
        "one ending in '" + SchemaPath(version) + "'");
}

std::optional<std::string> ArticyExportReader::Member(const XmlElement& element, std::string_view name) {
    if (std::optional<std::string> attribute = element.Attribute(name)) return attribute;
    return element.ChildText(name);
}

std::optional<std::int32_t> ArticyExportReader::IntMember(const XmlElement& element, std::string_view name) {
    // The attribute's presence decides, not its content: once it exists, the child is not
    // consulted.
    if (element.Attribute(name)) return element.IntAttribute(name);
    return element.ChildInt(name);
}

std::int32_t ArticyExportReader::EnumMember(const XmlElement& element, std::string_view name,
                                            std::span<const std::pair<std::string_view, std::int32_t>> values,
                                            std::int32_t absent) {
    // The element holding the text names the fault: the child when the member is one.
    const XmlElement holder = element.Attribute(name) ? element : element.Child(name);
    const std::optional<std::string> text = Member(element, name);
    if (!text) return absent;
    // The comparison is exact, so case and blanks count, and the first matching pair wins.
    for (const auto& [word, value] : values)
        if (*text == word) return value;
    std::string allowed;
    for (const auto& value : values) allowed += (allowed.empty() ? "" : ", ") + std::string(value.first);
    // Fail has to throw, as no return follows it; the message lists the accepted words in table
    // order, such as "A, B".
    holder.Fail(std::string(name) + " of " + std::string(element.Name()) + ": '" + *text + "' is none of " + allowed);
}

engine::DateTime ArticyExportReader::DateTimeAttribute(const XmlElement& element, std::string_view name) {
    const std::optional<std::string> text = element.Attribute(name);
    if (!text) return engine::DateTime();
    const std::optional<engine::DateTime> clock = ParseDateTime(*text);
    if (!clock)
        element.Fail("attribute " + std::string(name) + " of " + std::string(element.Name()) + ": '" + *text +
                     "' is not a date and time");
    return *clock;
}

}  // namespace dialogue

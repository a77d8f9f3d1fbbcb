#pragma once
// What the readers of the three export versions share: the root "Export" recognised by the path
// of its schema namespace under any host, members of simple type read from an attribute or a
// child element alike, enumeration texts, and the export's date-time written as clock text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "dialogue/import/XmlDocument.h"
#include "engine/text/DateTime.h"

namespace dialogue {

class ArticyExportReader {
public:
    static constexpr std::string_view RootElement = "Export";

    // "/schemas/articydraft/<version>/XmlContentExport_FullProject.xsd".
    static std::string SchemaPath(std::string_view version);
    // "articydraft/<version>/": what the first lines of an export of that version hold.
    static std::string VersionMarker(std::string_view version);
    // "<scheme>://<host>" followed by the version's schema path, nothing else.
    static bool IsSchemaNamespace(std::string_view uri, std::string_view version);

    // The text parsed; a root other than "Export" in the version's namespace is refused.
    static XmlDocument ParseExport(std::string_view text, std::string source, std::string_view version);

    // A simple member: the attribute of that name, else the text of the child element.
    static std::optional<std::string> Member(const XmlElement& element, std::string_view name);
    static std::optional<std::int32_t> IntMember(const XmlElement& element, std::string_view name);

    // The value of the enumeration text, from a member as above; another text is an error naming
    // it. An absent member gives `absent`.
    static std::int32_t EnumMember(const XmlElement& element, std::string_view name,
                                   std::span<const std::pair<std::string_view, std::int32_t>> values,
                                   std::int32_t absent);

    // An xs:dateTime attribute as the clock time written (a zone is not converted); absent gives
    // the earliest time. A malformed one is an error naming the attribute.
    static engine::DateTime DateTimeAttribute(const XmlElement& element, std::string_view name);
};

}  // namespace dialogue

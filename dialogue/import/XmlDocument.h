#pragma once
// The XML that every importer reads and writes, the way the class library's serialiser does it:
// elements and attributes by exact name in the document's one namespace (attributes without a
// prefix), unknown nodes skipped, absent members left at their defaults, numbers and flags in
// the XML Schema forms. A fault is an ImportError naming the file and the line.
//
// The parser reads no DTD and expands only the predefined and numeric entities, so that an export
// can neither pull in other files nor blow up on entity expansion.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/OptionalText.h"

namespace pugi {
struct xml_node_struct;
}

namespace dialogue {

namespace detail {
struct XmlDocumentState;
}

// An element of a document; a default-made one (no such child) is null and reads as absent.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const noexcept { return node_ != nullptr; }
    std::string_view Name() const;  // without a prefix
    int Line() const;               // 1-based; 0 for a written element
    // The line of the attribute's name; the element's line without the attribute.
    int AttributeLine(std::string_view name) const;

    // Child elements of that name in the document's namespace, in document order.
    XmlElement Child(std::string_view name) const;
    std::vector<XmlElement> Children(std::string_view name) const;
    // Every child element in the document's namespace.
    std::vector<XmlElement> Elements() const;

    // An attribute without prefix; absent gives none.
    std::optional<std::string> Attribute(std::string_view name) const;
    // The same read as xs:int, xs:boolean, xs:float, xs:double; a text of another form throws,
    // naming the attribute and the element.
    std::optional<std::int32_t> IntAttribute(std::string_view name) const;
    std::optional<bool> BoolAttribute(std::string_view name) const;
    std::optional<float> FloatAttribute(std::string_view name) const;

    // The element's text ("" when empty); none when it is marked xsi:nil.
    std::optional<std::string> Text() const;
    // The text of the first child of that name; none without one.
    std::optional<std::string> ChildText(std::string_view name) const;
    std::optional<std::int32_t> ChildInt(std::string_view name) const;
    std::optional<bool> ChildBool(std::string_view name) const;
    std::optional<float> ChildFloat(std::string_view name) const;
    std::optional<double> ChildDouble(std::string_view name) const;

    // Throws the ImportError of this element's file and line.
    [[noreturn]] void Fail(const std::string& reason) const;

    // Writing.
    XmlElement AppendChild(std::string_view name);
    void SetAttribute(std::string_view name, std::string_view value);
    void SetAttribute(std::string_view name, std::int32_t value);
    void SetAttribute(std::string_view name, bool value);
    void SetAttribute(std::string_view name, const char* value) { SetAttribute(name, std::string_view(value)); }
    void SetAttribute(std::string_view name, const std::string& value) { SetAttribute(name, std::string_view(value)); }
    // An absent text writes no attribute.
    void SetAttribute(std::string_view name, const std::optional<std::string>& value);
    void SetText(std::string_view text);
    // A child holding the text; an absent text writes no child.
    void AppendTextChild(std::string_view name, const std::optional<std::string>& text);

private:
    friend class XmlDocument;
    XmlElement(detail::XmlDocumentState* document, pugi::xml_node_struct* node) : document_(document), node_(node) {}
    std::int32_t ToInt(std::string_view text, std::string_view what) const;
    bool ToBool(std::string_view text, std::string_view what) const;
    double ToDouble(std::string_view text, std::string_view what) const;
    bool InDocumentNamespace(pugi::xml_node_struct* child) const;

    detail::XmlDocumentState* document_ = nullptr;
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    // Parses the text; `file` names it in errors. The root must be `rootName` in `namespaceUri`
    // ("" for no namespace); another root or namespace is refused.
    static XmlDocument Parse(std::string_view text, std::string file, std::string_view rootName,
                             std::string_view namespaceUri = "");
    // The same for a root whose namespace passes the test (the document's namespace is then the
    // root's); `expected` says in the error what the namespace should have been.
    using NamespaceTest = std::function<bool(std::string_view uri)>;
    static XmlDocument Parse(std::string_view text, std::string file, std::string_view rootName,
                             const NamespaceTest& acceptsNamespace, std::string_view expected);
    static XmlDocument Load(const std::filesystem::path& file, std::string_view rootName,
                            std::string_view namespaceUri = "");
    // An empty document to write, with its root in the namespace.
    static XmlDocument Create(std::string_view rootName, std::string_view namespaceUri = "");

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    XmlElement Root() const;
    const std::string& file() const;
    const std::string& namespaceUri() const;

    // UTF-8 with the XML declaration, two-space indentation and a final line break.
    std::string ToString() const;
    // Writes atomically: a new file beside the target, flushed, then renamed over it.
    void Save(const std::filesystem::path& file) const;
    // The same document as UTF-16 little-endian bytes behind the mark FF FE, declared utf-16.
    std::string ToUtf16Bytes() const;
    // Writes those bytes atomically, as Save does.
    void SaveUtf16(const std::filesystem::path& file) const;
    // A UTF-8 document text (as ToString gives it) in that form: its declaration's encoding
    // becomes utf-16, a declaration is added when it has none.
    static std::string Utf16Bytes(std::string_view utf8Document);

    // The text of a file, or an ImportError naming it.
    static std::string ReadFile(const std::filesystem::path& file);
    // The text as UTF-8. UTF-16 and UTF-32 are known by their byte-order mark (or, without one, by
    // how the opening '<' is written) and converted into `storage`; a UTF-8 mark is dropped, and
    // a text whose declaration names ISO-8859-1 is converted as well.
    // What is no character in its encoding is an ImportError naming `file` and the line.
    static std::string_view Utf8Text(std::string_view text, const std::string& file, std::string& storage);
    // Writes a text atomically; an ImportError naming the file when it cannot.
    static void WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

private:
    explicit XmlDocument(std::unique_ptr<detail::XmlDocumentState> state);
    std::unique_ptr<detail::XmlDocumentState> state_;
};

}  // namespace dialogue

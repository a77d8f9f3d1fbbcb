/*
 * Decodes XML text to UTF-8, parses it with pugixml and hands out light element handles that read
 * typed values or build new content. Parsing runs in a fixed order: decode, index the line starts,
 * parse, check the root's name and namespace, then store that namespace for later child lookups.
 * Each handle holds raw pointers into one heap-allocated state, so it is usable only while the
 * owning document lives. Faults in input or file access are thrown as ImportError with the file
 * and, where known, the line. Writing goes the other way, from the tree to UTF-8 text and, on
 * request, to UTF-16 bytes.
 */
#include "dialogue/import/XmlDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "dialogue/import/ImportError.h"
#include "engine/io/AtomicFile.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Utf8.h"

namespace dialogue {

namespace detail {

// Shared by the document that owns it and the elements that point to it. It is defined here and
// only declared in the header, which keeps pugixml's full headers away from the importers.
struct XmlDocumentState {
    pugi::xml_document document;
    std::string file;
    // Taken from the checked root, or given by the creator of a new document; child lookups
    // compare against it.
    std::string namespaceUri;
    std::vector<std::size_t> lineStarts;  // offsets where lines begin; empty for a written document
    std::size_t size = 0;                 // of the parsed text
};

}  // namespace detail

namespace {

constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// No DTD and no entities but the predefined and numeric ones (pugixml expands nothing else);
// white space inside text elements is kept as the serialiser keeps it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// Gives the name after the first colon: "a:Entry" gives "Entry", and a name without a colon comes
// back whole. The result is a view into the argument.
std::string_view LocalPart(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// A name without a colon gives the empty prefix, which LookupNamespace takes as a request for the
// default namespace.
std::string_view PrefixPart(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

// The namespace a prefix stands for at the node ("" for an unbound empty prefix); none for an
// unbound prefix.
std::optional<std::string> LookupNamespace(pugi::xml_node node, std::string_view prefix) {
    // The empty prefix is declared by "xmlns", a prefix p by "xmlns:p".
    const std::string declaration = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // Walks from the node outwards, so the nearest declaration wins, as XML scoping requires. The
    // walk ends at the document node, which is no element.
    for (; node && node.type() == pugi::node_element; node = node.parent())
        if (pugi::xml_attribute a = node.attribute(declaration.c_str())) return std::string(a.value());
    // The prefix xml is bound by the XML standard without any declaration.
    if (prefix == "xml") return std::string("http://www.w3.org/XML/1998/namespace");
    if (prefix.empty()) return std::string();
    return std::nullopt;
}

std::optional<std::string> NamespaceOf(pugi::xml_node node) {
    return LookupNamespace(node, PrefixPart(node.name()));
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimXmlSpace(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::size_t> LineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    return starts;
}

// Turns a byte offset in the parsed text into a 1-based line, or 0 when there is no index or no
// offset.
int LineAt(const detail::XmlDocumentState& state, std::ptrdiff_t offset) {
    if (state.lineStarts.empty() || offset < 0) return 0;
    const auto after = std::upper_bound(state.lineStarts.begin(), state.lineStarts.end(),
                                        static_cast<std::size_t>(offset));
    return static_cast<int>(after - state.lineStarts.begin());
}

// Puts a value in quotes for an error message, cut to 64 bytes plus "..." so that a huge text
// cannot flood the message.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted.append(text.substr(0, 64));
    if (text.size() > 64) quoted += "...";
    return quoted + "'";
}

}  // namespace

// --- XmlElement: reading --------------------------------------------------------------------

std::string_view XmlElement::Name() const { return node_ ? LocalPart(pugi::xml_node(node_).name()) : ""; }

int XmlElement::Line() const {
    if (!node_) return 0;
    return LineAt(*document_, pugi::xml_node(node_).offset_debug());
}

// pugixml gives offsets for nodes but not for attributes, so the attribute's offset is worked out
// from where its name lies in memory.
int XmlElement::AttributeLine(std::string_view name) const {
    if (!node_) return 0;
    const pugi::xml_node node(node_);
    const std::ptrdiff_t nodeOffset = node.offset_debug();
    for (pugi::xml_attribute a : node.attributes()) {
        if (name != a.name()) continue;
        // Parsed in place, names lie in the document's buffer, as the element's own does.
        if (nodeOffset < 0) break;
        // The element's name address less its offset is the start of the parse buffer. With a name
        // at address 1005 and offset 5, the buffer starts at 1000, and an attribute name at 1012
        // has offset 12.
        const auto buffer = reinterpret_cast<std::uintptr_t>(node.name()) - static_cast<std::uintptr_t>(nodeOffset);
        const auto at = reinterpret_cast<std::uintptr_t>(a.name());
        // A name set after parsing is stored outside the buffer; the range test sends it to the
        // element's line instead of a made-up one.
        if (at >= buffer && at - buffer < document_->size) return LineAt(*document_, static_cast<std::ptrdiff_t>(at - buffer));
        break;
    }
    return Line();
}

bool XmlElement::InDocumentNamespace(pugi::xml_node_struct* child) const {
    const pugi::xml_node node(child);
    // Without prefixes and a declaration of its own, a child shares the default namespace of its
    // parent, which for every element handed out is the document's.
    if (PrefixPart(node.name()).empty() && !node.attribute("xmlns") &&
        PrefixPart(pugi::xml_node(node_).name()).empty())
        return true;
    // A prefixed child, one that declares its own default namespace, or one under a prefixed
    // parent needs the full lookup. An unbound prefix gives no namespace and so never matches.
    const std::optional<std::string> uri = NamespaceOf(node);
    return uri && *uri == document_->namespaceUri;
}

// The first match wins. A child of the same local name in a foreign namespace is passed over, and
// a null element gives a null child, so lookups can be chained without checks between them.
XmlElement XmlElement::Child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        // White space between elements is kept as text nodes by the parse options, so the node
        // type is tested as well as the name.
        if (child.type() != pugi::node_element || LocalPart(child.name()) != name) continue;
        if (InDocumentNamespace(child.internal_object())) return XmlElement(document_, child.internal_object());
    }
    return {};
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> found;
    if (!node_) return found;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        if (child.type() != pugi::node_element || LocalPart(child.name()) != name) continue;
        if (InDocumentNamespace(child.internal_object())) found.push_back(XmlElement(document_, child.internal_object()));
    }
    return found;
}

std::vector<XmlElement> XmlElement::Elements() const {
    std::vector<XmlElement> found;
    if (!node_) return found;
    for (pugi::xml_node child : pugi::xml_node(node_).children())
        if (child.type() == pugi::node_element && InDocumentNamespace(child.internal_object()))
            found.push_back(XmlElement(document_, child.internal_object()));
    return found;
}

// Compares the whole written name, so asking for "id" does not find "x:id". An attribute present
// but empty gives "", which differs from none.
std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a : pugi::xml_node(node_).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::optional<std::int32_t> XmlElement::IntAttribute(std::string_view name) const {
    const std::optional<std::string> text = Attribute(name);
    if (!text) return std::nullopt;
    // The second argument is only a label for the error message, such as "attribute id of Entry".
    return ToInt(*text, "attribute " + std::string(name) + " of " + std::string(Name()));
}

std::optional<bool> XmlElement::BoolAttribute(std::string_view name) const {
    const std::optional<std::string> text = Attribute(name);
    if (!text) return std::nullopt;
    return ToBool(*text, "attribute " + std::string(name) + " of " + std::string(Name()));
}

std::optional<float> XmlElement::FloatAttribute(std::string_view name) const {
    const std::optional<std::string> text = Attribute(name);
    if (!text) return std::nullopt;
    return static_cast<float>(ToDouble(*text, "attribute " + std::string(name) + " of " + std::string(Name())));
}

// Joins the element's own text and CDATA pieces; text inside child elements is left out.
std::optional<std::string> XmlElement::Text() const {
    if (!node_) return std::nullopt;
    const pugi::xml_node node(node_);
    for (pugi::xml_attribute a : node.attributes()) {
        // An attribute called nil without a prefix is in no namespace, so it is ordinary data and
        // not the nil mark.
        if (LocalPart(a.name()) != "nil" || PrefixPart(a.name()).empty()) continue;
        // The prefix is resolved and not compared with "xsi", since a document may bind the XML
        // Schema instance namespace to another prefix.
        const std::optional<std::string> uri = LookupNamespace(node, PrefixPart(a.name()));
        if (uri && *uri == kXsiNamespace && TrimXmlSpace(a.value()) == "true") return std::nullopt;
    }
    // One element may hold several pieces: "a<![CDATA[<]]>b" arrives as three nodes and reads as
    // "a<b".
    std::string text;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// A missing child and a child marked nil both give none; an empty child gives "".
std::optional<std::string> XmlElement::ChildText(std::string_view name) const { return Child(name).Text(); }

std::optional<std::int32_t> XmlElement::ChildInt(std::string_view name) const {
    const XmlElement child = Child(name);
    const std::optional<std::string> text = child.Text();
    if (!text) return std::nullopt;
    // Called on the child so that an error carries the child's line, while the label names the
    // child and its parent. An empty child is a fault here and not an absent value, because its
    // text is "".
    return child.ToInt(*text, "element " + std::string(name) + " of " + std::string(Name()));
}

std::optional<bool> XmlElement::ChildBool(std::string_view name) const {
    const XmlElement child = Child(name);
    const std::optional<std::string> text = child.Text();
    if (!text) return std::nullopt;
    return child.ToBool(*text, "element " + std::string(name) + " of " + std::string(Name()));
}

std::optional<float> XmlElement::ChildFloat(std::string_view name) const {
    const std::optional<double> value = ChildDouble(name);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> XmlElement::ChildDouble(std::string_view name) const {
    const XmlElement child = Child(name);
    const std::optional<std::string> text = child.Text();
    if (!text) return std::nullopt;
    return child.ToDouble(*text, "element " + std::string(name) + " of " + std::string(Name()));
}

void XmlElement::Fail(const std::string& reason) const {
    throw ImportError(document_ ? document_->file : std::string("(xml)"), Line(), reason);
}

// xs:int: optional sign and decimal digits, white space around allowed.
std::int32_t XmlElement::ToInt(std::string_view text, std::string_view what) const {
    std::string_view digits = TrimXmlSpace(text);
    bool negative = false;
    // Takes one sign at most; in "--5" the second '-' is met as a digit and refused.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A blank text or a lone sign leaves no digits and is invalid.
    bool valid = !digits.empty();
    long long value = 0;
    for (char c : digits) {
        // The bound is tested before the multiplication: a value up to 4294967296 times ten plus
        // nine fits easily in 64 bits, so an endless run of digits stops here before it can
        // overflow.
        if (c < '0' || c > '9' || value > (1LL << 32)) {
            valid = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    // The range is tested after the sign is applied, so "-2147483648" passes while "2147483648" is
    // refused.
    if (!valid || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Fail(std::string(what) + ": " + Quoted(text) + " is not a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

// xs:boolean: true, false, 1 or 0.
bool XmlElement::ToBool(std::string_view text, std::string_view what) const {
    // The words are matched with their case, so "True" is refused.
    const std::string_view word = TrimXmlSpace(text);
    if (word == "true" || word == "1") return true;
    if (word == "false" || word == "0") return false;
    Fail(std::string(what) + ": " + Quoted(text) + " is not true, false, 1 or 0");
}

// xs:double: a decimal or scientific number in the invariant form, INF, -INF or NaN.
double XmlElement::ToDouble(std::string_view text, std::string_view what) const {
    const std::string_view word = TrimXmlSpace(text);
    // The special values are matched exactly and before the character test, which would turn their
    // letters away.
    if (word == "INF") return std::numeric_limits<double>::infinity();
    if (word == "-INF") return -std::numeric_limits<double>::infinity();
    if (word == "NaN") return std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    // Limits the text to characters of plain decimal and scientific numbers, so "1,5" or
    // "Infinity" is refused whatever the number parser would make of it.
    const bool plain = !word.empty() && word.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
    if (!plain || !engine::NumberParse::TryParseDouble(word, engine::NumberStyles::Float,
                                                       engine::CultureInfo::InvariantCulture(), value))
        Fail(std::string(what) + ": " + Quoted(text) + " is not a number");
    return value;
}

// --- XmlElement: writing --------------------------------------------------------------------

XmlElement XmlElement::AppendChild(std::string_view name) {
    // The name is copied into a std::string because pugixml wants a zero-terminated one, which a
    // string_view need not be. The child gets no prefix, so it falls under the default namespace
    // declared above it.
    pugi::xml_node child = pugi::xml_node(node_).append_child(std::string(name).c_str());
    return XmlElement(document_, child.internal_object());
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    pugi::xml_node node(node_);
    const std::string key(name);
    // An attribute already there is overwritten in place, so setting a name twice never writes it
    // twice.
    pugi::xml_attribute a = node.attribute(key.c_str());
    if (!a) a = node.append_attribute(key.c_str());
    a.set_value(std::string(value).c_str());
}

void XmlElement::SetAttribute(std::string_view name, std::int32_t value) { SetAttribute(name, std::to_string(value)); }

// Writes the word forms, which ToBool reads back.
void XmlElement::SetAttribute(std::string_view name, bool value) {
    SetAttribute(name, std::string_view(value ? "true" : "false"));
}

// An absent value also leaves an attribute set earlier as it was; it does not remove it.
void XmlElement::SetAttribute(std::string_view name, const std::optional<std::string>& value) {
    if (value) SetAttribute(name, std::string_view(*value));
}

void XmlElement::SetText(std::string_view text) {
    pugi::xml_node node(node_);
    // Removes all children, elements too, so text must be set before child elements are appended.
    node.remove_children();
    // Empty text adds no node; the element then has no children, and Text reads it as "".
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

// Keeps absent and empty apart: none writes nothing, while "" writes an empty element that
// ChildText gives back as "".
void XmlElement::AppendTextChild(std::string_view name, const std::optional<std::string>& text) {
    if (text) AppendChild(name).SetText(*text);
}

// --- XmlDocument ----------------------------------------------------------------------------

XmlDocument::XmlDocument(std::unique_ptr<detail::XmlDocumentState> state) : state_(std::move(state)) {}
// Moving passes on the pointer while the state stays where it is in memory, so elements handed out
// earlier remain usable with the new owner.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
// The state the target held before is destroyed, and elements of that earlier document must not be
// used afterwards.
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
// Defined here because destroying the state needs its full type, which the header only declares.
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Parse(std::string_view text, std::string file, std::string_view rootName,
                               std::string_view namespaceUri) {
    // The lambda refers to this copy, which lives until the inner Parse has returned.
    const std::string wanted(namespaceUri);
    return Parse(
        text, std::move(file), rootName, [&](std::string_view uri) { return uri == wanted; }, Quoted(namespaceUri));
}

XmlDocument XmlDocument::Parse(std::string_view text, std::string file, std::string_view rootName,
                               const NamespaceTest& acceptsNamespace, std::string_view expected) {
    auto state = std::make_unique<detail::XmlDocumentState>();
    state->file = std::move(file);
    // Decoded first, so that lines are counted in the text that is parsed.
    std::string decoded;
    // The result views either the caller's text or `decoded`. Both outlive the parsing below, and
    // load_buffer works on its own copy.
    text = Utf8Text(text, state->file, decoded);
    // Must index the very text that is parsed, since pugixml's offsets count from its start;
    // indexing the raw UTF-16 bytes would give wrong lines.
    state->lineStarts = LineStarts(text);
    state->size = text.size();
    const pugi::xml_parse_result result =
        state->document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    // The tree is not used after a failed parse; the offset where the parser stopped gives the
    // line.
    if (!result) throw ImportError(state->file, LineAt(*state, result.offset), result.description());

    const pugi::xml_node root = state->document.document_element();
    if (!root) throw ImportError(state->file, 0, "the document has no root element");
    const std::optional<std::string> uri = NamespaceOf(root);
    const int line = LineAt(*state, root.offset_debug());
    // The name is checked before the namespace, so a file of another kind is reported by its root
    // element.
    if (LocalPart(root.name()) != rootName)
        throw ImportError(state->file, line,
                          "the root element is " + std::string(root.name()) + ", not " + std::string(rootName));
    // An unbound prefix on the root is refused without asking the test, which only ever sees a
    // real URI or "".
    if (!uri || !acceptsNamespace(*uri))
        throw ImportError(state->file, line,
                          "the root element " + std::string(rootName) + " is in the namespace " +
                              Quoted(uri.value_or("(unbound prefix)")) + ", not " + std::string(expected));
    // Set before any element is handed out, because child lookups compare against it. With a test
    // that accepts several namespaces, this is the one the root really uses.
    state->namespaceUri = *uri;
    return XmlDocument(std::move(state));
}

XmlDocument XmlDocument::Load(const std::filesystem::path& file, std::string_view rootName,
                              std::string_view namespaceUri) {
    return Parse(ReadFile(file), file.string(), rootName, namespaceUri);
}

XmlDocument XmlDocument::Create(std::string_view rootName, std::string_view namespaceUri) {
    auto state = std::make_unique<detail::XmlDocumentState>();
    state->file = "(new document)";
    state->namespaceUri = std::string(namespaceUri);
    pugi::xml_node declaration = state->document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = state->document.append_child(std::string(rootName).c_str());
    // Declared once on the root; children appended without a prefix inherit it. With no namespace
    // the attribute is left out, as an undeclared default means the same.
    if (!namespaceUri.empty()) root.append_attribute("xmlns").set_value(std::string(namespaceUri).c_str());
    return XmlDocument(std::move(state));
}

// Even a const document gives an element that can write, since the handle points to the shared
// state.
XmlElement XmlDocument::Root() const {
    return XmlElement(state_.get(), state_->document.document_element().internal_object());
}

const std::string& XmlDocument::file() const { return state_->file; }

const std::string& XmlDocument::namespaceUri() const { return state_->namespaceUri; }

std::string XmlDocument::ToString() const {
    std::ostringstream out;
    state_->document.save(out, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    text += out.str();
    return text;
}

// The whole text is built before the write begins, so a failure while serialising leaves the
// target untouched.
void XmlDocument::Save(const std::filesystem::path& file) const { WriteFileAtomically(file, ToString()); }

std::string XmlDocument::ToUtf16Bytes() const { return Utf16Bytes(ToString()); }

void XmlDocument::SaveUtf16(const std::filesystem::path& file) const { WriteFileAtomically(file, ToUtf16Bytes()); }

std::string XmlDocument::Utf16Bytes(std::string_view utf8Document) {
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
    // The UTF-8 mark goes first; left in place, it would hide the declaration from the test below
    // and end up in the middle of the output.
    if (utf8Document.starts_with("\xEF\xBB\xBF")) utf8Document.remove_prefix(3);
    // The declaration names the bytes that follow, so the one written says utf-16.
    while (utf8Document.starts_with("<?xml")) {
        const std::size_t end = utf8Document.find("?>");
        utf8Document.remove_prefix(end == std::string_view::npos ? utf8Document.size() : end + 2);
        while (!utf8Document.empty() && (utf8Document.front() == '\n' || utf8Document.front() == '\r'))
            utf8Document.remove_prefix(1);
    }
    std::string text(kDeclaration);
    text += utf8Document;
    const std::u16string units = engine::Utf8ToUtf16(text);
    std::string bytes;
    bytes.reserve(2 + units.size() * 2);
    // FF FE is U+FEFF with the low byte first; DetectUnicode recognises it when the file is read
    // back.
    bytes += '\xFF';
    bytes += '\xFE';
    for (const char16_t unit : units) {
        // Split by shifts, so the order does not depend on the machine: '<' (U+003C) is written as
        // 3C 00.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

std::string XmlDocument::ReadFile(const std::filesystem::path& file) {
    // Opened as binary because line-end translation on some platforms would alter the bytes, which
    // ruins UTF-16 input.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ImportError(file.string(), 0, "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ImportError(file.string(), 0, "cannot be read");
    return text.str();
}

namespace {

enum class Unicode { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The encoding and the length of its mark.
std::pair<Unicode, std::size_t> DetectUnicode(std::string_view text) {
    // Past the end it gives 0x100, which equals no byte, so short and empty texts need no length
    // checks.
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0x100u; };
    // Tested before UTF-16: the UTF-32 little-endian mark FF FE 00 00 starts with the UTF-16 mark
    // FF FE and would be taken for it.
    if (byte(0) == 0xFF && byte(1) == 0xFE && byte(2) == 0 && byte(3) == 0) return {Unicode::Utf32LE, 4};
    if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0xFE && byte(3) == 0xFF) return {Unicode::Utf32BE, 4};
    if (byte(0) == 0xFF && byte(1) == 0xFE) return {Unicode::Utf16LE, 2};
    if (byte(0) == 0xFE && byte(1) == 0xFF) return {Unicode::Utf16BE, 2};
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return {Unicode::Utf8, 3};
    // Without a mark, the zeros around the opening '<' tell the encoding. Again the four-byte
    // forms come first, as 3C 00 00 00 also fits the UTF-16 pattern 3C 00.
    if (byte(0) == '<' && byte(1) == 0 && byte(2) == 0 && byte(3) == 0) return {Unicode::Utf32LE, 0};
    if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == '<') return {Unicode::Utf32BE, 0};
    if (byte(0) == '<' && byte(1) == 0) return {Unicode::Utf16LE, 0};
    if (byte(0) == 0 && byte(1) == '<') return {Unicode::Utf16BE, 0};
    return {Unicode::Utf8, 0};
}

// An XML declaration naming ISO-8859-1 (or latin1), which the parser read before as well.
bool DeclaresLatin1(std::string_view text) {
    if (!text.starts_with("<?xml")) return false;
    // Only the declaration is searched, so the word "encoding" in the content has no effect.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return false;
    // The search starts at "encoding", which skips the quotes around the version. Either quote
    // character may open the value, and the same one must close it.
    std::size_t quote = declaration.find_first_of("\"'", at);
    if (quote == std::string_view::npos) return false;
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    // An unclosed value gives an empty name, which matches neither encoding.
    std::string name(declaration.substr(quote + 1, end == std::string_view::npos ? 0 : end - quote - 1));
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name == "iso-8859-1" || name == "latin1";
}

// Fills a fixed number of digits from the right, with leading zeros: 0xA with two digits gives
// "0A".
std::string Hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k, value >>= 4) text[static_cast<std::size_t>(k)] = kDigits[value & 0xF];
    return text;
}

}  // namespace

// Returns a view into `text` when nothing needs converting and into `storage` otherwise, so the
// caller must keep both alive while using it.
std::string_view XmlDocument::Utf8Text(std::string_view text, const std::string& file, std::string& storage) {
    const auto [encoding, mark] = DetectUnicode(text);
    text.remove_prefix(mark);
    // A UTF-8 mark outweighs the declaration, so marked text is checked as UTF-8 even when it
    // names ISO-8859-1.
    if (encoding == Unicode::Utf8 && mark == 0 && DeclaresLatin1(text)) {
        // Every byte is its own character.
        storage.clear();
        storage.reserve(text.size() + text.size() / 8);
        // Byte E9 becomes U+00E9, stored as C3 A9. The cast matters because a plain char may be
        // negative for bytes from 0x80 up.
        for (char c : text) engine::AppendUtf8(storage, static_cast<unsigned char>(c));
        return storage;
    }
    if (encoding == Unicode::Utf8) {
        // This loop only checks; the text itself is returned unchanged.
        for (std::size_t at = 0; at < text.size();) {
            // Plain ASCII eight bytes at a time: most of any export.
            std::uint64_t word = 0;
            if (text.size() - at >= sizeof word) {
                // memcpy reads the word at any alignment, which a pointer cast would not allow.
                std::memcpy(&word, text.data() + at, sizeof word);
                // The mask picks the top bit of each of the eight bytes; all clear means all
                // ASCII, in either byte order.
                if ((word & 0x8080808080808080ull) == 0) {
                    at += sizeof word;
                    continue;
                }
            }
            if (static_cast<unsigned char>(text[at]) < 0x80) {
                ++at;
                continue;
            }
            // A byte that starts no character reads as U+FFFD and is passed alone.
            const std::size_t from = at;
            // The length tells a fault from a real U+FFFD in the text, which is written as three
            // bytes (EF BF BD) and passes.
            if (engine::DecodeUtf8(text, at) == U'\uFFFD' && at - from == 1) {
                // Lines are counted only once a fault is found, which keeps the loop free of that
                // work.
                const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(from), '\n');
                throw ImportError(file, static_cast<int>(line),
                                  "the byte 0x" + Hex(static_cast<unsigned char>(text[from]), 2) +
                                      " starts no UTF-8 character; the text must be UTF-8, UTF-16 or UTF-32");
            }
        }
        return text;
    }
    const std::size_t unit = encoding == Unicode::Utf16LE || encoding == Unicode::Utf16BE ? 2 : 4;
    const bool little = encoding == Unicode::Utf16LE || encoding == Unicode::Utf32LE;
    const char* name = unit == 2 ? "UTF-16" : "UTF-32";
    const auto read = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k) {
            // Bytes are taken from the most significant down: for little-endian 3C 00 it reads 00,
            // then 3C, giving 0x003C.
            const std::uint32_t b = static_cast<unsigned char>(text[at + (little ? unit - 1 - k : k)]);
            value = value << 8 | b;
        }
        return value;
    };
    storage.clear();
    storage.reserve(text.size() / unit + text.size() / 8);
    // Counted along the way, because the line index is built only from the finished UTF-8 text.
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const auto fail = [&](const std::string& what) {
            throw ImportError(file, line, what + " is no " + name + " character");
        };
        // Guarantees a whole unit for the read below; a leftover byte is an error and is not
        // dropped.
        if (text.size() - at < unit) fail("the text ends inside a code unit, which");
        std::uint32_t c = read(at);
        at += unit;
        if (unit == 2 && c >= 0xD800 && c <= 0xDBFF) {
            // With no whole unit left, 0 stands in, which fails the range test and is reported as
            // a lone surrogate.
            const std::uint32_t low = text.size() - at >= unit ? read(at) : 0;
            if (low < 0xDC00 || low > 0xDFFF) fail("the lone surrogate U+" + Hex(c, 4));
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            at += unit;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            // Reached by a low surrogate without a high one before it, and in UTF-32 by any
            // surrogate or a value above 0x10FFFF.
            fail("U+" + Hex(c, c > 0xFFFF ? 8 : 4));
        }
        if (c == '\n') ++line;
        engine::AppendUtf8(storage, static_cast<char32_t>(c));
    }
    return storage;
}

void XmlDocument::WriteFileAtomically(const std::filesystem::path& file, std::string_view text) {
    if (auto failure = engine::AtomicFile::Write(file, text))
        throw ImportError(file.string(), 0, "cannot be written: " + failure->message());
}

}  // namespace dialogue

/*
 * Turns a dialogue database into a JSON document and back, and lets the engine load such files as
 * resources. Writing builds small JSON values, one record or entry at a time, and PieceWriter
 * passes their text to a sink, which is a string for Serialize and a temporary file for Save.
 * Reading parses the whole text first; then Reader walks the values, checks their kinds and
 * ranges, and builds new records. Textures and other databases are stored by name and looked up
 * again through the functions in DatabaseFileAssets, which may in turn load further databases. The
 * two halves share one layout, so a member added to a writing function needs its counterpart in
 * Reader, which refuses members it does not know. Problems found in the layout or the records are
 * thrown as DatabaseFileError with the file and, where known, the place.
 */
#include "dialogue/core/database/DialogueDatabaseFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "dialogue/core/database/JsonDocument.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"

namespace dialogue {
namespace {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// Writing

// Floats are written as the shortest decimal that reads back to the same float.
Json FloatValue(float value) {
    // JSON has no number for these three values, so they are written as words; Reader::Float turns
    // the same words back into floats.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // The digits are made for the float, not for its double: 0.1f widened directly would be dumped
    // as 0.10000000149011612, while here it becomes the text 0.1 and then the double 0.1. No
    // terminator is written, so the end pointer marks where the digits stop.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = 0.0;
    std::from_chars(buffer, end, shortest);
    return shortest;
}

// A missing text becomes null and an empty one "", so the two stay distinct when the file is read
// again.
Json OptionalString(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The order red, green, blue, alpha is fixed by position; ReadEmphasis takes the four elements
// back in the same order.
Json ColorValue(const engine::Color& c) {
    return Json::array({FloatValue(c.r), FloatValue(c.g), FloatValue(c.b), FloatValue(c.a)});
}

// The ordered JSON type keeps members in the order they are assigned, so these lines also fix
// their order in the file. A field's type is written as a word, which Reader::Type must be able to
// match.
Json FieldsValue(const std::vector<Field>& fields) {
    Json out = Json::array();
    for (const Field& field : fields) {
        Json f = Json::object();
        f["title"] = field.title;
        f["value"] = OptionalString(field.value);
        f["type"] = std::string(Field::FieldTypeToString(field.type));
        f["typeString"] = field.typeString;
        out.push_back(std::move(f));
    }
    return out;
}

// The part that all record kinds share. The caller may go on adding its own members to the
// returned object, as the actor and conversation writers do.
Json AssetValue(const Asset& asset) {
    Json out = Json::object();
    out["id"] = asset.id;
    out["fields"] = FieldsValue(asset.fields);
    return out;
}

// Only the name is stored, not the picture, so reading the file needs a texture that can be found
// under this name. An empty reference becomes null.
Json TextureName(const engine::Ref<engine::Texture2D>& texture) {
    return texture ? Json(texture->name()) : Json(nullptr);
}

Json DatabaseName(const engine::Ref<DialogueDatabase>& database) {
    return database ? Json(database->name()) : Json(nullptr);
}

Json LinkValue(const Link& link) {
    Json out = Json::object();
    out["originConversationID"] = link.originConversationID;
    out["originDialogueID"] = link.originDialogueID;
    out["destinationConversationID"] = link.destinationConversationID;
    out["destinationDialogueID"] = link.destinationDialogueID;
    out["isConnector"] = link.isConnector;
    // The priority is stored as its number; Reader accepts 0 to 4, so a new priority value needs a
    // wider range there too.
    out["priority"] = static_cast<int>(link.priority);
    return out;
}

Json EntryValue(const DialogueEntry& entry) {
    Json out = Json::object();
    out["id"] = entry.id;
    out["fields"] = FieldsValue(entry.fields);
    out["conversationID"] = entry.conversationID;
    out["isRoot"] = entry.isRoot;
    out["isGroup"] = entry.isGroup;
    out["nodeColor"] = entry.nodeColor;
    out["delaySimStatus"] = entry.delaySimStatus;
    out["falseConditionAction"] = entry.falseConditionAction;
    out["conditionPriority"] = static_cast<int>(entry.conditionPriority);
    Json links = Json::array();
    // Links keep their order in the list, and ReadEntry appends them in that same order.
    for (const Link& link : entry.outgoingLinks) links.push_back(LinkValue(link));
    out["outgoingLinks"] = std::move(links);
    out["condition"] = entry.condition;
    out["script"] = entry.script;
    const engine::Rect& r = entry.canvasRect;
    // Position first, then size; ReadEntry relies on this order of the four numbers.
    out["canvasRect"] = Json::array({FloatValue(r.x), FloatValue(r.y), FloatValue(r.width), FloatValue(r.height)});
    return out;
}

// All settings are written, even when useOverrides is false, so values that are switched off
// survive a save and a load.
Json OverrideValue(const ConversationOverrideDisplaySettings& s) {
    Json out = Json::object();
    out["useOverrides"] = s.useOverrides;
    out["overrideSubtitleSettings"] = s.overrideSubtitleSettings;
    out["showNPCSubtitlesDuringLine"] = s.showNPCSubtitlesDuringLine;
    out["showNPCSubtitlesWithResponses"] = s.showNPCSubtitlesWithResponses;
    out["showPCSubtitlesDuringLine"] = s.showPCSubtitlesDuringLine;
    out["skipPCSubtitleAfterResponseMenu"] = s.skipPCSubtitleAfterResponseMenu;
    out["subtitleCharsPerSecond"] = FloatValue(s.subtitleCharsPerSecond);
    out["minSubtitleSeconds"] = FloatValue(s.minSubtitleSeconds);
    out["continueButton"] = s.continueButton;
    out["overrideSequenceSettings"] = s.overrideSequenceSettings;
    out["defaultSequence"] = OptionalString(s.defaultSequence);
    out["defaultPlayerSequence"] = OptionalString(s.defaultPlayerSequence);
    out["defaultResponseMenuSequence"] = OptionalString(s.defaultResponseMenuSequence);
    out["overrideInputSettings"] = s.overrideInputSettings;
    out["alwaysForceResponseMenu"] = s.alwaysForceResponseMenu;
    out["responseTimeout"] = FloatValue(s.responseTimeout);
    return out;
}

// A conversation without its entries, which are written one by one after it.
Json ConversationHead(const Conversation& conversation) {
    Json out = AssetValue(conversation);
    out["nodeColor"] = conversation.nodeColor;
    out["overrideSettings"] = OverrideValue(conversation.overrideSettings);
    out["canvasScrollPosition"] =
        Json::array({FloatValue(conversation.canvasScrollPosition.x), FloatValue(conversation.canvasScrollPosition.y)});
    out["canvasZoom"] = FloatValue(conversation.canvasZoom);
    // This member must stay the last one and stay empty: PieceWriter::Conversation cuts the end of
    // the dumped head by a fixed length and puts the real entries there.
    out["dialogueEntries"] = Json::array();
    return out;
}

// The document written in pieces, a record (or an entry) at a time, exactly as the whole would be
// dumped with two-space indentation: a value at depth d is its own dump with every line break
// followed by 2d blanks (strings hold no raw line breaks).
class PieceWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    // The sink is kept by reference and must outlive the writer; the file name serves error
    // messages only.
    PieceWriter(const Sink& sink, std::string file) : sink_(sink), file_(std::move(file)) {}

    void Put(std::string_view text) const { sink_(text); }

    // The value is dumped as if it stood alone at depth 0, then shifted to its depth by Indented.
    void Value(const Json& value, int depth) const { Indented(value.dump(2), depth); }

    // The first line gets no blanks, because the caller has already written whatever stands before
    // the value. At depth 2 each later line gets four more blanks, so a closing brace from column
    // 0 lands in column 4.
    void Indented(std::string_view text, int depth) const {
        const std::string pad = "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
        std::size_t start = 0;
        // At depth 0 the loop does not run and the text goes out in one piece. Otherwise each turn
        // writes one line without its break, then the break together with the padding.
        for (std::size_t end; depth > 0 && (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
            sink_(text.substr(start, end - start));
            sink_(pad);
        }
        // What follows the last line break, or the whole text when it has none, such as a number
        // or a short string.
        sink_(text.substr(start));
    }

    // The members of the root: `"key": ` at depth 1, the first without a separator before it.
    void Member(std::string_view key) {
        // The separator is written ahead of a member, so the last member needs no special care and
        // Write can simply close the root.
        sink_(first_ ? "\n  \"" : ",\n  \"");
        first_ = false;
        sink_(key);
        sink_("\": ");
    }

    // A list value at `depth`: "[]", or each element on its own lines at depth + 1.
    template <class Each>
    void List(std::size_t count, int depth, Each&& each) const {
        // A dump with indentation also writes an empty list as "[]" on one line, so this case must
        // not open a new line.
        if (count == 0) {
            sink_("[]");
            return;
        }
        // Only the start of an element is padded here; the element's own later lines are the
        // callback's task. For a list at depth 1 the elements start after four blanks, and the
        // callback writes them at depth 2.
        const std::string pad(static_cast<std::size_t>(2 * (depth + 1)), ' ');
        sink_("[\n");
        for (std::size_t i = 0; i < count; ++i) {
            sink_(pad);
            each(i);
            // A comma follows each element but the last, since JSON allows no trailing comma.
            sink_(i + 1 < count ? ",\n" : "\n");
        }
        sink_(std::string(static_cast<std::size_t>(2 * depth), ' '));
        sink_("]");
    }

    template <class T, class MakeValue>
    void Records(const std::vector<std::shared_ptr<T>>& list, const std::string& pointer, MakeValue&& make) const {
        // The whole list is checked before its opening bracket is written, and the callback below
        // can then dereference without a test. Members written earlier have already reached the
        // sink by the time this throws.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) throw DatabaseFileError(file_, pointer + "/" + std::to_string(i), "the record is missing");
        List(list.size(), 1, [&](std::size_t i) { Value(make(*list[i]), 2); });
    }

    // Writes a conversation as an element of a list at depth 1, so it stands at depth 2, its entry
    // list at 3 and the entries at 4. The entries go out one by one, so a long conversation is not
    // held as a single JSON value.
    void Conversation(const dialogue::Conversation& conversation, const std::string& pointer) const {
        const auto& entries = conversation.dialogueEntries;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i])
                throw DatabaseFileError(file_, pointer + "/dialogueEntries/" + std::to_string(i), "the entry is missing");
        const std::string head = ConversationHead(conversation).dump(2);
        // With no entries the head is already the complete conversation, including its "[]".
        if (entries.empty()) {
            Indented(head, 2);
            return;
        }
        // The head ends with the empty entry list and the closing brace: "[]\n}".
        Indented(std::string_view(head).substr(0, head.size() - 4), 2);
        // Takes the place of the "[]" that was cut off; the text before it ends with the key, the
        // colon and a blank.
        List(entries.size(), 3, [&](std::size_t i) { Value(EntryValue(*entries[i]), 4); });
        // Puts back the closing brace that was cut off, after the four blanks of depth 2.
        sink_("\n    }");
    }

private:
    const Sink& sink_;
    std::string file_;
    bool first_ = true;
};

// ---------------------------------------------------------------------------------------------
// Reading: every value is checked against the layout, and an error names its JSON pointer.

// A value's place in the document, kept as a chain on the stack and spelled out only for an error.
class Place {
public:
    // The root of a chain: without a parent, its text is empty.
    Place() = default;
    // Only the parent's address and a view of the key are stored, so nothing is allocated while a
    // file reads without errors. Parent and key text must still exist when Text() is called.
    Place(const Place& parent, std::string_view key) : parent_(&parent), key_(key) {}
    Place(const Place& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
    Place operator/(std::string_view key) const { return Place(*this, key); }
    Place operator/(std::size_t index) const { return Place(*this, index); }

    // A JSON pointer such as "/actors/0/fields"; "" for the document itself.
    std::string Text() const {
        // The recursion spells the parents first: index 0 under the key actors under the root
        // gives "" + "/actors" + "/0".
        if (!parent_) return {};
        return parent_->Text() + "/" + (isIndex_ ? std::to_string(index_) : std::string(key_));
    }

private:
    const Place* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

// A value of the parsed document with the questions the reader asks of it.
class JsonRef {
public:
    // Just two pointers, cheap to pass by value. The parsed document must outlive it; Parse keeps
    // the document alive until the whole database is read.
    JsonRef(const json::Document& document, const json::Value& value) : document_(&document), value_(&value) {}

    json::Kind kind() const { return value_->kind; }
    bool is_null() const { return kind() == json::Kind::Null; }
    bool is_array() const { return kind() == json::Kind::Array; }
    bool is_object() const { return kind() == json::Kind::Object; }
    // The number of elements of an array or of members of an object; Object::finish compares it
    // with the number of members read.
    std::size_t size() const { return value_->count; }
    JsonRef operator[](std::size_t i) const { return {*document_, document_->Element(*value_, i)}; }
    const json::Value& value() const { return *value_; }
    const json::Document& document() const { return *document_; }

private:
    const json::Document* document_;
    const json::Value* value_;
};

// The shortest decimal for the number, used in error messages; std::to_string would print a large
// double with all its digits and six decimals.
std::string NumberText(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Builds records from parsed values. Each reading function takes a value and its place, and either
// returns a checked result or throws through Fail. Most members are optional: when one is absent,
// the target keeps the default it was constructed with.
class Reader {
public:
    Reader(std::string file, const DatabaseFileAssets& assets) : file_(std::move(file)), assets_(assets) {}

    // Being marked noreturn, it can end a function that returns a value without a return after it.
    // The document itself has an empty pointer, shown as "/" in the message.
    [[noreturn]] void Fail(const Place& place, const std::string& reason) const {
        const std::string pointer = place.Text();
        throw DatabaseFileError(file_, pointer.empty() ? "/" : pointer, reason);
    }

    // An object's members, each read at most once; unknown members are errors.
    class Object {
    public:
        // The place is held by reference, so callers keep it in a variable or parameter that lives
        // longer than this object.
        Object(const Reader& reader, JsonRef value, const Place& place)
            : reader_(reader), value_(value), place_(place) {
            if (!value.is_object()) reader_.Fail(place_, "expected an object, found " + Describe(value));
        }
        Object(const Object&) = delete;
        Object& operator=(const Object&) = delete;

        // Counts each hit. A second look-up of the same key would count twice and could make
        // finish() miss an unknown member, so a result needed again should be kept by the caller.
        std::optional<JsonRef> find(std::string_view key) {
            const std::ptrdiff_t found = value_.document().Find(value_.value(), key);
            if (found < 0) return std::nullopt;
            ++used_;
            return JsonRef(value_.document(), value_.document().Member(value_.value(), static_cast<std::size_t>(found)));
        }
        // The error names the enclosing object, as a member that is absent has no place of its
        // own.
        JsonRef require(std::string_view key) {
            const std::optional<JsonRef> found = find(key);
            if (!found) reader_.Fail(place_, "the member \"" + std::string(key) + "\" is missing");
            return *found;
        }
        Place at(std::string_view key) const { return place_ / key; }
        // Call after reading every known member.
        void finish() const {
            // As many hits as members means that nothing was left over, so the usual case costs
            // one comparison. With the members id, fields and x, two are read of three, and the
            // loop below reports x.
            if (used_ == value_.size()) return;
            for (std::size_t i = 0; i < value_.size(); ++i) {
                // Members are unique in an object, so the first unknown one is found by elimination.
                const std::string_view key = value_.document().Key(value_.value(), i);
                if (std::find(known_.begin(), known_.end(), key) == known_.end()) reader_.Fail(at(key), "unknown member");
            }
        }
        // Lists the keys the caller reads. A key that is read but not listed would be blamed by
        // finish() in place of the truly unknown one. Only views are stored, so pass literals or
        // text that outlives the object.
        void know(std::initializer_list<std::string_view> keys) { known_.insert(known_.end(), keys); }

    private:
        const Reader& reader_;
        JsonRef value_;
        const Place& place_;
        std::size_t used_ = 0;
        std::vector<std::string_view> known_;
    };

    // Completes messages of the form "expected ..., found ...". Both kinds of whole number fall to
    // the default.
    static std::string Describe(JsonRef value) {
        switch (value.kind()) {
            case json::Kind::Null:
                return "null";
            case json::Kind::Boolean:
                return "a boolean";
            case json::Kind::String:
                return "a string";
            case json::Kind::Array:
                return "an array";
            case json::Kind::Object:
                return "an object";
            case json::Kind::Float:
                return "a fractional number";
            default:
                return "a number";
        }
    }

    // An empty string is accepted; null is not, so callers that allow it test for it first.
    std::string_view Text(JsonRef value, const Place& pointer) const {
        if (value.kind() != json::Kind::String) Fail(pointer, "expected a string, found " + Describe(value));
        return value.value().String();
    }
    std::string String(JsonRef value, const Place& pointer) const { return std::string(Text(value, pointer)); }
    std::optional<std::string> OptionalString(JsonRef value, const Place& pointer) const {
        if (value.is_null()) return std::nullopt;
        return String(value, pointer);
    }
    bool Bool(JsonRef value, const Place& pointer) const {
        if (value.kind() != json::Kind::Boolean) Fail(pointer, "expected true or false, found " + Describe(value));
        return value.value().boolean;
    }
    // Accepts whole numbers from -2147483648 to 2147483647. A value of kind Float is refused
    // rather than rounded.
    std::int32_t Int(JsonRef value, const Place& pointer) const {
        constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
        if (value.kind() == json::Kind::Unsigned) {
            const std::uint64_t n = value.value().whole;
            // Compared as unsigned, because a conversion to signed first could turn a huge number
            // into a negative one: 18446744073709551615 would become -1 and pass.
            if (n <= static_cast<std::uint64_t>(high)) return static_cast<std::int32_t>(n);
            Fail(pointer, "the number " + std::to_string(n) + " is out of the 32-bit range");
        }
        if (value.kind() == json::Kind::Integer) {
            const std::int64_t n = value.value().integer;
            if (n >= low && n <= high) return static_cast<std::int32_t>(n);
            Fail(pointer, "the number " + std::to_string(n) + " is out of the 32-bit range");
        }
        Fail(pointer, "expected a whole number, found " + Describe(value));
    }
    // Both bounds are allowed. Callers cast the result to an enum, so the bounds must match its
    // values; a priority of 5 gives "priority 5 is not one of 0 to 4".
    int Enum(JsonRef value, const Place& pointer, int min, int max, const char* what) const {
        const int n = Int(value, pointer);
        if (n < min || n > max)
            Fail(pointer, std::string(what) + " " + std::to_string(n) + " is not one of " + std::to_string(min) +
                              " to " + std::to_string(max));
        return n;
    }
    // Whole numbers are accepted as well, since a hand-written 1 is as good as 1.0.
    float Float(JsonRef value, const Place& pointer) const {
        double d = 0;
        switch (value.kind()) {
            case json::Kind::Float: d = value.value().number; break;
            case json::Kind::Integer: d = static_cast<double>(value.value().integer); break;
            case json::Kind::Unsigned: d = static_cast<double>(value.value().whole); break;
            case json::Kind::String: {
                const std::string_view text = value.value().String();
                if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
                if (text == "Infinity") return std::numeric_limits<float>::infinity();
                if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
                // Any other string is no number and ends in the error below.
                [[fallthrough]];
            }
            default: Fail(pointer, "expected a number, found " + Describe(value));
        }
        const float f = static_cast<float>(d);
        // A number such as 1e39 fits a double but exceeds the largest float, about 3.4e38, and
        // would silently turn into infinity. Infinity is accepted only when the file spells it out
        // as a word.
        if (std::isinf(f) && !std::isinf(d)) Fail(pointer, "the number " + NumberText(d) + " is too large");
        return f;
    }
    // With the default size of 0 any length passes, an empty array included; otherwise the count
    // must match exactly, so callers may index the elements without further checks.
    JsonRef Array(JsonRef value, const Place& pointer, std::size_t size = 0) const {
        if (!value.is_array()) Fail(pointer, "expected an array, found " + Describe(value));
        if (size && value.size() != size)
            Fail(pointer, "expected " + std::to_string(size) + " elements, found " + std::to_string(value.size()));
        return value;
    }

    std::vector<Field> Fields(JsonRef value, const Place& pointer) const {
        const JsonRef list = Array(value, pointer);
        std::vector<Field> fields;
        fields.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Declared before the object, which refers to it until the end of the turn.
            const Place at = pointer / i;
            Object o(*this, list[i], at);
            o.know({"title", "value", "type", "typeString"});
            Field field;
            // Only the title is required. The type and typeString are taken as they stand and not
            // compared with each other.
            field.title = String(o.require("title"), o.at("title"));
            if (auto v = o.find("value")) field.value = OptionalString(*v, o.at("value"));
            if (auto t = o.find("type")) field.type = Type(*t, o.at("type"));
            if (auto s = o.find("typeString")) field.typeString = String(*s, o.at("typeString"));
            o.finish();
            fields.push_back(std::move(field));
        }
        return fields;
    }

    // Matches the exact words that FieldsValue writes, letter case included. The loop covers the
    // values 0 to 7, so a further field type needs a higher bound, or files that use it could be
    // written but not read.
    FieldType Type(JsonRef value, const Place& pointer) const {
        const std::string_view word = Text(value, pointer);
        for (int t = 0; t <= 7; ++t)
            if (word == Field::FieldTypeToString(static_cast<FieldType>(t))) return static_cast<FieldType>(t);
        Fail(pointer, "unknown field type \"" + std::string(word) + "\"");
    }

    // Reads what AssetValue wrote. The caller must have listed id and fields among its known
    // members, because the object is shared and the caller finishes it.
    void ReadAsset(Object& o, Asset& asset) const {
        asset.id = Int(o.require("id"), o.at("id"));
        if (auto f = o.find("fields")) asset.fields = Fields(*f, o.at("fields"));
    }

    // Null is an error here, so callers handle it before the call. Without a findTexture function,
    // any named texture fails as not found.
    engine::Texture2D* Texture(JsonRef value, const Place& pointer) const {
        const std::string name = String(value, pointer);
        engine::Texture2D* texture = assets_.findTexture ? assets_.findTexture(name) : nullptr;
        if (!texture) Fail(pointer, "no texture asset named \"" + name + "\"");
        return texture;
    }

    // Unlike Texture, takes null as no database. The look-up may load another database file before
    // this one is complete, which is why RegisterResource watches for circles.
    DialogueDatabase* Database(JsonRef value, const Place& pointer) const {
        if (value.is_null()) return nullptr;
        const std::string name = String(value, pointer);
        DialogueDatabase* database = assets_.findDatabase ? assets_.findDatabase(name) : nullptr;
        if (!database) Fail(pointer, "no dialogue database asset named \"" + name + "\"");
        return database;
    }

    std::shared_ptr<Actor> ReadActor(JsonRef value, const Place& pointer) const {
        Object o(*this, value, pointer);
        o.know({"id", "fields", "portrait", "alternatePortraits"});
        auto actor = std::make_shared<Actor>();
        ReadAsset(o, *actor);
        // A null portrait means the same as an absent one.
        if (auto p = o.find("portrait"))
            if (!p->is_null()) actor->portrait = Texture(*p, o.at("portrait"));
        if (auto a = o.find("alternatePortraits")) {
            const JsonRef list = Array(*a, o.at("alternatePortraits"));
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Place at = o.at("alternatePortraits") / i;
                // A null keeps its place in the list as an empty reference, so the portraits after
                // it do not move up.
                actor->alternatePortraits.emplace_back(list[i].is_null() ? nullptr : Texture(list[i], at));
            }
        }
        o.finish();
        return actor;
    }

    // For the record kinds that have nothing beyond the shared part: items, locations and
    // variables.
    template <class T>
    std::shared_ptr<T> ReadPlain(JsonRef value, const Place& pointer) const {
        Object o(*this, value, pointer);
        o.know({"id", "fields"});
        auto record = std::make_shared<T>();
        ReadAsset(o, *record);
        o.finish();
        return record;
    }

    Link ReadLink(JsonRef value, const Place& pointer) const {
        Object o(*this, value, pointer);
        o.know({"originConversationID", "originDialogueID", "destinationConversationID", "destinationDialogueID",
                "isConnector", "priority"});
        Link link;
        // The four ids are required, since a link without them leads nowhere. Whether the entries
        // they name exist is not checked here.
        link.originConversationID = Int(o.require("originConversationID"), o.at("originConversationID"));
        link.originDialogueID = Int(o.require("originDialogueID"), o.at("originDialogueID"));
        link.destinationConversationID = Int(o.require("destinationConversationID"), o.at("destinationConversationID"));
        link.destinationDialogueID = Int(o.require("destinationDialogueID"), o.at("destinationDialogueID"));
        if (auto v = o.find("isConnector")) link.isConnector = Bool(*v, o.at("isConnector"));
        if (auto v = o.find("priority"))
            link.priority = static_cast<ConditionPriority>(Enum(*v, o.at("priority"), 0, 4, "priority"));
        o.finish();
        return link;
    }

    // Only the id is required. The conversationID is taken from the file as it stands and not
    // compared with the conversation that holds the entry.
    std::unique_ptr<DialogueEntry> ReadEntry(JsonRef value, const Place& pointer) const {
        Object o(*this, value, pointer);
        o.know({"id", "fields", "conversationID", "isRoot", "isGroup", "nodeColor", "delaySimStatus",
                "falseConditionAction", "conditionPriority", "outgoingLinks", "condition", "script", "canvasRect"});
        auto entry = std::make_unique<DialogueEntry>();
        entry->id = Int(o.require("id"), o.at("id"));
        if (auto v = o.find("fields")) entry->fields = Fields(*v, o.at("fields"));
        if (auto v = o.find("conversationID")) entry->conversationID = Int(*v, o.at("conversationID"));
        if (auto v = o.find("isRoot")) entry->isRoot = Bool(*v, o.at("isRoot"));
        if (auto v = o.find("isGroup")) entry->isGroup = Bool(*v, o.at("isGroup"));
        if (auto v = o.find("nodeColor")) entry->nodeColor = String(*v, o.at("nodeColor"));
        if (auto v = o.find("delaySimStatus")) entry->delaySimStatus = Bool(*v, o.at("delaySimStatus"));
        if (auto v = o.find("falseConditionAction"))
            entry->falseConditionAction = String(*v, o.at("falseConditionAction"));
        if (auto v = o.find("conditionPriority"))
            entry->conditionPriority =
                static_cast<ConditionPriority>(Enum(*v, o.at("conditionPriority"), 0, 4, "priority"));
        if (auto v = o.find("outgoingLinks")) {
            const JsonRef list = Array(*v, o.at("outgoingLinks"));
            // Links are stored by value, so reserving saves copies while the list grows.
            entry->outgoingLinks.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                entry->outgoingLinks.push_back(ReadLink(list[i], o.at("outgoingLinks") / i));
        }
        if (auto v = o.find("condition")) entry->condition = String(*v, o.at("condition"));
        if (auto v = o.find("script")) entry->script = String(*v, o.at("script"));
        if (auto v = o.find("canvasRect")) {
            const Place at = o.at("canvasRect");
            // Exactly four elements, or it throws, so the indexes below are valid.
            const JsonRef r = Array(*v, at, 4);
            entry->canvasRect = engine::Rect(Float(r[0], at / 0), Float(r[1], at / 1), Float(r[2], at / 2),
                                             Float(r[3], at / 3));
        }
        o.finish();
        return entry;
    }

    ConversationOverrideDisplaySettings ReadOverrides(JsonRef value, const Place& pointer) const {
        Object o(*this, value, pointer);
        ConversationOverrideDisplaySettings s;
        // The three helpers list a key as known and read it in one step, so the two cannot drift
        // apart. An absent key leaves the target's default in place.
        auto flag = [&](const char* key, bool& target) {
            o.know({key});
            if (auto v = o.find(key)) target = Bool(*v, o.at(key));
        };
        auto number = [&](const char* key, float& target) {
            o.know({key});
            if (auto v = o.find(key)) target = Float(*v, o.at(key));
        };
        auto text = [&](const char* key, std::optional<std::string>& target) {
            o.know({key});
            if (auto v = o.find(key)) target = OptionalString(*v, o.at(key));
        };
        flag("useOverrides", s.useOverrides);
        flag("overrideSubtitleSettings", s.overrideSubtitleSettings);
        flag("showNPCSubtitlesDuringLine", s.showNPCSubtitlesDuringLine);
        flag("showNPCSubtitlesWithResponses", s.showNPCSubtitlesWithResponses);
        flag("showPCSubtitlesDuringLine", s.showPCSubtitlesDuringLine);
        flag("skipPCSubtitleAfterResponseMenu", s.skipPCSubtitleAfterResponseMenu);
        number("subtitleCharsPerSecond", s.subtitleCharsPerSecond);
        number("minSubtitleSeconds", s.minSubtitleSeconds);
        o.know({"continueButton"});
        // Any 32-bit number is accepted; unlike the priorities, it is not checked against a range.
        if (auto v = o.find("continueButton")) s.continueButton = Int(*v, o.at("continueButton"));
        flag("overrideSequenceSettings", s.overrideSequenceSettings);
        text("defaultSequence", s.defaultSequence);
        text("defaultPlayerSequence", s.defaultPlayerSequence);
        text("defaultResponseMenuSequence", s.defaultResponseMenuSequence);
        flag("overrideInputSettings", s.overrideInputSettings);
        flag("alwaysForceResponseMenu", s.alwaysForceResponseMenu);
        number("responseTimeout", s.responseTimeout);
        o.finish();
        return s;
    }

    std::shared_ptr<Conversation> ReadConversation(JsonRef value, const Place& pointer) const {
        Object o(*this, value, pointer);
        o.know(
            {"id", "fields", "nodeColor", "overrideSettings", "canvasScrollPosition", "canvasZoom", "dialogueEntries"});
        // Held by a shared pointer, so a later error frees the half-built conversation and its
        // entries without further code.
        auto conversation = std::make_shared<Conversation>();
        ReadAsset(o, *conversation);
        if (auto v = o.find("nodeColor")) conversation->nodeColor = String(*v, o.at("nodeColor"));
        if (auto v = o.find("overrideSettings"))
            conversation->overrideSettings = ReadOverrides(*v, o.at("overrideSettings"));
        if (auto v = o.find("canvasScrollPosition")) {
            const Place at = o.at("canvasScrollPosition");
            const JsonRef p = Array(*v, at, 2);
            conversation->canvasScrollPosition = engine::Vector2(Float(p[0], at / 0), Float(p[1], at / 1));
        }
        if (auto v = o.find("canvasZoom")) conversation->canvasZoom = Float(*v, o.at("canvasZoom"));
        if (auto v = o.find("dialogueEntries")) {
            const Place at = o.at("dialogueEntries");
            const JsonRef list = Array(*v, at);
            conversation->dialogueEntries.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                conversation->dialogueEntries.push_back(ReadEntry(list[i], at / i));
        }
        o.finish();
        return conversation;
    }

    std::shared_ptr<EmphasisSetting> ReadEmphasis(JsonRef value, const Place& pointer) const {
        // Null stands for an empty slot, which differs from a setting with default values.
        if (value.is_null()) return nullptr;
        Object o(*this, value, pointer);
        o.know({"color", "bold", "italic", "underline"});
        auto setting = std::make_shared<EmphasisSetting>();
        if (auto v = o.find("color")) {
            const Place at = o.at("color");
            const JsonRef c = Array(*v, at, 4);
            setting->color = engine::Color(Float(c[0], at / 0), Float(c[1], at / 1), Float(c[2], at / 2),
                                           Float(c[3], at / 3));
        }
        if (auto v = o.find("bold")) setting->bold = Bool(*v, o.at("bold"));
        if (auto v = o.find("italic")) setting->italic = Bool(*v, o.at("italic"));
        if (auto v = o.find("underline")) setting->underline = Bool(*v, o.at("underline"));
        o.finish();
        return setting;
    }

    template <class T, class ReadOne>
    void ReadList(Object& o, const char* key, std::vector<std::shared_ptr<T>>& list, ReadOne&& readOne) const {
        // An absent list leaves the target as it is, which is empty in a new database. Records
        // keep the order of the file; repeated ids or names are not looked for here.
        auto v = o.find(key);
        if (!v) return;
        const Place at = o.at(key);
        const JsonRef array = Array(*v, at);
        list.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) list.push_back(readOne(array[i], at / i));
    }

    // Only stores the settings and resolves the names of the sources; no records are copied here.
    // A flag and its source are independent, so a flag may be true without a source.
    void ReadSync(JsonRef value, const Place& pointer, DatabaseSyncSettings& sync) const {
        Object o(*this, value, pointer);
        o.know({"syncActors", "syncActorsSource", "syncItems", "syncItemsSource", "syncLocations",
                "syncLocationsSource", "syncVariables", "syncVariablesSource"});
        auto one = [&](const char* flagKey, bool& flag, const char* sourceKey, engine::Ref<DialogueDatabase>& source) {
            if (auto v = o.find(flagKey)) flag = Bool(*v, o.at(flagKey));
            if (auto v = o.find(sourceKey)) source = Database(*v, o.at(sourceKey));
        };
        one("syncActors", sync.syncActors, "syncActorsSource", sync.syncActorsSource);
        one("syncItems", sync.syncItems, "syncItemsSource", sync.syncItemsSource);
        one("syncLocations", sync.syncLocations, "syncLocationsSource", sync.syncLocationsSource);
        one("syncVariables", sync.syncVariables, "syncVariablesSource", sync.syncVariablesSource);
        o.finish();
    }

    std::unique_ptr<DialogueDatabase> ReadDatabase(JsonRef root) const {
        const Place document;
        Object o(*this, root, document);
        o.know({"format", "formatVersion", "name", "version", "author", "description", "globalUserScript",
                "emphasisSettings", "actors", "items", "locations", "variables", "conversations", "syncSettings"});
        // Checked before the other members, so a JSON file of another sort is reported as such and
        // not by the first member that happens to be unknown.
        if (String(o.require("format"), o.at("format")) != DialogueDatabaseFile::FormatName)
            Fail(o.at("format"), "not a dialogue database file");
        const int version = Int(o.require("formatVersion"), o.at("formatVersion"));
        // Only the exact version passes; lower and higher ones are both refused.
        if (version != DialogueDatabaseFile::FormatVersion)
            Fail(o.at("formatVersion"), "format version " + std::to_string(version) + " is not supported");

        auto database = std::make_unique<DialogueDatabase>();
        if (auto v = o.find("name")) database->setName(String(*v, o.at("name")));
        if (auto v = o.find("version")) database->version = OptionalString(*v, o.at("version"));
        if (auto v = o.find("author")) database->author = OptionalString(*v, o.at("author"));
        if (auto v = o.find("description")) database->description = OptionalString(*v, o.at("description"));
        if (auto v = o.find("globalUserScript"))
            database->globalUserScript = OptionalString(*v, o.at("globalUserScript"));
        if (auto v = o.find("emphasisSettings")) {
            const Place at = o.at("emphasisSettings");
            // The database has exactly four slots, so a shorter or longer list is an error. Write
            // puts null for an empty slot to keep the count.
            const JsonRef list = Array(*v, at, 4);
            for (std::size_t k = 0; k < 4; ++k)
                database->emphasisSettings[k] = ReadEmphasis(list[k], at / k);
        }
        ReadList(o, "actors", database->actors, [&](JsonRef v, const Place& p) { return ReadActor(v, p); });
        ReadList(o, "items", database->items,
                 [&](JsonRef v, const Place& p) { return ReadPlain<Item>(v, p); });
        ReadList(o, "locations", database->locations,
                 [&](JsonRef v, const Place& p) { return ReadPlain<Location>(v, p); });
        ReadList(o, "variables", database->variables,
                 [&](JsonRef v, const Place& p) { return ReadPlain<Variable>(v, p); });
        ReadList(o, "conversations", database->conversations,
                 [&](JsonRef v, const Place& p) { return ReadConversation(v, p); });
        if (auto v = o.find("syncSettings")) ReadSync(*v, o.at("syncSettings"), database->syncSettings);
        // Runs last, so that the members have been counted. Errors inside known members are
        // therefore reported before unknown members of the root.
        o.finish();
        return database;
    }

private:
    std::string file_;
    const DatabaseFileAssets& assets_;
};

}  // namespace

// The base class is initialized first, so the message is put together before file and place are
// moved into the members. A full message reads like "town.json: /actors/0: the record is missing";
// with an empty place that part is left out.
DatabaseFileError::DatabaseFileError(std::string file, std::string place, const std::string& reason)
    : std::runtime_error(file + ": " + (place.empty() ? std::string() : place + ": ") + reason),
      file_(std::move(file)),
      place_(std::move(place)) {}

// The text reaches the sink while it is being made, so an exception can leave the sink with the
// beginning of a document. Callers must throw away what they received in that case.
void DialogueDatabaseFile::Write(const DialogueDatabase& database, std::string_view fileName,
                                 const std::function<void(std::string_view)>& sink) {
    const std::string file(fileName);
    PieceWriter out(sink, file);
    try {
        // The braces of the root are written by hand, here and at the end; Member supplies the
        // line breaks and commas between.
        out.Put("{");
        out.Member("format");
        out.Value(std::string(FormatName), 1);
        out.Member("formatVersion");
        out.Value(FormatVersion, 1);
        out.Member("name");
        out.Value(database.name(), 1);
        out.Member("version");
        out.Value(OptionalString(database.version), 1);
        out.Member("author");
        out.Value(OptionalString(database.author), 1);
        out.Member("description");
        out.Value(OptionalString(database.description), 1);
        out.Member("globalUserScript");
        out.Value(OptionalString(database.globalUserScript), 1);
        Json emphasis = Json::array();
        for (const auto& setting : database.emphasisSettings) {
            if (!setting) {
                // An empty slot is written as null, not skipped, so slot 2 remains slot 2 and the
                // list has the four elements the reader demands.
                emphasis.push_back(nullptr);
                continue;
            }
            Json s = Json::object();
            s["color"] = ColorValue(setting->color);
            s["bold"] = setting->bold;
            s["italic"] = setting->italic;
            s["underline"] = setting->underline;
            emphasis.push_back(std::move(s));
        }
        out.Member("emphasisSettings");
        out.Value(emphasis, 1);
        out.Member("actors");
        out.Records(database.actors, "/actors", [](const Actor& actor) {
            Json value = AssetValue(actor);
            value["portrait"] = TextureName(actor.portrait);
            Json alternates = Json::array();
            for (const auto& texture : actor.alternatePortraits) alternates.push_back(TextureName(texture));
            value["alternatePortraits"] = std::move(alternates);
            return value;
        });
        // Takes the common base type, so one function serves items, locations and variables.
        auto plain = [](const Asset& asset) { return AssetValue(asset); };
        out.Member("items");
        out.Records(database.items, "/items", plain);
        out.Member("locations");
        out.Records(database.locations, "/locations", plain);
        out.Member("variables");
        out.Records(database.variables, "/variables", plain);
        out.Member("conversations");
        const auto& conversations = database.conversations;
        // Same check as in Records, which cannot be used here because conversations are written in
        // pieces and not as one value each.
        for (std::size_t i = 0; i < conversations.size(); ++i)
            if (!conversations[i])
                throw DatabaseFileError(file, "/conversations/" + std::to_string(i), "the record is missing");
        out.List(conversations.size(), 1, [&](std::size_t i) {
            out.Conversation(*conversations[i], "/conversations/" + std::to_string(i));
        });
        const DatabaseSyncSettings& sync = database.syncSettings;
        Json s = Json::object();
        s["syncActors"] = sync.syncActors;
        // The name of a source is written even when its flag is off, so the choice is kept for
        // later.
        s["syncActorsSource"] = DatabaseName(sync.syncActorsSource);
        s["syncItems"] = sync.syncItems;
        s["syncItemsSource"] = DatabaseName(sync.syncItemsSource);
        s["syncLocations"] = sync.syncLocations;
        s["syncLocationsSource"] = DatabaseName(sync.syncLocationsSource);
        s["syncVariables"] = sync.syncVariables;
        s["syncVariablesSource"] = DatabaseName(sync.syncVariablesSource);
        out.Member("syncSettings");
        out.Value(s, 1);
        out.Put("\n}\n");
    } catch (const Json::type_error& error) {
        // The JSON library throws this, for instance, when a string to be dumped is not valid
        // UTF-8. It does not say which record the string belongs to, so the place stays empty.
        throw DatabaseFileError(file, "", std::string("cannot be written: ") + error.what());
    }
}

// An error leaves by exception, so a caller does not receive half a document.
std::string DialogueDatabaseFile::Serialize(const DialogueDatabase& database, std::string_view fileName) {
    std::string text;
    Write(database, fileName, [&](std::string_view piece) { text.append(piece); });
    return text;
}

std::unique_ptr<DialogueDatabase> DialogueDatabaseFile::Parse(std::string_view text, std::string_view fileName,
                                                              const DatabaseFileAssets& assets) {
    const std::string file(fileName);
    // Optional so that the document can be built inside the try block and still be used after it.
    std::optional<json::Document> document;
    try {
        document.emplace(text);
    } catch (const json::SyntaxError& error) {
        // A repeated member comes with its own place, which is passed on; other syntax errors have
        // only an offset, which is turned into a line and column for the reader of the message.
        if (error.repeatedMember) throw DatabaseFileError(file, *error.repeatedMember, error.reason);
        throw DatabaseFileError(file, json::LineAndColumn(text, error.offset), error.reason);
    }
    return Reader(file, assets).ReadDatabase(JsonRef(*document, document->Root()));
}

void DialogueDatabaseFile::Save(const DialogueDatabase& database, const std::filesystem::path& file) {
    // Written as it is made, straight into the temporary file: never whole in memory.
    const auto failure = engine::AtomicFile::Write(
        file, [&](const engine::AtomicFile::Writer& write) { Write(database, file.string(), write); });
    // Reports a failure of the file system, with the system's own words in parentheses.
    if (failure)
        throw DatabaseFileError(file.string(), "", "cannot be saved (" + failure->message() + ")");
}

std::unique_ptr<DialogueDatabase> DialogueDatabaseFile::Load(const std::filesystem::path& file,
                                                             const DatabaseFileAssets& assets) {
    // Opened at the end, so the position gives the size. Binary mode prevents line breaks from
    // being converted, so the number of bytes read can match that size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw DatabaseFileError(file.string(), "", "cannot be opened");
    // Read whole in one call; a size that cannot be told (a pipe) falls back to streaming.
    std::string text;
    const std::streamoff size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
        // Cuts the text to the bytes that arrived, in case the file became shorter after its size
        // was taken.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw DatabaseFileError(file.string(), "", "cannot be read");
    // With a known size, peeking tells whether the file has grown since; if so, the rest is read
    // from the current position and appended. An empty file also comes this way and adds nothing.
    if (size <= 0 || in.peek() != std::ifstream::traits_type::eof()) {
        in.clear();
        std::ostringstream rest;
        rest << in.rdbuf();
        text += rest.str();
    }
    if (in.bad()) throw DatabaseFileError(file.string(), "", "cannot be read");
    return Parse(text, file.string(), assets);
}

std::unique_ptr<DialogueDatabase> DialogueDatabaseFile::Load(const engine::TextAsset& text,
                                                             const DatabaseFileAssets& assets) {
    // The asset's name serves both in error messages and, below, as the database's name, where it
    // replaces the one in the text, so that a search by name finds the database under its asset
    // name.
    auto database = Parse(text.text(), text.name(), assets);
    database->setName(text.name());
    return database;
}

// Nothing is read yet: the function given to the engine loads the file when it is called. It holds
// its own copies of the path and the file name, because it runs after this call has returned.
void DialogueDatabaseFile::RegisterResource(std::string resourcePath, std::filesystem::path file) {
    engine::Resources::RegisterAsset(resourcePath, [resourcePath, file]() -> std::unique_ptr<engine::Object> {
        // A database whose references lead back to itself must not load itself again.
        static std::set<std::string> loading;
        // The set is shared by all registered databases. If A names B as a source and B names A,
        // the set holds A and B when A is asked for again; the insertion fails and the error ends
        // the circle.
        if (!loading.insert(resourcePath).second)
            throw DatabaseFileError(file.string(), "", "refers to itself through its asset references");
        // Takes the path out again on return and on an exception alike, so a load that failed can
        // be tried once more. It is created after the check, so the refused inner load leaves the
        // entry of the outer one alone.
        struct Done {
            const std::string& path;
            ~Done() { loading.erase(path); }
        } done{resourcePath};
        return Load(file, EngineAssets());
    });
}

namespace {

// Tries the name as a resource path first, which may load the asset, then searches the objects the
// engine already has for one of that name. Of several with the same name the first found is taken;
// null means none.
template <class T>
T* FindAsset(std::string_view name) {
    if (T* resource = engine::Resources::Load<T>(name)) return resource;
    for (T* object : engine::Resources::FindObjectsOfTypeAll<T>())
        if (object->name() == name) return object;
    return nullptr;
}

}  // namespace

// The functions capture nothing, so the result can be kept or copied freely. Each look-up asks the
// engine anew, so assets registered later are found as well.
DatabaseFileAssets DialogueDatabaseFile::EngineAssets() {
    DatabaseFileAssets assets;
    assets.findTexture = [](std::string_view name) { return FindAsset<engine::Texture2D>(name); };
    assets.findDatabase = [](std::string_view name) { return FindAsset<DialogueDatabase>(name); };
    return assets;
}

}  // namespace dialogue

/*
 * Keeps typed values in a sorted map and persists them as text: a header line, one escaped line
 * per entry, and a footer with the entry count. Lookups and changes load the file on first use;
 * changes only mark the store dirty, and save does the writing. Stores enter themselves in a
 * shared registry, which holds the folder and the rename hook and lets the frame hooks save or
 * reset them together. A file that fails any check while loading marks the store unreadable, and
 * the next save moves that file aside before it writes.
 */
#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/device/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"

namespace engine::detail {
namespace {

// First and last lines of a preference file; the last one also guards against a cut-off file.
constexpr std::string_view kHeader = "coldquest-prefs 1";
constexpr std::string_view kFooter = "end";

// State shared by the stores. The pointers are not owned and are never taken out, so a PrefStore
// must outlive the last hook or folder change that walks the list.
struct Registry {
    std::vector<PrefStore*> stores;
    // Runs while registry() is still constructing its static, so defaultDataFolder must not call
    // registry() itself.
    std::filesystem::path folder = PrefStore::defaultDataFolder();
    PrefStore::RenameHook beforeRename;
    // The quit count already handled, so that one quit leads to one round of saves.
    int quitsSeen = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Tabs separate the fields of a line and newlines end it, so neither may appear raw in a key or
// string. The backslash is doubled so that Unescape can tell a real one from an escape: a key of
// a, tab, b is written as the four characters a\tb.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Reverses Escape. On false, `out` holds the text decoded so far and must not be used.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the letter after the backslash; a backslash that ends the text has none.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                return false;
        }
    }
    return true;
}

// from_chars stops at the first character that does not fit, so the end is checked too: "12x" is
// refused although 12 was read. Empty text and numbers out of the type's range fail through the
// error code.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Without a precision, to_chars writes the shortest text that reads back as the same value, so
// floats survive a save and load unchanged.
template <class T>
std::string ExactText(T value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

// The visitor yields type, tab and value; the key is then put in after the type letter. For key
// "hp" and int 5, "i<TAB>5" becomes "i<TAB>hp<TAB>5" and a newline. Each type letter here needs
// its case in ParseLine.
std::string ValueLine(const std::string& key, const PrefValue& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return "i\t" + ExactText(v); }
        std::string operator()(float v) const { return "f\t" + ExactText(v); }
        std::string operator()(const std::string& v) const { return "s\t" + Escape(v); }
        std::string operator()(std::int64_t v) const { return "l\t" + ExactText(v); }
        std::string operator()(double v) const { return "d\t" + ExactText(v); }
        std::string operator()(bool v) const { return std::string("b\t") + (v ? "1" : "0"); }
    };
    std::string typed = std::visit(Visitor{}, value);
    // type, key, value
    return typed.substr(0, 1) + "\t" + Escape(key) + typed.substr(1) + "\n";
}

// Reads one "type<TAB>key<TAB>value" line; an empty result means it is well formed.
std::string ParseLine(std::string_view line, std::string& key, PrefValue& value) {
    // The first tab must be at index 1, which makes the type exactly one character and line[0]
    // valid below. Everything after the second tab belongs to the value.
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    if (second == std::string_view::npos || first != 1) return "expected 'type<TAB>key<TAB>value'";
    if (!Unescape(line.substr(first + 1, second - first - 1), key)) return "bad escape in the key";
    const std::string_view text = line.substr(second + 1);
    switch (line[0]) {
        case 'i': {
            std::int32_t v;
            if (!ParseWhole(text, v)) return "bad int value";
            value = v;
            return {};
        }
        case 'f': {
            float v;
            if (!ParseWhole(text, v)) return "bad float value";
            value = v;
            return {};
        }
        case 'l': {
            std::int64_t v;
            if (!ParseWhole(text, v)) return "bad integer value";
            value = v;
            return {};
        }
        case 'd': {
            double v;
            if (!ParseWhole(text, v)) return "bad double value";
            value = v;
            return {};
        }
        case 'b':
            if (text != "0" && text != "1") return "bad bool value";
            value = text == "1";
            return {};
        case 's': {
            std::string v;
            if (!Unescape(text, v)) return "bad escape in the value";
            value = std::move(v);
            return {};
        }
        default:
            return std::string("unknown value type '") + line[0] + "'";
    }
}

// Runs at the end of each frame but acts only when the quit count has moved. The count is noted
// before saving, so a save that fails is not repeated every frame.
void SaveAtQuit() {
    Registry& r = registry();
    if (Application::quitCount() == r.quitsSeen) return;
    r.quitsSeen = Application::quitCount();
    for (PrefStore* store : r.stores)
        if (store->dirty()) store->save();
}

// Drops unsaved values and puts the registry back to its starting state; the stores stay listed
// and read their files again on next use.
void ResetStores() {
    Registry& r = registry();
    for (PrefStore* store : r.stores) store->unload();
    r.folder = PrefStore::defaultDataFolder();
    r.beforeRename = nullptr;
    r.quitsSeen = 0;
}

}  // namespace

// Called from load, which comes before any change to the values, so the quit save is registered
// before a store can become dirty.
void EnsurePrefsHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameHooks::AddReset(&ResetStores);
    // Late in the end of the frame: OnApplicationQuit handlers may still set values.
    FrameHooks::Add(FramePhase::EndOfFrame, &SaveAtQuit, 100);
}

// Only registers the store; the file is not touched yet. Calling registry() here also completes
// the registry before the store, so for static stores it is destroyed after them.
PrefStore::PrefStore(std::string fileName, std::string owner)
    : fileName_(std::move(fileName)), owner_(std::move(owner)) {
    registry().stores.push_back(this);
}

std::filesystem::path PrefStore::path() const { return registry().folder / fileName_; }

const std::filesystem::path& PrefStore::dataFolder() { return registry().folder; }

// Naming the current folder again returns early and keeps unsaved values. Paths are compared as
// written, so another spelling of the same folder counts as a change.
void PrefStore::setDataFolder(std::filesystem::path folder) {
    EnsurePrefsHooks();
    Registry& r = registry();
    if (folder == r.folder) return;
    r.folder = std::move(folder);
    // Values belong to the folder they were read from.
    for (PrefStore* store : r.stores) store->unload();
}

// The first variable that is set and not empty wins. COLDQUEST_DATA_DIR is used as it stands,
// while the others get a subfolder: a HOME of /home/me gives /home/me/.local/share/coldquest.
std::filesystem::path PrefStore::defaultDataFolder() {
    if (const char* dir = std::getenv("COLDQUEST_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "coldquest";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "coldquest";
    return std::filesystem::current_path() / "coldquest-data";
}

void PrefStore::setBeforeRenameHook(RenameHook hook) {
    EnsurePrefsHooks();
    registry().beforeRename = std::move(hook);
}

// Clearing the reported failure as well lets the same message be logged again after a folder
// change or reset.
void PrefStore::unload() {
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    unreadable_ = false;
    reported_.clear();
}

void PrefStore::load() {
    EnsurePrefsHooks();
    // Set before reading, so a file that fails is not read and reported again at each access.
    loaded_ = true;
    dirty_ = false;
    unreadable_ = false;
    values_.clear();
    const std::filesystem::path file = path();
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    std::string problem;
    std::string content;
    if (ec) {
        problem = ec.message();
    } else if (!exists) {
        return;  // first run: nothing saved yet
    } else {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // An empty file passes this test: it sets the failure flag on `text`, not on `in`. Its
        // empty content is then refused by the header check.
        if (!in || in.bad())
            problem = std::string("it cannot be opened (") + std::strerror(errno) + ")";
        else
            content = std::move(text).str();
    }
    if (problem.empty()) {
        // The views point into `content`, which must stay unchanged while they are used. The
        // newline that ends the file adds no empty last line.
        std::vector<std::string_view> lines;
        std::string_view rest(content);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            lines.push_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        if (lines.empty() || lines.front() != kHeader) {
            problem = "it is not a preference file";
        } else if (lines.size() < 2 || lines.back().substr(0, kFooter.size()) != kFooter) {
            problem = "it is cut short";
        } else {
            // Skips the header and footer and stops at the first bad line.
            for (std::size_t i = 1; i + 1 < lines.size() && problem.empty(); ++i) {
                std::string key;
                PrefValue value;
                std::string error = ParseLine(lines[i], key, value);
                if (!error.empty())
                    problem = "line " + std::to_string(i + 1) + ": " + error;
                else
                    values_.insert_or_assign(std::move(key), std::move(value));
            }
            // Compares with the map's size, so a repeated key also fails: three lines with two
            // equal keys leave 2 entries against a footer of 3. A footer cut from 12 to 1 is
            // caught the same way.
            const std::string count = "end\t" + std::to_string(values_.size());
            if (problem.empty() && lines.back() != count) problem = "the entry count does not match";
        }
    }
    if (!problem.empty()) {
        // All or nothing: entries parsed before the problem are dropped too.
        values_.clear();
        // Lets an explicit save go ahead without changes. The quit save looks only at dirty(), so
        // it leaves the file alone until a value changes.
        unreadable_ = true;
        Debug::LogError(owner_ + ": cannot read '" + file.string() + "': " + problem +
                        ". Starting with no saved values; the file is kept until the next save.");
    }
}

// The pointer leads into the map and is valid until the key is erased or the store is cleared or
// unloaded.
const PrefValue* PrefStore::find(std::string_view key) {
    if (!loaded_) load();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefStore::set(std::string_view key, PrefValue value) {
    if (!loaded_) load();
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

// Removing an absent key does not mark the store dirty, whereas set marks it even when the value
// is the same.
void PrefStore::erase(std::string_view key) {
    if (!loaded_) load();
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::clear() {
    if (!loaded_) load();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

namespace {

// Moves `file` to the first free "<file>.unreadable", "<file>.unreadable-2", ...: an earlier
// unreadable file kept aside is never replaced. The name is taken by a hard link, which fails
// rather than replace; where links are refused, by a rename onto a name that does not exist.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        ec.clear();
        std::filesystem::create_hard_link(file, aside, ec);
        if (!ec) {
            // If the removal fails, `ec` carries that to the caller, which then saves nothing; the
            // file keeps both names.
            std::filesystem::remove(file, ec);
            return aside;
        }
        if (ec == std::errc::file_exists) continue;
        // A folder that may not be searched answers with an error, not a throw: the rename says why.
        std::error_code probe;
        // The link failed for some other reason, so look whether the name is taken: the rename
        // below could replace an existing file.
        if (std::filesystem::exists(aside, probe)) continue;
        ec.clear();
        std::filesystem::rename(file, aside, ec);
        return aside;
    }
}

}  // namespace

bool PrefStore::save() {
    if (!loaded_) load();
    // An unreadable file does not hold the store either: an explicit save keeps it aside.
    if (!dirty_ && !unreadable_) return true;
    const std::filesystem::path file = path();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Failed("cannot create the folder '" + file.parent_path().string() + "': " + ec.message());
    if (unreadable_) {
        const std::filesystem::path aside = MoveAside(file, ec);
        if (ec)
            return Failed("cannot move the unreadable file '" + file.string() + "' aside: " + ec.message() +
                          ". Nothing saved.");
        Debug::LogWarning(owner_ + ": the unreadable file was kept as '" + aside.string() + "'.");
        unreadable_ = false;
    }
    if (!write(file)) return false;
    // Reached only after a successful write; a failed one leaves changes marked, so a later save
    // tries them again.
    dirty_ = false;
    reported_.clear();
    return true;
}

// Only the latest failure is remembered: failures A, B, A in turn log three messages.
bool PrefStore::Failed(const std::string& why) {
    // Each save after a failure fails alike (the game saves, then the quit saves): told once.
    if (why != reported_) Debug::LogError(owner_ + ": " + why);
    reported_ = why;
    return false;
}

// The map is sorted by key, so equal contents give equal files. An empty store still writes the
// header and a footer with count 0.
bool PrefStore::write(const std::filesystem::path& target) {
    std::string content(kHeader);
    content += '\n';
    for (const auto& [key, value] : values_) content += ValueLine(key, value);
    content += "end\t" + std::to_string(values_.size()) + "\n";

    const auto failure = AtomicFile::Write(target, content, AtomicFile::Mode::Replace, registry().beforeRename);
    if (failure) return Failed("cannot save '" + target.string() + "' (" + failure->message() + ").");
    return true;
}

}  // namespace engine::detail

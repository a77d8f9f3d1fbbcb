/*
 * Looks up texts by key in the current language, from a CSV table with one column per language or
 * from a single dictionary given by code. The first request for the language reads the stored
 * preference and loads the table from the resources if none is present. Selecting a language
 * updates the shared state and the preference before listeners are told, so they already read the
 * new texts. Loading a CSV text by itself notifies nobody.
 */
#include "engine/widgetkit/Localization.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/widgetkit/UIRoot.h"

namespace engine {

namespace {

struct State {
    std::string language;  // empty until first asked for
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>, std::less<>> dictionary;
    std::map<std::string, std::string, std::less<>> single;  // Set(languageName, dictionary)
    bool useSingle = false;
    int languageIndex = -1;
    bool triedResource = false;
    bool warnedNoData = false;
    std::vector<EventDelegate> onLocalize;
};

State* state = nullptr;

void ResetState() {
    delete state;
    state = nullptr;
}

// Creates the state on first use and again after a reset, while the reset hook is added only once.
// References taken from it end with the reset.
State& S() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        detail::FrameHooks::AddReset(&ResetState);
    }
    if (state == nullptr) state = new State();
    return *state;
}

// One CSV record; false at the end of the text. `line` counts the lines read.
bool ReadRecord(std::string_view text, std::size_t& pos, std::vector<std::string>& fields, int& line,
                bool& unterminated) {
    fields.clear();
    unterminated = false;
    if (pos >= text.size()) return false;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    while (pos < text.size()) {
        // Inside quotes, commas and line breaks are plain text and a doubled quote stands for one:
        // a,"b ""c"", d" gives the fields a and b "c", d.
        const char ch = text[pos];
        if (quoted) {
            if (ch == '"') {
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    field += '"';
                    pos += 2;
                    continue;
                }
                quoted = false;
                ++pos;
                continue;
            }
            if (ch == '\n') ++line;
            field += ch;
            ++pos;
            continue;
        }
        if (ch == '"' && field.empty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            ++pos;
            continue;
        }
        if (ch == ',') {
            fields.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
            ++pos;
            continue;
        }
        if (ch == '\r' || ch == '\n') {
            // A carriage return followed by a line feed is one line end, so such files do not
            // yield an empty record after each line.
            if (ch == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
            ++line;
            fields.push_back(std::move(field));
            return true;
        }
        field += ch;
        ++pos;
    }
    if (quoted) unterminated = true;
    // The last record needs no line end. After a final line end the next call returns false at the
    // top, without an extra empty record.
    fields.push_back(std::move(field));
    ++line;
    return true;
}

// Turns a backslash followed by the letter n, as typed in the CSV, into a real line break.
std::string Unescape(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
    return text;
}

void Notify() {
    EventDelegate::Execute(S().onLocalize);
    UIRoot::Broadcast("OnLocalize");
}

// An unknown name changes nothing: the preference stays and no listener is called. Success also
// switches lookups back from the single dictionary to the table.
bool SelectLanguage(std::string_view name) {
    State& s = S();
    const auto it = std::find(s.languages.begin(), s.languages.end(), name);
    if (it == s.languages.end()) return false;
    s.languageIndex = static_cast<int>(it - s.languages.begin());
    // The name may be a view of s.language itself, so it is copied before the assignment and not
    // used afterwards.
    s.language = std::string(name);
    s.useSingle = false;
    PlayerPrefs::SetString(Localization::kLanguageKey, s.language);
    Notify();
    return true;
}

void LoadFromResources() {
    State& s = S();
    if (s.triedResource || !s.languages.empty()) return;
    // Marked before loading, so a missing or malformed resource is tried once and not at every
    // lookup. Texts already loaded by code also keep the resource from being read.
    s.triedResource = true;
    if (const auto* asset = Resources::Load<TextAsset>(Localization::kResourceName))
        Localization::LoadCSV(asset->text());
}

void LoadAndSelect(std::string_view name) {
    LoadFromResources();
    SelectLanguage(name);
}

}  // namespace

const std::string& Localization::language() {
    State& s = S();
    // An empty name means not asked for yet. The preference is stored in the state before loading,
    // so LoadCSV can already find its column.
    if (s.language.empty()) {
        s.language = PlayerPrefs::GetString(kLanguageKey, kDefaultLanguage);
        LoadAndSelect(s.language);
    }
    return s.language;
}

void Localization::setLanguage(std::string_view value) {
    State& s = S();
    if (s.language == value) return;
    s.language = std::string(value);
    LoadAndSelect(value);
}

const std::vector<std::string>& Localization::knownLanguages() {
    LoadFromResources();
    return S().languages;
}

// Reports what is there now and, unlike knownLanguages, does not start a load.
bool Localization::dictionaryLoaded() {
    const State& s = S();
    return !s.languages.empty() || s.useSingle;
}

// Rows are read into local containers and reach the shared state only once the whole text has
// parsed, so a text refused with an error leaves the old table intact.
bool Localization::LoadCSV(std::string_view text, bool merge) {
    State& s = S();
    std::size_t pos = 0;
    int line = 0;
    bool unterminated = false;
    std::vector<std::string> header;
    if (!ReadRecord(text, pos, header, line, unterminated) || header.size() < 2) {
        Debug::LogError("Localization: the CSV text needs a header line of a key column and at least one language");
        return false;
    }
    std::vector<std::string> languages(header.begin() + 1, header.end());
    if (std::any_of(languages.begin(), languages.end(), [](const std::string& l) { return l.empty(); })) {
        Debug::LogError("Localization: line 1 of the CSV text has an empty language name");
        return false;
    }
    std::map<std::string, std::vector<std::string>, std::less<>> read;
    std::vector<std::string> fields;
    while (true) {
        const int first = line + 1;
        if (!ReadRecord(text, pos, fields, line, unterminated)) break;
        if (unterminated) {
            Debug::LogError("Localization: line " + std::to_string(first) +
                            " of the CSV text opens a quoted field that never closes");
            return false;
        }
        // Blank lines and rows without a key are skipped.
        if (fields.empty() || fields[0].empty()) continue;
        std::vector<std::string> values;
        // Fields beyond the header's languages are dropped, and a short row simply gives fewer
        // values, so readers must check the size. If a key appears twice, the later row wins.
        for (std::size_t i = 1; i < fields.size() && i <= languages.size(); ++i) values.push_back(Unescape(fields[i]));
        read[fields[0]] = std::move(values);
    }

    if (!merge || s.languages.empty()) {
        s.languages = std::move(languages);
        s.dictionary = std::move(read);
    } else {
        // Columns of the new text go under the matching languages; new languages are added.
        std::vector<std::size_t> column;
        // column maps each language of the new text to its place in the table. With EN and FR
        // loaded, a text with FR and DE gives 1 and 2, and DE is appended.
        for (const std::string& l : languages) {
            auto it = std::find(s.languages.begin(), s.languages.end(), l);
            if (it == s.languages.end()) {
                s.languages.push_back(l);
                column.push_back(s.languages.size() - 1);
            } else {
                column.push_back(static_cast<std::size_t>(it - s.languages.begin()));
            }
        }
        for (auto& [key, values] : read) {
            std::vector<std::string>& target = s.dictionary[key];
            for (std::size_t i = 0; i < values.size(); ++i) {
                // Grows the row just far enough. In that example a new key with two values ends
                // with three entries, the EN one empty; an existing key keeps its EN text.
                if (target.size() <= column[i]) target.resize(column[i] + 1);
                target[column[i]] = values[i];
            }
        }
    }
    // The old index may point at another language in the new table, so it is found again by name
    // or left at -1 for Get to settle.
    s.languageIndex = -1;
    // Keep the current language selected in the new dictionary.
    if (!s.language.empty()) {
        auto it = std::find(s.languages.begin(), s.languages.end(), s.language);
        if (it != s.languages.end()) s.languageIndex = static_cast<int>(it - s.languages.begin());
    }
    return true;
}

// From here on lookups use only this dictionary, until a language of the table is selected. The
// table itself is kept.
void Localization::Set(std::string_view languageName, const std::map<std::string, std::string>& dictionary) {
    State& s = S();
    s.language = std::string(languageName);
    s.single.clear();
    for (const auto& [key, value] : dictionary) s.single.emplace(key, value);
    s.useSingle = true;
    PlayerPrefs::SetString(kLanguageKey, s.language);
    Notify();
}

std::string Localization::Get(std::string_view key) {
    // A copy, because the fallback below overwrites the state's language and the warning still has
    // to name the one asked for.
    const std::string lang = language();
    State& s = S();
    if (s.useSingle) {
        const auto it = s.single.find(key);
        return it != s.single.end() ? it->second : std::string(key);
    }
    if (s.languages.empty()) {
        // Logged once per state, as every text on the screen may come through here.
        if (!s.warnedNoData) {
            s.warnedNoData = true;
            Debug::LogError("Localization: no localization data present; texts show their keys");
        }
        return std::string(key);
    }
    if (s.languageIndex == -1) {
        const auto it = std::find(s.languages.begin(), s.languages.end(), lang);
        if (it != s.languages.end()) s.languageIndex = static_cast<int>(it - s.languages.begin());
    }
    if (s.languageIndex == -1) {
        // Falls back to the first language. Neither the preference nor the listeners hear of it,
        // and as the index is now set, the warning is not repeated at each lookup.
        s.languageIndex = 0;
        s.language = s.languages[0];
        Debug::LogWarning("Language not found: " + lang);
    }
    const auto it = s.dictionary.find(key);
    // A row holding a key alone has no values, and returning here also guards the values[0] below.
    if (it == s.dictionary.end() || it->second.empty()) return std::string(key);
    const std::vector<std::string>& values = it->second;
    const auto index = static_cast<std::size_t>(s.languageIndex);
    // A missing translation shows the first language: with EN and FR, the row Play,Start, has an
    // empty FR value, so FR readers get Start.
    if (index < values.size() && !values[index].empty()) return values[index];
    return values[0];
}

bool Localization::Exists(std::string_view key) {
    // Called for its effect: it loads the table if that has not happened yet. A key counts as
    // existing even when its texts are empty.
    language();
    const State& s = S();
    if (s.useSingle) return s.single.find(key) != s.single.end();
    return s.dictionary.find(key) != s.dictionary.end();
}

std::vector<EventDelegate>& Localization::onLocalize() { return S().onLocalize; }

}  // namespace engine

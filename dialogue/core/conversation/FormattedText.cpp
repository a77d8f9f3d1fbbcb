/*
 * Turns a line's marked-up source into display text and the values its tags carry. Parse evaluates
 * Lua, input prompt and variable tags first, then takes portrait, italic, menu, position and
 * emphasis tags out of the result, so tags produced by code take effect too. ParseCode evaluates
 * just the Lua and variable tags and leaves the rest of the text alone. A tag that fails to
 * evaluate becomes empty text, with a warning if those are on, so one bad tag does not lose the
 * line.
 */
#include "dialogue/core/conversation/FormattedText.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Regex.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"

namespace dialogue {

const std::vector<FormattedText::Emphasis> FormattedText::NoEmphases;
const FormattedText FormattedText::empty;

namespace {

using Tags = MarkupTags;

// Each pattern is built at its first use and kept for the rest of the run, since lines are parsed
// often.
const Regex& LuaTag() {
    static const Regex r(Tags::LuaTagPattern);
    return r;
}
const Regex& InputPromptTag() {
    static const Regex r(Tags::InputPromptTagPattern);
    return r;
}
const Regex& VariableTag() {
    static const Regex r(Tags::VariableTagPattern);
    return r;
}
const Regex& PositionTag() {
    static const Regex r(Tags::PositionTagPattern);
    return r;
}
const Regex& EmphasisTag() {
    static const Regex r(Tags::EmphasisTagPattern);
    return r;
}
// The order is that of the pics array in Parse and of the constructor's picture arguments, so all
// three must change together.
const std::array<const Regex*, 3>& PortraitTags() {
    static const Regex pic(Tags::PicTagPattern), speaker(Tags::SpeakerPicTagPattern), listener(Tags::ListenerPicTagPattern);
    static const std::array<const Regex*, 3> all{&pic, &speaker, &listener};
    return all;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return std::string(text.substr(first, last - first + 1));
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The last occurrence of `opener` that starts at or before `from`, ignoring letter case.
std::size_t FindLastIgnoringCase(std::string_view text, std::string_view opener, std::size_t from) {
    // The size test keeps the subtraction below from wrapping. In a text of 10 characters an
    // opener of 4 can start at 6 at the latest, so a larger starting point is lowered to that.
    if (opener.empty() || text.size() < opener.size()) return std::string_view::npos;
    std::size_t at = std::min(from, text.size() - opener.size());
    for (;; --at) {
        bool same = true;
        for (std::size_t k = 0; k < opener.size() && same; ++k) same = LowerAscii(text[at + k]) == LowerAscii(opener[k]);
        if (same) return at;
        // Tested before the step down, because the index is unsigned and would wrap below zero.
        if (at == 0) return std::string_view::npos;
    }
}

// The empty test comes first because the last index of an empty text would wrap.
bool ContainsIgnoringCase(std::string_view text, std::string_view opener) {
    return !text.empty() && FindLastIgnoringCase(text, opener, text.size() - 1) != std::string_view::npos;
}

// From the end toward the start: each opener found has every tag from it to the end replaced,
// so inner and later tags are evaluated first and a value holding a tag is evaluated again.
std::string BackwardScan(std::string text, std::string_view opener, const Regex& pattern,
                         const std::function<std::string(std::string_view)>& evaluate) {
    if (!ContainsIgnoringCase(text, opener)) return text;
    std::size_t position = text.size() - 1;
    // With openers at 3 and 12, the first pass replaces from 12 and the second from 3, which also
    // covers text the first one produced. The start moves left at each pass, so values that bring
    // new openers cannot keep the loop going, and the pass limit caps the work on long texts.
    for (int pass = 0; pass < FormattedText::MaxScanPasses; ++pass) {
        const std::size_t at = FindLastIgnoringCase(text, opener, position);
        if (at == std::string_view::npos) break;
        text = pattern.Replace(text, at, evaluate);
        if (at == 0) break;
        position = at - 1;
    }
    return text;
}

// Expects a whole match, from opener to closer. The return prefix is added unless the code already
// has it, so that a bare expression yields a value.
std::string EvaluateLuaTag(std::string_view match) {
    std::string code = Trim(match.substr(Tags::LuaTagOpener.size(),
                                         match.size() - Tags::LuaTagOpener.size() - Tags::LuaTagCloser.size()));
    try {
        if (!code.starts_with(LuaReturnPrefix)) code.insert(0, LuaReturnPrefix);
        return Lua::Run(code, DialogueDebug::LogInfo()).AsString();
    } catch (const std::exception&) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(FormattedText::LuaTagWarning) + code);
        return {};
    }
}

// The last character of the match is the closing one and is dropped with the opener. Spaces around
// the name do not count.
std::string EvaluateVariableTag(std::string_view match) {
    const std::string name = Trim(match.substr(Tags::VariableTagOpener.size(), match.size() - Tags::VariableTagOpener.size() - 1));
    try {
        return DialogueLua::GetVariable(name).AsString();
    } catch (const std::exception&) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(FormattedText::VariableTagWarning) + name);
        return {};
    }
}

// Because Lua goes first, a variable tag in a Lua result is still evaluated, while a Lua tag held
// in a variable's value stays as text.
std::string ReplaceCodeTags(std::string text) {
    text = BackwardScan(std::move(text), Tags::LuaTagOpener, LuaTag(), EvaluateLuaTag);
    return BackwardScan(std::move(text), Tags::VariableTagOpener, VariableTag(), EvaluateVariableTag);
}

// Built into a new text, so a line with many occurrences stays linear.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // A text without the searched part is left untouched and nothing is allocated. Replacements
    // are not searched again, and the searched part must not be empty.
    std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
    }
    out.append(text, done);
    text = std::move(out);
}

// Takes every match out and gives what `read` makes of the last one (`none` without a match).
template <class Read>
int TakeOutLast(std::string& text, const Regex& pattern, int none, Read read) {
    const auto matches = pattern.Matches(text);
    if (matches.empty()) return none;
    int value = none;
    // Matches are read before the text changes, since their positions refer to the old text. Each
    // one is read but the last value stands, so of two position tags the later wins.
    for (const auto& m : matches) value = read(std::string_view(text).substr(m.index, m.length));
    text = pattern.Replace(text, 0, [](std::string_view) { return std::string(); });
    return value;
}

// The value lies between the equals sign and the closing character: in a match ending in =12] it
// is 12. Digits alone are the number itself, or 0 if too large for an int; anything else, a minus
// sign included, is taken as the name of a variable holding the number.
int ReadPortraitValue(std::string_view match) {
    const std::size_t equals = match.find('=');
    const std::string value(match.substr(equals + 1, match.size() - equals - 2));
    if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        try {
            return std::stoi(value);
        } catch (const std::out_of_range&) {
            return 0;
        }
    }
    return DialogueLua::GetVariable(value).AsInt();
}

std::string Substitute(std::string_view format, std::string_view number) {
    std::string out(format);
    ReplaceAll(out, "{0}", number);
    return out;
}

// An emphasis slot that exists; a number without one is not read past the array.
const EmphasisSetting* SettingOf(const EmphasisSettings& settings, int number) {
    if (number < 1 || number > static_cast<int>(settings.size())) return nullptr;
    // Slots count from 1, so number 1 reads index 0. Callers test the result for null, which
    // covers a missing slot as well as an unset one.
    return settings[static_cast<std::size_t>(number - 1)].get();
}

// Writes the codes into the text itself. A number whose setting is missing has its tags replaced
// by nothing, so the words between them stay unstyled.
void EmphasesToRichText(std::string& text, const EmphasisSettings& settings) {
    for (int number = 1; number <= 4; ++number) {
        const std::string digit = std::to_string(number);
        const std::string open = Substitute(Tags::EmphasisOpenFormat, digit);
        const std::string close = Substitute(Tags::EmphasisCloseFormat, digit);
        if (!Contains(text, open)) continue;
        const EmphasisSetting* setting = SettingOf(settings, number);
        std::string openCodes, closeCodes;
        if (setting) {
            openCodes = std::string(RichText::RichTextOpenFormat);
            ReplaceAll(openCodes, "{0}", setting->bold ? RichText::BoldOpen : "");
            ReplaceAll(openCodes, "{1}", setting->italic ? RichText::ItalicOpen : "");
            ReplaceAll(openCodes, "{2}", Tools::ToWebColor(setting->color));
            closeCodes = std::string(RichText::RichTextCloseFormat);
            // Here the first placeholder is italic and the second bold, the reverse of the opening
            // format, so the two must not be filled alike.
            ReplaceAll(closeCodes, "{0}", setting->italic ? RichText::ItalicClose : "");
            ReplaceAll(closeCodes, "{1}", setting->bold ? RichText::BoldClose : "");
        }
        ReplaceAll(text, open, openCodes);
        ReplaceAll(text, close, closeCodes);
    }
}

// One style covers the whole text, from 0 to INT_MAX, so only the last tag with a setting counts:
// tags 1 and then 3 leave the style of 3. All emphasis tags are removed, including those without a
// setting.
std::vector<FormattedText::Emphasis> EmphasesToRecord(std::string& text, const EmphasisSettings& settings) {
    std::vector<FormattedText::Emphasis> emphases;
    for (const auto& m : EmphasisTag().Matches(text)) {
        // The digit stands just before the closing character.
        const int number = text[m.index + m.length - 2] - '0';
        if (const EmphasisSetting* s = SettingOf(settings, number)) {
            emphases.clear();
            emphases.emplace_back(0, INT_MAX, s->color, s->bold, s->italic, s->underline);
        }
    }
    text = EmphasisTag().Replace(text, 0, [](std::string_view) { return std::string(); });
    return emphases;
}

// Without a manager or its subtitle settings the answer is no, and emphases are recorded beside
// the text.
bool RichTextEmphases() {
    DialogueManagerController* manager = DialogueManager::Instance();
    const auto settings = manager ? manager->displaySettings : nullptr;
    return settings && settings->subtitleSettings && settings->subtitleSettings->richTextEmphases;
}

}  // namespace

FormattedText::FormattedText(OptionalText text, std::vector<Emphasis> emphases, bool italic, int position,
                             bool forceMenu, int pic, int speakerPic, int listenerPic,
                             std::optional<std::string> variableInputPrompt)
    : text(text.value_or("")),
      emphases(std::move(emphases)),
      italic(italic),
      position(position),
      forceMenu(forceMenu),
      pic(pic),
      speakerPic(speakerPic),
      listenerPic(listenerPic),
      variableInputPrompt(std::move(variableInputPrompt)) {}

// Text without a code tag opener takes the short way at the end: only bars become line breaks,
// with no position and no forced menu. Otherwise the order of steps decides which tags can come
// out of which values.
FormattedText FormattedText::Parse(OptionalText source, const EmphasisSettings& emphasisSettings) {
    std::string text(source.value_or(""));
    if (Contains(text, Tags::CodeTagOpener)) {
        text = BackwardScan(std::move(text), Tags::LuaTagOpener, LuaTag(), EvaluateLuaTag);
        // The first prompt in the text names the variable; every prompt tag goes.
        std::optional<std::string> prompt;
        text = BackwardScan(std::move(text), Tags::InputPromptTagOpener, InputPromptTag(), [&](std::string_view m) {
            // The scan runs backward and each prompt overwrites the one before, so the leftmost is
            // left at the end.
            prompt = Trim(m.substr(Tags::InputPromptTagOpener.size(), m.size() - Tags::InputPromptTagOpener.size() - 1));
            return std::string();
        });
        text = BackwardScan(std::move(text), Tags::VariableTagOpener, VariableTag(), EvaluateVariableTag);
        // Done after the code tags, so bars inside Lua code reach Lua unchanged, while bars in a
        // result or a variable's value become line breaks.
        ReplaceAll(text, "|", "\n");
        std::array<int, 3> pics{0, 0, 0};
        if (Contains(text, Tags::PortraitTagPrefix))
            for (std::size_t k = 0; k < pics.size(); ++k) pics[k] = TakeOutLast(text, *PortraitTags()[k], 0, ReadPortraitValue);
        const bool italic = Contains(text, Tags::ItalicTag);
        if (italic) ReplaceAll(text, Tags::ItalicTag, "");
        const bool forceMenu = Contains(text, Tags::ForceMenuTag);
        if (forceMenu) ReplaceAll(text, Tags::ForceMenuTag, "");
        // -1 means that the text names no position, which keeps it apart from position 0.
        int position = -1;
        if (Contains(text, Tags::PositionTagOpener))
            position = TakeOutLast(text, PositionTag(), -1, [](std::string_view m) {
                // Only the first character after the opener is read: a 4 gives 4, and anything but
                // a digit gives 0.
                const char c = m[Tags::PositionTagOpener.size()];
                return c >= '0' && c <= '9' ? c - '0' : 0;
            });
        std::vector<Emphasis> emphases;
        if (Contains(text, Tags::EmphasisTagPrefix)) {
            // Styles end up either as codes in the text or in the list, not in both, so with rich
            // text on the list stays empty.
            if (RichTextEmphases())
                EmphasesToRichText(text, emphasisSettings);
            else
                emphases = EmphasesToRecord(text, emphasisSettings);
        }
        return FormattedText(text, std::move(emphases), italic, position, forceMenu, pics[0], pics[1], pics[2],
                             std::move(prompt));
    }
    ReplaceAll(text, "|", "\n");
    return FormattedText(text, {}, false, -1, false);
}

// A missing text gives an empty one. Bars and formatting tags are kept for a later Parse.
std::string FormattedText::ParseCode(OptionalText text) {
    if (!text) return {};
    if (!Contains(*text, Tags::CodeTagOpener)) return std::string(*text);
    return ReplaceCodeTags(std::string(*text));
}

// Bold counts 1 and italic 2, so both give 3, and that case must be tested first. Underline has no
// part in the number.
int FormattedText::GetFontStyle(const Emphasis& emphasis) {
    if (emphasis.bold && emphasis.italic) return 3;
    if (emphasis.bold) return 1;
    if (emphasis.italic) return 2;
    return 0;
}

}  // namespace dialogue

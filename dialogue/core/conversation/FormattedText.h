#pragma once
// A dialogue text with its markup resolved: the text to show plus what the tags asked for (an
// emphasis, italics, a menu position, a forced menu, portrait choices, a variable to type in).
// Lua and variable tags are evaluated on the way; ParseCode resolves only those.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/core/OptionalText.h"
#include "dialogue/core/database/EmphasisSetting.h"
#include "engine/math/Color.h"

namespace dialogue {

// The emphasis settings of a database: slot k serves tag k + 1; an empty slot has no setting.
using EmphasisSettings = std::array<std::shared_ptr<EmphasisSetting>, 4>;

class FormattedText {
public:
    struct Emphasis {
        int startIndex = 0;
        int length = 0;
        engine::Color color;
        bool bold = false;
        bool italic = false;
        bool underline = false;

        Emphasis() = default;
        Emphasis(int startIndex, int length, engine::Color color, bool bold, bool italic, bool underline)
            : startIndex(startIndex), length(length), color(color), bold(bold), italic(italic), underline(underline) {}
    };

    static const std::vector<Emphasis> NoEmphases;
    static const FormattedText empty;

    std::string text;
    std::vector<Emphasis> emphases;
    bool italic = false;
    int position = -1;  // -1: no position asked for
    bool forceMenu = true;
    int pic = 0;  // 0: no portrait choice
    int speakerPic = 0;
    int listenerPic = 0;
    std::optional<std::string> variableInputPrompt;

    FormattedText() = default;
    explicit FormattedText(OptionalText text, std::vector<Emphasis> emphases = {}, bool italic = false,
                           int position = -1, bool forceMenu = true, int pic = 0, int speakerPic = 0,
                           int listenerPic = 0, std::optional<std::string> variableInputPrompt = std::nullopt);

    const std::string& Text() const { return text; }
    const std::vector<Emphasis>& Emphases() const { return emphases; }
    bool Italic() const { return italic; }
    int Position() const { return position; }
    bool ForceMenu() const { return forceMenu; }
    int Pic() const { return pic; }
    int SpeakerPic() const { return speakerPic; }
    int ListenerPic() const { return listenerPic; }
    const std::optional<std::string>& VariableInputPrompt() const { return variableInputPrompt; }
    bool HasVariableInputPrompt() const { return variableInputPrompt && !variableInputPrompt->empty(); }

    // The whole job: code tags, input prompt, line breaks, portraits, italics, forced menu,
    // position and emphases (rich-text codes or a record, by the dialogue manager's settings).
    static FormattedText Parse(OptionalText text, const EmphasisSettings& emphasisSettings);
    // Lua and variable tags only.
    static std::string ParseCode(OptionalText text);
    // 0 normal, 1 bold, 2 italic, 3 both.
    static int GetFontStyle(const Emphasis& emphasis);

    // Warnings (after LogPrefix) when a tag's value cannot be made text.
    static constexpr std::string_view LuaTagWarning = " Can't parse Lua tag code: ";
    static constexpr std::string_view VariableTagWarning = " Can't parse variable tag: ";
    // A scan of one tag kind gives up after this many passes.
    static constexpr int MaxScanPasses = 100;
};

}  // namespace dialogue

/*
 * Tests and cleans the texts of an export by plain string searches, with a pattern only for the
 * titles of quest entry states. CleanText works in a fixed order, markup, escapes, then trimming,
 * and QuestStateText tries a value's name before its index.
 */
#include "dialogue/import/articy/ArticyTextTools.h"

#include "dialogue/core/tools/Regex.h"
#include "dialogue/import/articy/ArticyTexts.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/text/TextCase.h"

namespace dialogue {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty `from` is found at every position, so the loop would never end.
    if (from.empty()) return;
    // The search goes on behind the replacement, so inserted text is not itself replaced in the
    // same pass.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool ArticyTextTools::FirstLinesContain(std::string_view text, std::string_view marker) {
    std::size_t start = 0;
    for (int line = 0; line < 5 && start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (text.substr(start, end - start).find(marker) != std::string_view::npos) return true;
        // When the last line has no newline this is one past the end, which ends the loop.
        start = end + 1;
    }
    return false;
}

std::string ArticyTextTools::CleanText(std::string_view text) {
    if (text.empty()) return {};
    std::string cleaned(text);
    for (std::string_view markup : ArticyTexts::MarkupTexts) ReplaceAll(cleaned, markup, "");
    // "&amp;" comes last in the table, so "&amp;quot;" becomes "&quot;" and is not decoded a
    // second time into a quotation mark.
    for (const auto& [escape, character] : ArticyTexts::Escapes) ReplaceAll(cleaned, escape, character);
    std::size_t first = 0;
    while (first < cleaned.size() && IsBlank(cleaned[first])) ++first;
    std::size_t last = cleaned.size();
    while (last > first && IsBlank(cleaned[last - 1])) --last;
    return cleaned.substr(first, last - first);
}

bool ArticyTextTools::IsQuestStateTitle(std::string_view title) {
    // Compiled once, on the first call.
    static const Regex entryState(ArticyTexts::QuestEntryStatePattern);
    return title == QuestLog::StateTitle || entryState.IsMatch(title);
}

std::string ArticyTextTools::QuestStateText(int valueIndex, std::string_view valueName) {
    constexpr QuestState states[] = {QuestState::Unassigned, QuestState::Active, QuestState::Success,
                                     QuestState::Failure, QuestState::Abandoned};
    const std::string lowered = engine::TextCase::ToLowerInvariant(valueName);
    // A matching name wins over the index and is returned in QuestLog's own spelling, not the
    // export's.
    for (QuestState state : states) {
        std::string name = QuestLog::StateToString(state);
        if (engine::TextCase::ToLowerInvariant(name) == lowered) return name;
    }
    switch (valueIndex) {
        case 2: return QuestLog::StateToString(QuestState::Active);
        case 3: return QuestLog::StateToString(QuestState::Success);
        case 4: return QuestLog::StateToString(QuestState::Failure);
        case 5: return QuestLog::StateToString(QuestState::Abandoned);
        // Covers 0, 1, negative numbers and everything above 5.
        default: return QuestLog::StateToString(QuestState::Unassigned);
    }
}

}  // namespace dialogue

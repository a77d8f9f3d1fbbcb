#pragma once
// Text functions the articy:draft loaders share: the schema marker test, the clean-up of
// exported texts and the quest states of enumeration values.

#include <string>
#include <string_view>

namespace dialogue {

class ArticyTextTools {
public:
    // Whether one of the text's first five lines holds the marker.
    static bool FirstLinesContain(std::string_view text, std::string_view marker);
    // Markup removed, the three escapes replaced, white space trimmed at both ends.
    static std::string CleanText(std::string_view text);
    // The quest state title, or a quest entry's state title.
    static bool IsQuestStateTitle(std::string_view title);
    // The state whose name the value's name is (ignoring case), else the one its index stands for.
    static std::string QuestStateText(int valueIndex, std::string_view valueName);
};

}  // namespace dialogue

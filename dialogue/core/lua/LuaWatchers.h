#pragma once
// The three watch lists of the dialogue manager controller, one per check frequency.

#include <string_view>

#include "dialogue/core/lua/LuaWatchList.h"

namespace dialogue {

class LuaWatchers {
public:
    LuaWatchList everyUpdateList;
    LuaWatchList everyDialogueEntryList;
    LuaWatchList endOfConversationList;

    // Each with a frequency forwards to its list; a frequency outside 0..2 logs an error in
    // every build and does nothing.
    void AddObserver(std::string_view expression, LuaWatchFrequency frequency, const LuaChangedDelegate& callback);
    void RemoveObserver(std::string_view expression, LuaWatchFrequency frequency, const LuaChangedDelegate& callback);
    void RemoveAllObservers(LuaWatchFrequency frequency);
    void RemoveAllObservers();
    void NotifyObservers(LuaWatchFrequency frequency);

    // Placeholders: log prefix, frequency.
    static constexpr std::string_view FrequencyErrorFormat = "{0} Unhandled LuaWatchFrequency: {1}";

private:
    LuaWatchList* ListOf(LuaWatchFrequency frequency);
};

}  // namespace dialogue

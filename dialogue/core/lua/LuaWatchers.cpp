/*
 * Routes observer calls to one of three lists by check frequency. ListOf makes the choice, and the
 * methods that take a frequency go through it and skip the call when it returns null. The
 * RemoveAllObservers without a frequency clears the lists directly.
 */
#include "dialogue/core/lua/LuaWatchers.h"

#include <string>

#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"

namespace dialogue {

LuaWatchList* LuaWatchers::ListOf(LuaWatchFrequency frequency) {
    switch (frequency) {
        case LuaWatchFrequency::EveryUpdate:
            return &everyUpdateList;
        case LuaWatchFrequency::EveryDialogueEntry:
            return &everyDialogueEntryList;
        case LuaWatchFrequency::EndOfConversation:
            return &endOfConversationList;
    }
    // Reached only by a value cast from outside the enum: 7 logs "Dialogue: Unhandled
    // LuaWatchFrequency: 7". No DialogueDebug check guards it, so the dialogue log level does not
    // silence it.
    std::string message(FrequencyErrorFormat);
    // Both markers must stay in the format, since replace throws std::out_of_range when find
    // returns npos.
    message.replace(message.find("{0}"), 3, LogPrefix);
    message.replace(message.find("{1}"), 3, std::to_string(static_cast<int>(frequency)));
    engine::Debug::LogError(message);
    return nullptr;
}

void LuaWatchers::AddObserver(std::string_view expression, LuaWatchFrequency frequency,
                              const LuaChangedDelegate& callback) {
    if (LuaWatchList* list = ListOf(frequency)) list->AddObserver(expression, callback);
}

void LuaWatchers::RemoveObserver(std::string_view expression, LuaWatchFrequency frequency,
                                 const LuaChangedDelegate& callback) {
    if (LuaWatchList* list = ListOf(frequency)) list->RemoveObserver(expression, callback);
}

void LuaWatchers::RemoveAllObservers(LuaWatchFrequency frequency) {
    if (LuaWatchList* list = ListOf(frequency)) list->RemoveAllObservers();
}

void LuaWatchers::RemoveAllObservers() {
    everyUpdateList.RemoveAllObservers();
    everyDialogueEntryList.RemoveAllObservers();
    endOfConversationList.RemoveAllObservers();
}

void LuaWatchers::NotifyObservers(LuaWatchFrequency frequency) {
    if (LuaWatchList* list = ListOf(frequency)) list->NotifyObservers();
}

}  // namespace dialogue

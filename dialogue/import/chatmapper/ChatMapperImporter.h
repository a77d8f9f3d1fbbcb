#pragma once
// Builds a new dialogue database from a Chat Mapper project: project information, emphasis
// settings, the records list by list (the database records' own constructors convert them), then
// per conversation a start sequence, audio commands from the audio-files field and the link
// conversation ids, and finally the participants of start entries that other conversations
// lead into are swapped. Tool-time code: the running game never calls it.

#include "dialogue/import/chatmapper/ChatMapperProject.h"

namespace dialogue {

class Conversation;
class DialogueDatabase;

class ChatMapperImporter {
public:
    // A new database asset (the engine owns it), or null with an error logged when the project
    // has no assets, an emphasis colour is not a web colour (a missing one is no emphasis), or
    // the asset cannot be made. Entry ids given twice in a conversation and links to entries
    // that do not exist are imported with a warning each. For a project read from a file, the
    // errors and warnings name the file and the line.
    static DialogueDatabase* ConvertToDatabase(const ChatMapperProject& project);

    // An empty start-entry sequence becomes the no-action sequence; without a start entry a
    // warning names the conversation. Other importers use it too.
    static void SetStartSequence(Conversation& conversation);
    // Puts the audio command of each entry's first audio file in front of its sequence, once.
    static void AddAudioFileSequences(Conversation& conversation);
    // Swaps actor and conversant of each start entry that a link from another conversation
    // enters; optionally resets every entry's canvas rectangle on the way.
    static void SwapLinkedStartParticipants(DialogueDatabase& database, bool resetCanvas);
};

}  // namespace dialogue

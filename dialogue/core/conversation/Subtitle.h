#pragma once
// One line to show, and one choice of a response menu with the argument of a chosen one.

#include <optional>
#include <string>

#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/core/conversation/FormattedText.h"

namespace dialogue {

class DialogueEntry;

class Subtitle {
public:
    CharacterInfo speakerInfo;
    CharacterInfo listenerInfo;
    FormattedText formattedText;
    std::string sequence;
    std::string responseMenuSequence;
    DialogueEntry* dialogueEntry = nullptr;  // owned by its conversation
    std::optional<std::string> entrytag;

    // A variable input prompt appends the text-input command to the sequence.
    Subtitle(CharacterInfo speakerInfo, CharacterInfo listenerInfo, FormattedText formattedText, std::string sequence,
             std::string responseMenuSequence, DialogueEntry* dialogueEntry,
             std::optional<std::string> entrytag = std::nullopt);

    // By the text's portrait tags: pic, then the speaker's second tag, then the listener's tag.
    engine::Texture2D* GetSpeakerPortrait() const;
};

}  // namespace dialogue

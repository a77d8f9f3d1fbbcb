/*
 * Takes over the parts of one subtitle, extends its sequence when the text asks for typed input,
 * and later picks the speaker's portrait from the numbers in the text's tags.
 */
#include "dialogue/core/conversation/Subtitle.h"

#include "dialogue/core/DialogueTexts.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

Subtitle::Subtitle(CharacterInfo speakerInfo, CharacterInfo listenerInfo, FormattedText formattedText,
                   std::string sequence, std::string responseMenuSequence, DialogueEntry* dialogueEntry,
                   std::optional<std::string> entrytag)
    : speakerInfo(std::move(speakerInfo)),
      listenerInfo(std::move(listenerInfo)),
      formattedText(std::move(formattedText)),
      sequence(std::move(sequence)),
      responseMenuSequence(std::move(responseMenuSequence)),
      dialogueEntry(dialogueEntry),
      entrytag(std::move(entrytag)) {
    // The parameters have been moved from and hide the members of the same names, so the members
    // must be read through this.
    if (!this->formattedText.HasVariableInputPrompt()) return;
    // The separator is added only between an existing sequence and the new command.
    const std::string separator(this->sequence.empty() ? "" : SequenceCommandSeparator);
    this->sequence = engine::StringFormat::FormatInvariant(InputPromptSequenceFormat, this->sequence, separator,
                                                           *this->formattedText.variableInputPrompt);
}

engine::Texture2D* Subtitle::GetSpeakerPortrait() const {
    const FormattedText& text = formattedText;
    // The first nonzero number decides; its lookup result is returned as it is, without trying the
    // later ones.
    if (text.pic != 0) return speakerInfo.GetPicOverride(text.pic);
    if (text.speakerPic != 0) return speakerInfo.GetPicOverride(text.speakerPic);
    if (text.listenerPic != 0) return listenerInfo.GetPicOverride(text.listenerPic);
    return speakerInfo.portrait.get();
}

}  // namespace dialogue

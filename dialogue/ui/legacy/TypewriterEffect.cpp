/*
 * Reveals a label's text step by step by raising its count of shown bytes. Play runs the loop,
 * waiting on the dialogue clock between steps, and AdvanceCharacter moves over one UTF-8 character
 * or over markup. Opened tags push their closing tags onto the label and closing tags pop them.
 * Both a finished run and Stop leave the full text shown and that stack cleared.
 */
#include "dialogue/ui/legacy/TypewriterEffect.h"

#include <string_view>

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/LegacyGUITexts.h"
#include "engine/audio/AudioClip.h"
#include "engine/coroutines/Waits.h"

namespace dialogue {

namespace {

bool TagAt(std::string_view text, std::size_t position, std::string_view tag) {
    // The position may equal the text's size, which gives an empty rest, but substr throws beyond
    // it.
    return text.substr(position).starts_with(tag);
}

// The byte after the UTF-8 character at `position`.
std::size_t NextCharacter(std::string_view text, std::size_t position) {
    // Continuation bytes have the form 10xxxxxx, so a two-byte character at 0 ends at 2 and is
    // never shown in half.
    std::size_t next = position + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return next;
}

}  // namespace

engine::IEnumerator TypewriterEffect::Play() {
    engine::Ref<GUILabel> label(GetComponent<GUILabel>());
    if (!label) co_return;
    isPlaying_ = true;
    label->SetCharactersShown(0);
    // Stops with one byte or less to go, and the lines after the loop show the rest: a 5-byte text
    // leaves the loop at 4. Empty text skips the loop.
    while (label && label->CharactersShown() + 1 < static_cast<int>(label->text.size())) {
        // While paused, the loop keeps waiting without typing or sound.
        if (!DialogueTime::IsPaused()) {
            if (audioClip && label->CharactersShown() > 0) GUIVisibleControl::PlaySound(audioClip.get());
            AdvanceCharacter(label.get());
        }
        // A zero rate can't be divided by; this condition never comes true, so the text stands
        // after its first step until the effect is stopped.
        if (charactersPerSecond == 0.0f)
            co_await engine::WaitUntil([] { return false; });
        else
            co_await DialogueTime::WaitForSeconds(1.0f / charactersPerSecond);
    }
    if (label) {
        label->SetCharactersShown(static_cast<int>(label->text.size()));
        label->ClearClosingTags();
    }
    isPlaying_ = false;
}

void TypewriterEffect::Stop() {
    GUIEffect::Stop();
    isPlaying_ = false;
    // A coroutine cut off midway doesn't reach Play's closing lines, so the same finish is made
    // here.
    GUILabel* label = GetComponent<GUILabel>();
    if (label && !label->text.empty()) {
        label->SetCharactersShown(static_cast<int>(label->text.size()));
        label->ClearClosingTags();
    }
}

void TypewriterEffect::AdvanceCharacter(GUILabel* label) {
    if (!label) return;
    // A view into the label's own string, which must not change while this method runs.
    const std::string_view text = label->text;
    const int shown = label->CharactersShown();
    if (shown < 0 || shown >= static_cast<int>(text.size())) return;
    const std::size_t n = static_cast<std::size_t>(shown);
    if (text[n] != '<') {
        label->SetCharactersShown(static_cast<int>(NextCharacter(text, n)));
        return;
    }
    std::size_t position = n;
    if (TagAt(text, position, LegacyGUITexts::BoldOpenTag)) {
        position += LegacyGUITexts::BoldOpenTag.size();
        label->PushClosingTag(std::string(LegacyGUITexts::BoldCloseTag));
    } else if (TagAt(text, position, LegacyGUITexts::BoldCloseTag)) {
        position += LegacyGUITexts::BoldCloseTag.size();
        label->PopClosingTag();
    } else if (TagAt(text, position, LegacyGUITexts::ItalicOpenTag)) {
        position += LegacyGUITexts::ItalicOpenTag.size();
        label->PushClosingTag(std::string(LegacyGUITexts::ItalicCloseTag));
    } else if (TagAt(text, position, LegacyGUITexts::ItalicCloseTag)) {
        position += LegacyGUITexts::ItalicCloseTag.size();
        label->PopClosingTag();
    }
    // A separate test, not an else, so a colour tag right behind a bold or italic one goes in the
    // same step. The opener "<color=#ff0000ff>" moves the position by 7 + 10 = 17. Such a step
    // reveals no letter but still takes a full delay.
    if (TagAt(text, position, LegacyGUITexts::ColorOpenTag)) {
        // The minimum keeps a cut-off opener at the end from running past the text.
        position = std::min(text.size(), position + LegacyGUITexts::ColorOpenTag.size() +
                                             static_cast<std::size_t>(LegacyGUITexts::ColorValueLength));
        label->PushClosingTag(std::string(LegacyGUITexts::ColorCloseTag));
    } else if (TagAt(text, position, LegacyGUITexts::ColorCloseTag)) {
        position += LegacyGUITexts::ColorCloseTag.size();
        label->PopClosingTag();
    }
    // A "<" that begins no tag is typed like any character.
    label->SetCharactersShown(static_cast<int>(position == n ? n + 1 : position));
}

}  // namespace dialogue

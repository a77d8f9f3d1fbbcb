#pragma once
// One choice of a response menu, and the argument handed on when the player chose one.

#include "dialogue/core/conversation/FormattedText.h"

namespace dialogue {

class DialogueEntry;

class Response {
public:
    FormattedText formattedText;
    DialogueEntry* destinationEntry = nullptr;  // owned by its conversation
    bool enabled = true;  // false: offered although its condition failed

    Response() = default;
    Response(FormattedText formattedText, DialogueEntry* destinationEntry, bool enabled)
        : formattedText(std::move(formattedText)), destinationEntry(destinationEntry), enabled(enabled) {}

    // The same choice: destination, state and shown text.
    friend bool operator==(const Response& a, const Response& b) {
        return a.destinationEntry == b.destinationEntry && a.enabled == b.enabled &&
               a.formattedText.text == b.formattedText.text;
    }
};

class SelectedResponseEventArgs {
public:
    const Response* response = nullptr;

    explicit SelectedResponseEventArgs(const Response* response) : response(response) {}
    DialogueEntry* DestinationEntry() const { return response ? response->destinationEntry : nullptr; }
};

}  // namespace dialogue

#pragma once
// A text-field user interface: asks the player for a line of text.

#include <string>

#include "dialogue/core/ui/AcceptedTextDelegate.h"

namespace dialogue {

class ITextFieldUI {
public:
    virtual ~ITextFieldUI() = default;
    virtual void StartTextInput(const std::string& labelText, const std::string& text, int maxLength,
                                const AcceptedTextDelegate& acceptedText) = 0;
    virtual void CancelTextInput() = 0;
};

}  // namespace dialogue

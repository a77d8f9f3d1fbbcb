#pragma once
// TextEditor: editing state of a text (caret, selection, clipboard) as the GUI's text fields use
// it, and as scripts use it to copy text. Indices count characters (code points), not bytes.

#include <string>
#include <string_view>

namespace engine {

class TextEditor {
public:
    std::string text;
    int cursorIndex = 0;  // the caret
    int selectIndex = 0;  // the other end of the selection; equal to the caret when none
    bool multiline = false;

    bool hasSelection() const noexcept { return cursorIndex != selectIndex; }
    std::string SelectedText() const;
    int length() const;

    void SelectAll();
    void SelectNone() { selectIndex = cursorIndex; }
    // Keeps both indices inside the text.
    void ClampIndices();

    // Clipboard: GUIUtility::systemCopyBuffer.
    void Copy() const;
    bool Cut();
    // False when the clipboard is empty; a single-line editor drops line breaks.
    bool Paste();

    // Replaces the selection (or inserts at the caret).
    void ReplaceSelection(std::string_view replacement);
    void Insert(char32_t character);
    // Removes the selection, else the character before (Backspace) or after (Delete) the caret.
    bool Backspace();
    bool Delete();
    bool DeleteSelection();

    void MoveLeft();
    void MoveRight();
    void MoveTextStart() { cursorIndex = selectIndex = 0; }
    void MoveTextEnd();
    void SelectLeft();
    void SelectRight();
};

}  // namespace engine

/*
 * Edits a UTF-8 string through two code point indices, which may stand in either order. Insertions
 * and deletions all end in ReplaceSelection, the one place here that changes the text, with
 * TextMetrics turning the indices into byte offsets. Copied text goes through GUIUtility's copy
 * buffer, so editors share it.
 */
#include "engine/gui/TextEditor.h"

#include <algorithm>

#include "engine/gui/GUIUtility.h"
#include "engine/gui/TextMetrics.h"

namespace engine {

int TextEditor::length() const { return TextMetrics::CodePointCount(text); }

std::string TextEditor::SelectedText() const {
    int a = std::min(cursorIndex, selectIndex);
    int b = std::max(cursorIndex, selectIndex);
    std::size_t from = TextMetrics::ByteOffset(text, a);
    std::size_t to = TextMetrics::ByteOffset(text, b);
    return text.substr(from, to - from);
}

void TextEditor::SelectAll() {
    selectIndex = 0;
    cursorIndex = length();
}

// The text and both indices are public, so an index can be left past the end; ReplaceSelection,
// Backspace and Delete call this first.
void TextEditor::ClampIndices() {
    int n = length();
    cursorIndex = std::clamp(cursorIndex, 0, n);
    selectIndex = std::clamp(selectIndex, 0, n);
}

void TextEditor::Copy() const {
    if (hasSelection()) GUIUtility::setSystemCopyBuffer(SelectedText());
}

bool TextEditor::Cut() {
    if (!hasSelection()) return false;
    Copy();
    return DeleteSelection();
}

bool TextEditor::Paste() {
    std::string clip = GUIUtility::systemCopyBuffer();
    if (clip.empty()) return false;
    if (!multiline) std::erase_if(clip, [](char c) { return c == '\n' || c == '\r'; });
    ReplaceSelection(clip);
    return true;
}

void TextEditor::ReplaceSelection(std::string_view replacement) {
    ClampIndices();
    int a = std::min(cursorIndex, selectIndex);
    int b = std::max(cursorIndex, selectIndex);
    std::size_t from = TextMetrics::ByteOffset(text, a);
    std::size_t to = TextMetrics::ByteOffset(text, b);
    text.replace(from, to - from, replacement);
    // The caret lands after the new text with nothing selected: in "hello" with indices 1 and 3,
    // "XY" gives "hXYlo" and both become 3.
    cursorIndex = selectIndex = a + TextMetrics::CodePointCount(replacement);
}

void TextEditor::Insert(char32_t character) {
    std::string s;
    TextMetrics::AppendUtf8(s, character);
    ReplaceSelection(s);
}

bool TextEditor::DeleteSelection() {
    if (!hasSelection()) return false;
    ReplaceSelection({});
    return true;
}

bool TextEditor::Backspace() {
    // Clamping comes before the selection test: with "ab" and indices 5 and 7, both become 2 and
    // the b is removed, where the stale pair would pass for a selection.
    ClampIndices();
    if (DeleteSelection()) return true;
    if (cursorIndex == 0) return false;
    selectIndex = cursorIndex - 1;
    return DeleteSelection();
}

bool TextEditor::Delete() {
    ClampIndices();
    if (DeleteSelection()) return true;
    if (cursorIndex >= length()) return false;
    selectIndex = cursorIndex + 1;
    return DeleteSelection();
}

void TextEditor::MoveLeft() {
    // With a selection the caret goes to its left end and takes no further step.
    if (hasSelection())
        cursorIndex = std::min(cursorIndex, selectIndex);
    else if (cursorIndex > 0)
        --cursorIndex;
    selectIndex = cursorIndex;
}

void TextEditor::MoveRight() {
    if (hasSelection())
        cursorIndex = std::max(cursorIndex, selectIndex);
    else if (cursorIndex < length())
        ++cursorIndex;
    selectIndex = cursorIndex;
}

void TextEditor::MoveTextEnd() { cursorIndex = selectIndex = length(); }

// Moves the caret alone; selectIndex stays as the fixed end.
void TextEditor::SelectLeft() {
    if (cursorIndex > 0) --cursorIndex;
}

void TextEditor::SelectRight() {
    if (cursorIndex < length()) ++cursorIndex;
}

}  // namespace engine

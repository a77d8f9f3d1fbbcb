#pragma once
// The parser's input: text as 16-bit characters, with the positions at which lines begin so that a
// position can be told as a line and a column (a tab counts four columns).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lua {

class ParserInput {
public:
    virtual ~ParserInput() = default;
    virtual int Length() const = 0;
    virtual bool HasInput(int position) const { return position >= 0 && position < Length(); }
    virtual char16_t GetInputSymbol(int position) const = 0;
    virtual std::u16string GetSubSection(int position, int length) const = 0;
    // One line of an error report.
    virtual std::string FormErrorMessage(int position, std::string_view message) const = 0;
    // The characters themselves when the input keeps them in one piece (a fast path).
    virtual const char16_t* Data() const { return nullptr; }
};

class SourceText final : public ParserInput {
public:
    explicit SourceText(std::string_view utf8);
    explicit SourceText(std::u16string text);

    int Length() const override { return static_cast<int>(text_.size()); }
    char16_t GetInputSymbol(int position) const override { return text_[static_cast<std::size_t>(position)]; }
    std::u16string GetSubSection(int position, int length) const override;
    std::string FormErrorMessage(int position, std::string_view message) const override;
    const char16_t* Data() const override { return text_.data(); }

    std::string Substring(int position, int length) const;
    // Line and column, both from 1.
    std::pair<int, int> GetLocation(int position) const;
    const std::vector<int>& LineStarts() const noexcept { return lineStarts_; }

private:
    void FindLines();
    std::u16string text_;
    std::vector<int> lineStarts_;
};

}  // namespace lua

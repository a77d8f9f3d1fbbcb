#pragma once
// A text file among the game's assets: its raw bytes, and its text (UTF-8; a UTF-8 byte order
// mark is dropped and UTF-16 with a byte order mark is converted).

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset : public Object {
public:
    explicit TextAsset(std::string bytes = {});
    TextAsset(const TextAsset& other);

    // A text asset the engine owns, as `new TextAsset(text)` gives in the engine.
    static TextAsset* Create(std::string text, std::string name = {});

    const std::string& text() const noexcept { return text_; }
    std::span<const std::uint8_t> bytes() const noexcept {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }
    // The text, as the engine's text form of a text asset.
    std::string ToString() const override { return text_; }

private:
    std::string bytes_;
    std::string text_;
};

}  // namespace engine

/*
 * Turns a file's raw bytes into UTF-8 text by its byte order mark, once at construction, and keeps
 * both forms; a copy takes over the decoded text, and Create hands the asset to the World.
 */
#include "engine/scene/TextAsset.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

Object* CloneTextAsset(const Object& original) { return new TextAsset(static_cast<const TextAsset&>(original)); }

// UTF-16 bytes (after their byte order mark) as UTF-8.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // An odd last byte has no partner and is dropped. Little-endian 41 00 gives hi 0x00 and lo
    // 0x41, so U+0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        units += static_cast<char16_t>((hi << 8) | lo);
    }
    return Utf16ToUtf8(units);
}

std::string DecodeText(const std::string& bytes) {
    const std::string_view b(bytes);
    if (b.substr(0, 3) == "\xEF\xBB\xBF") return std::string(b.substr(3));
    if (b.substr(0, 2) == "\xFF\xFE") return FromUtf16(b.substr(2), false);
    if (b.substr(0, 2) == "\xFE\xFF") return FromUtf16(b.substr(2), true);
    return bytes;
}

}  // namespace

// bytes_ is declared before text_, so it is already filled when DecodeText reads it; swapping the
// two members would break this.
TextAsset::TextAsset(std::string bytes) : bytes_(std::move(bytes)), text_(DecodeText(bytes_)) {
    cloneFunction_ = &CloneTextAsset;
}

TextAsset::TextAsset(const TextAsset& other) : Object(other), bytes_(other.bytes_), text_(other.text_) {}

TextAsset* TextAsset::Create(std::string text, std::string name) {
    auto asset = std::make_unique<TextAsset>(std::move(text));
    asset->setName(std::move(name));
    TextAsset* raw = asset.get();
    detail::World::get().adoptAsset(std::move(asset));
    return raw;
}

}  // namespace engine
